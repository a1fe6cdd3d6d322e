/*
 * Turns calls by dispatch id into calls by name on the page link, and answers from its own
 * knowledge where it can. One object is both the document and its script: a name becomes an index
 * into a table, and Invoke() converts the arguments, then queues the call, waits for its answer or
 * replies at once. The entry appended last is remembered, so that looking it up during a rebuild
 * needs no round trip.
 */
#include "client/browser/page_document.h"

#include <algorithm>

#include "client/browser/page_element.h"
#include "client/browser/schemes.h"
#include "platform/desktop/qt_bridge.h"

namespace client {
namespace {

/// What the view knows of a function without asking the page.
enum class Kind { kPlain, kClear, kAppendMessage, kAppendTransfer, kFind, kPictures };

struct PageFunction {
  const char* name;
  Kind kind = Kind::kPlain;
};

/// A function's dispatch id is its place here.
constexpr PageFunction kFunctions[] = {
    {"AddHeadInfoByType"},
    {"AppendFileTransfers", Kind::kAppendTransfer},
    {"AppendFolderTransfers", Kind::kAppendTransfer},
    {"AppendHisSysNotify", Kind::kAppendMessage},
    {"AppendMsg", Kind::kAppendMessage},
    {"ClearContent", Kind::kClear},
    {"DateAllDown"},
    {"DateAllUp"},
    {"DisplayThumbnailImage"},
    {"EnsureMsgVisible"},
    {"GetFileRecordById", Kind::kFind},
    {"GetImages", Kind::kPictures},
    {"GetMsgById", Kind::kFind},
    {"InsertSafeUrlImage"},
    {"IsContentEmpty"},
    {"IsDateAllDown"},
    {"IsDateAllUp"},
    {"NotDisplayImages"},
    {"RemoveCheckboxAndLink"},
    {"RemoveHeadInfo"},
    {"ResetImagesStyle"},
    {"SetImageVisitedStyle"},
    {"SetSearchResultBackGroud"},
    {"ShowMsgHeadOperation"},
};

// Arguments that are not strings count as empty text here, so numbers and element handles do not
// match.
bool AnyContains(const QJsonArray& args, QStringView part) {
  return std::ranges::any_of(args, [&](const QJsonValue& arg) {
    return arg.toString().contains(part, Qt::CaseInsensitive);
  });
}

class PageDocument : public ComObject<IHTMLDocument2, IDispatch> {
 public:
  explicit PageDocument(std::shared_ptr<PageLink> link) : link_(std::move(link)) {}

  HRESULT get_Script(CComPtr<IDispatch>& script) override {
    script = this;
    return S_OK;
  }
  HRESULT get_URL(CString& url) override {
    url = ToCString(HistoryPageUrl().toString());
    return link_->Status();
  }
  HRESULT get_documentElement(CComPtr<IHTMLElement>& root) override {
    return AskElement("RootElement", root);
  }
  HRESULT get_body(CComPtr<IHTMLElement>& body) override { return AskElement("BodyElement", body); }
  HRESULT write(const CString&) override { return E_ACCESSDENIED; }

  // The comparison is exact, case included. "AppendMsg" is fifth in the table and gets id 4.
  HRESULT GetIDsOfNames(const CString& name, DISPID& id) override {
    const QString wanted = ToQString(name);
    const auto* function = std::ranges::find_if(
        kFunctions, [&](const PageFunction& each) { return wanted == QLatin1String(each.name); });
    const bool known = function != std::end(kFunctions);
    id = known ? DISPID(function - kFunctions) : DISPID_UNKNOWN;
    return known ? S_OK : DISP_E_UNKNOWNNAME;
  }

