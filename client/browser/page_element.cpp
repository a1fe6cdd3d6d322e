/*
 * Represents page elements by handles and fetches what is asked about them through the page link.
 * Tags, attributes and the lists of links and pictures are kept once known, while other properties
 * are read from the page each time. Collections are lazy and go back to their parent element for
 * their content. Writes update or drop the kept copies, and the two functions at the end convert
 * values on their way to and from the script.
 */
#include "client/browser/page_element.h"

#include <algorithm>

#include "platform/desktop/qt_bridge.h"

namespace client {
namespace {

constexpr char kAnyTag[] = "*";

// Asks at the first read and keeps the outcome, a failure included, so length and items agree with
// each other. It owns a reference to its parent, which thus lives as long as the collection.
class ElementCollection : public ComObject<IHTMLElementCollection> {
 public:
  ElementCollection(CComPtr<PageElement> parent, QString tag)
      : parent_(std::move(parent)), tag_(std::move(tag)) {}

  HRESULT get_length(int& length) override {
    const HRESULT result = Fetch();
    length = int(elements_.size());
    return result;
  }

  HRESULT item(int index, CComPtr<IHTMLElement>& element) override {
    if (const HRESULT result = Fetch(); FAILED(result)) return result;
    if (index < 0 || index >= std::ssize(elements_)) return E_INVALIDARG;
    element = elements_[index];
    return S_OK;
  }

  // Narrowing starts again from the parent: "*" narrowed by "IMG" gives the "img" elements, while
  // "a" narrowed by "img" can match nothing.
  HRESULT tags(const CString& tag, CComPtr<IHTMLElementCollection>& elements) override {
    const QString wanted = ToQString(tag).toLower();
    // No element has the empty tag.
    elements = parent_->Descendants(tag_ == kAnyTag || tag_ == wanted ? wanted : QString(""));
    return S_OK;
  }

 private:
  HRESULT Fetch() {
    if (!fetched_) fetched_ = parent_->FindDescendants(tag_, elements_);
    return *fetched_;
  }

