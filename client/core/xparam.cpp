// The text form of a node is its quoted name, then "=" and a quoted text or a number when it has a
// value, then its children in braces when it has any:
//
//   ""{"file_size_"=1024"contact_id_"="cnvelmarbob"}
//
// Inside quotes a backslash protects the character after it.
#include "client/api/xparam.h"

#include <map>
#include <mutex>

namespace {

void AppendQuoted(CString& text, const CString& value) {
  text += L'"';
  for (const wchar_t c : value) {
    if (c == L'"' || c == L'\\') text += L'\\';
    text += c;
  }
  text += L'"';
}

// A node named a with the value 5 and one child b becomes "a"=5{"b"}. Variant index 0 means that
// there is no value, which leaves out the equals sign; a text value that is empty still writes its
// quotes.
void AppendNode(CString& text, const XParamNode& node) {
  AppendQuoted(text, node.name);
  if (node.value.index() != 0) text += L'=';
  if (const auto* value = std::get_if<CString>(&node.value)) AppendQuoted(text, *value);
  if (const auto* value = std::get_if<std::int64_t>(&node.value)) text += std::to_wstring(*value);
  if (node.children.empty()) return;
  text += L'{';
  for (const XParamNode& child : node.children) AppendNode(text, child);
  text += L'}';
}

// A recursive descent reader that consumes `rest_` from the front. It holds a view, so the text
// must outlive it. After a failure the node passed in may be partly filled, which is why
// `LoadText` reads into a local one.
class TreeReader {
 public:
  explicit TreeReader(std::wstring_view text) : rest_(text) {}

  // Text left over after the root node makes the whole input invalid.
  bool ReadTree(XParamNode& root) { return ReadNode(root, 0) && rest_.empty(); }

 private:
  // The text may come from a restored file, and must not be able to exhaust the stack.
  static constexpr int kMaxDepth = 64;

  bool Take(wchar_t expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  bool ReadQuoted(CString& value) {
    if (!Take(L'"')) return false;
    while (!Take(L'"')) {
      // Skipping the backslash means that the next character is appended without being tested as a
      // closing quote: the input "a\"b" yields a"b. Input that ends before the closing quote
      // fails.
      Take(L'\\');
      if (rest_.empty()) return false;
      value += rest_.front();
      rest_.remove_prefix(1);
    }
    return true;
  }

  bool ReadValue(XParamNode& node) {
    if (rest_.starts_with(L'"')) return ReadQuoted(node.value.emplace<CString>());
    // Takes the longest run of digits and minus signs, up to the end of the text if nothing else
    // follows. Whether that run is a number is left to `ToInt64`, and a refusal fails the whole
    // reading.
    const auto digits = rest_.substr(0, rest_.find_first_not_of(L"-0123456789"));
    const auto number = VARIANT(std::wstring(digits)).ToInt64();
    if (!number) return false;
    node.value = *number;
    rest_.remove_prefix(digits.size());
    return true;
  }

  bool ReadNode(XParamNode& node, int depth) {
    if (depth > kMaxDepth || !ReadQuoted(node.name)) return false;
    if (Take(L'=') && !ReadValue(node)) return false;
    if (!Take(L'{')) return true;
    // A missing closing brace can't loop forever: at the end of the text the child has no opening
    // quote, so `ReadNode` fails.
    while (!Take(L'}')) {
      if (!ReadNode(node.children.emplace_back(), depth + 1)) return false;
    }
    return true;
  }

  std::wstring_view rest_;
};

// Holds two separate stores: a flat map of properties, and a tree. The text form covers the tree
// alone. The other methods don't take the mutex; a caller that needs several calls to belong
// together brackets them with `Lock` and `Unlock`, which may nest on one thread because the mutex
// is recursive.
class XParam final : public ComObject<IXParam> {
 public:
  explicit XParam(boost::function<void(XParamNode&)> fill) : fill_(std::move(fill)) {}

  void PutProperty(const CString& key, VARIANT value) override {
    properties_[key] = std::move(value);
  }
  VARIANT GetProperty(const CString& key) const override {
    const auto found = properties_.find(key);
    return found == properties_.end() ? VARIANT() : found->second;
  }

  XParamNode& Root() override { return FilledRoot(); }

  CString SaveText() const override {
    CString text;
    AppendNode(text, FilledRoot());
    return text;
  }
  HRESULT LoadText(const CString& text) override {
    XParamNode root;
    if (!TreeReader(text).ReadTree(root)) return E_INVALIDARG;
    // Going through `FilledRoot` uses up a pending fill first, which would otherwise run at the
    // next access and change the loaded tree.
    FilledRoot() = std::move(root);
    return S_OK;
  }

  void Lock() override { mutex_.lock(); }
  void Unlock() override { mutex_.unlock(); }

 private:
  XParamNode& FilledRoot() const {
    // The fill is taken out of the member before it is called, so it runs at most once, and a fill
    // that comes back to `Root` finds nothing left to run. The members are mutable because
    // `SaveText` is const yet may be the first to need the tree.
    if (fill_) std::exchange(fill_, {})(root_);
    return root_;
  }

  std::map<CString, VARIANT> properties_;
  mutable boost::function<void(XParamNode&)> fill_;
  mutable XParamNode root_;
  std::recursive_mutex mutex_;
};

}  // namespace

CComPtr<IXParam> CreateXParam() { return CreateXParam({}); }

CComPtr<IXParam> CreateXParam(boost::function<void(XParamNode& root)> fill) {
  return MakeCom<XParam>(std::move(fill));
}