  HRESULT Invoke(DISPID id, std::span<const VARIANT> args, VARIANT* result) override {
    if (id < 0 || id >= std::ssize(kFunctions)) return DISP_E_MEMBERNOTFOUND;
    if (FAILED(link_->Status())) return link_->Status();
    // The arguments are converted before anything is changed, so one that has no page value leaves
    // the rebuild state, the remembered entry and the queue as they were.
    QJsonArray values;
    for (const VARIANT& arg : args) {
      const auto value = ToPageValue(*link_, arg);
      if (!value) return DISP_E_TYPEMISMATCH;
      values.append(*value);
    }

    const PageFunction& function = kFunctions[id];
    // Clearing the page ends the life of its handles, so the remembered entry must go with them.
    if (function.kind == Kind::kClear) {
      link_->BeginRebuild();
      last_ = {};
    }
    // Success here means that the call was queued, not that the page has run it.
    if (!result) return link_->Queue(function.name, values);
    if (function.kind == Kind::kAppendMessage || function.kind == Kind::kAppendTransfer) {
      return Append(function, values, *result);
    }
    if (function.kind == Kind::kPictures) return GetPictures(args, *result);
    // This has to come before the Ask() below, which would send the queued append and wait for the
    // page.
    if (function.kind == Kind::kFind && IsLastEntry(function, values.at(0))) {
      *result = last_.element;
      return S_OK;
    }
    return Ask(function.name, values, *result);
  }

 private:
  struct Entry {
    // The first argument of the append, or undefined if it had none.
    QJsonValue id;
    bool isTransfer = false;
    CComPtr<PageElement> element;
  };

  HRESULT Append(const PageFunction& function, const QJsonArray& args, VARIANT& result) {
    // The handle is chosen here and sent along with the append, so the element can be used before
    // the page has built it. Later questions about it are queued behind the append and find the
    // handle in place.
    const QString handle = link_->NewHandle();
    last_ = {args.at(0), function.kind == Kind::kAppendTransfer,
             MakeCom<PageElement>(link_, QJsonObject{{"handle", handle}})};
    // For a message with the arguments "7" and "hello" both tags are ruled out, and
    // FindDescendants() need not ask. A false match, such as an abbr tag, costs just a question. A
    // transfer keeps "a" open whatever its arguments say.
    if (!last_.isTransfer && !AnyContains(args, u"<a")) last_.element->RuleOut("a");
    // The parser also reads "image" as "img".
    if (!AnyContains(args, u"<im")) last_.element->RuleOut("img");
    result = last_.element;
    return link_->Queue(function.name, args, handle);
  }

  /// A list of hits looks each entry up right after appending it.
  bool IsLastEntry(const PageFunction& finder, const QJsonValue& id) const {
    // A transfer answers to both finders, a message to GetMsgById alone. Ids are compared with
    // their JSON type, so the number 7 does not match the text "7", and the page is asked instead.
    return link_->IsRebuilding() && last_.element && last_.id == id &&
           (last_.isTransfer || finder.name == std::string_view("GetMsgById"));
  }

  // The collection is returned unread, so this does not wait. Invoke() has already refused an
  // element of another link as a type mismatch.
  static HRESULT GetPictures(std::span<const VARIANT> args, VARIANT& result) {
    const auto entry = args.empty() ? nullptr : args[0].ToObject<PageElement>();
    if (!entry) return E_INVALIDARG;
    result = entry->Descendants("img");
    return S_OK;
  }

  // After a failure the value is empty, not what the caller had in it before.
  HRESULT Ask(const QString& function, const QJsonArray& args, VARIANT& value) {
    QJsonValue answer;
    const HRESULT result = link_->Ask(function, args, answer);
    value = FromPageValue(link_, answer);
    return result;
  }

  HRESULT AskElement(const QString& function, CComPtr<IHTMLElement>& element) {
    // Whoever has these may replace the entries.
    last_ = {};
    VARIANT value;
    const HRESULT result = Ask(function, {}, value);
    element = value.ToObject<IHTMLElement>();
    return result;
  }

  std::shared_ptr<PageLink> link_;
  Entry last_;
};

}  // namespace

CComPtr<IHTMLDocument2> MakePageDocument(std::shared_ptr<PageLink> link) {
  return MakeCom<PageDocument>(std::move(link));
}

}  // namespace client