  CComPtr<PageElement> parent_;
  QString tag_;
  std::optional<HRESULT> fetched_;
  PageElement::List elements_;
};

}  // namespace

PageElement::PageElement(std::shared_ptr<PageLink> link, const QJsonObject& description)
    : link_(std::move(link)),
      handle_(description["handle"].toString()),
      tag_(description["tag"].toString()) {
  // Unset means that the page has yet to be asked; an empty object counts as known, and
  // getAttribute() then does not ask.
  if (description.contains("attributes")) attributes_ = description["attributes"].toObject();
}

QJsonValue PageElement::Argument() const { return QJsonObject{{"handle", handle_}}; }

std::optional<QJsonValue> PageElement::ArgumentFor(const PageLink& link) const {
  // Links number their handles separately, so the same handle may name a different element on
  // another page.
  if (&link != link_.get()) return std::nullopt;
  return Argument();
}

// The class derives from all three interfaces, so the tag has to decide which are admitted. An
// element made by an append has no tag here and answers as a plain IHTMLElement.
HRESULT PageElement::QueryInterface(const IID& iid, void** object) {
  if (tag_ == "a") return QueryAmong<IHTMLElement, IHTMLAnchorElement>(this, iid, object);
  if (tag_ == "img") return QueryAmong<IHTMLElement, IHTMLImgElement>(this, iid, object);
  return QueryAmong<IHTMLElement>(this, iid, object);
}

// Adds to the list without clearing it; a failed call adds nothing.
HRESULT PageElement::AskElements(const QString& function, const QJsonArray& args, List& elements) {
  QJsonValue answer;
  const HRESULT result = link_->Ask(function, args, answer);
  for (const QJsonValue& description : answer.toArray()) {
    elements.push_back(MakeCom<PageElement>(link_, description.toObject()));
  }
  return result;
}

HRESULT PageElement::FindDescendants(const QString& tag, List& elements) {
  if (absentTags_.contains(tag)) return link_->Status();
  if (tag != "a" && tag != "img") return AskElements("Descendants", {Argument(), tag}, elements);
  // The first question for either tag fetches both kinds, so "a" followed by "img" costs one wait.
  // A failure is not kept, and the next call asks again.
  if (!linksAndPictures_) {
    List found;
    const HRESULT result = AskElements("LinksAndPictures", {Argument()}, found);
    if (FAILED(result)) return result;
    linksAndPictures_ = std::move(found);
  }
  // The lists share these element objects, so a source set through one list is seen through
  // another.
  std::ranges::copy_if(*linksAndPictures_, std::back_inserter(elements),
                       [&](const auto& element) { return element->tag_ == tag; });
  // The list may come from memory, so the loss of the page still has to be reported.
  return link_->Status();
}

CComPtr<IHTMLElementCollection> PageElement::Descendants(const QString& tag) {
  return MakeCom<ElementCollection>(this, tag);
}

HRESULT PageElement::get_all(CComPtr<IHTMLElementCollection>& elements) {
  elements = Descendants(kAnyTag);
  return link_->Status();
}

HRESULT PageElement::getAttribute(const CString& name, VARIANT& value) {
  if (!attributes_) {
    QJsonValue description;
    const HRESULT result = link_->Ask("Identity", {Argument()}, description);
    if (FAILED(result)) return result;
    attributes_ = description["attributes"].toObject();
  }
  // An attribute that the element lacks is undefined here and becomes an empty variant, with a
  // success code.
  value = FromPageValue(link_, attributes_->value(ToQString(name).toLower()));
  return link_->Status();
}

// A missing attribute and a failure both leave an empty text; the result tells them apart.
HRESULT PageElement::ReadAttribute(const CString& name, CString& text) {
  VARIANT value;
  const HRESULT result = getAttribute(name, value);
  text = value.ToString().value_or(L"");
  return result;
}

HRESULT PageElement::ReadProperty(const QString& name, CString& text) {
  QString answer;
  const HRESULT result = link_->AskText("ReadProperty", {Argument(), name}, answer);
  // On failure the caller's text stays as it was, although AskText() may have received some
  // pieces.
  if (SUCCEEDED(result)) text = ToCString(answer);
  return result;
}

HRESULT PageElement::get_className(CString& className) {
  return ReadProperty("className", className);
}
HRESULT PageElement::get_outerHTML(CString& html) { return ReadProperty("outerHTML", html); }
HRESULT PageElement::get_innerHTML(CString& html) { return ReadProperty("innerHTML", html); }
HRESULT PageElement::get_href(CString& href) { return ReadAttribute(L"href", href); }
HRESULT PageElement::get_name(CString& name) { return ReadAttribute(L"name", name); }
HRESULT PageElement::get_src(CString& source) { return ReadAttribute(L"src", source); }

HRESULT PageElement::put_innerHTML(const CString& html) {
  // What was known of the content is forgotten before the write, so it does not survive even when
  // the write fails.
  absentTags_.clear();
  linksAndPictures_.reset();
  QJsonValue nothing;
  // LongText() queues its pieces while the arguments are evaluated, so they reach the page ahead
  // of this call.
  return link_->Ask("WriteInnerHtml", {Argument(), link_->LongText(html)}, nothing);
}

HRESULT PageElement::put_src(const CString& source) {
  // Without a kept copy there is nothing to correct: a later Identity call is sent behind this
  // change.
  if (attributes_) attributes_->insert("src", ToQString(source));
  return link_->Queue("SetPictureSource", {Argument(), ToQString(source)});
}

// No value means that the argument is refused, whereas a JSON null is a valid argument and stands
// for an empty variant or a null object.
std::optional<QJsonValue> ToPageValue(const PageLink& link, const VARIANT& value) {
  if (value.IsEmpty()) return QJsonValue();
  if (const auto* flag = value.GetIf<bool>()) return *flag;
  if (const auto* text = value.GetIf<CString>()) return ToQString(*text);
  if (const auto* number = value.GetIf<double>()) return *number;
  const auto* object = value.GetIf<CComPtr<IUnknown>>();
  // The dereference relies on integers being what the tests above leave over; a new kind of
  // variant needs its own test before this line.
  if (!object) return qint64(*value.ToInt64());
  if (!*object) return QJsonValue();
  const auto element = object->As<PageElement>();
  return element ? element->ArgumentFor(link) : std::nullopt;
}

// Numbers come back as double even if they were sent as integers. An array, like undefined, ends
// as an empty variant.
VARIANT FromPageValue(const std::shared_ptr<PageLink>& link, const QJsonValue& value) {
  if (value.isBool()) return value.toBool();
  if (value.isDouble()) return value.toDouble();
  if (value.isString()) return ToCString(value.toString());
  if (value.isObject()) return MakeCom<PageElement>(link, value.toObject());
  return {};
}

}  // namespace client
