/*
 * Holds one string of markup and answers the document and element interfaces by searching that
 * text instead of parsing it. The document hands out elements that share the string with it, so a
 * change through one shows in the others. An element remembers its two tags and looks up their
 * positions anew for each read or write.
 */
#include "client/browser/free_document.h"

#include <memory>

namespace client {
namespace {

/// The element with one tag, of which the markup has only one.
class MarkupElement : public ComObject<IHTMLElement> {
 public:
  MarkupElement(std::shared_ptr<CString> markup, const CString& tag)
      : markup_(std::move(markup)), startTag_(L"<" + tag), endTag_(L"</" + tag + L">") {}

  // For the body of the initial markup, start_ is 6 while content_ and contentEnd_ are both 12, so
  // this takes 12 + 7 - 6 = 13 characters, both tags included.
  HRESULT get_outerHTML(CString& html) override {
    if (!Locate()) return E_FAIL;
    html = markup_->substr(start_, contentEnd_ + endTag_.size() - start_);
    return S_OK;
  }
  HRESULT get_innerHTML(CString& html) override {
    if (!Locate()) return E_FAIL;
    html = markup_->substr(content_, contentEnd_ - content_);
    return S_OK;
  }
  HRESULT put_innerHTML(const CString& html) override {
    if (!Locate()) return E_FAIL;
    markup_->replace(content_, contentEnd_ - content_, html);
    return S_OK;
  }

  HRESULT getAttribute(const CString&, VARIANT&) override { return E_NOTIMPL; }
  HRESULT get_className(CString&) override { return E_NOTIMPL; }
  HRESULT get_all(CComPtr<IHTMLElementCollection>&) override { return E_NOTIMPL; }

 private:
  /// Whatever else looks like the two tags, in an attribute say, lies between the real ones.
  bool Locate() {
    // The start tag is searched without its closing bracket, so that it may have attributes. If it
    // is missing, start_ and startTagEnd are npos and the last comparison fails.
    start_ = markup_->find(startTag_);
    const std::size_t startTagEnd = markup_->find(L'>', start_);
    content_ = startTagEnd + 1;
    contentEnd_ = markup_->rfind(endTag_);
    return contentEnd_ != CString::npos && startTagEnd < contentEnd_;
  }

  std::shared_ptr<CString> markup_;
  CString startTag_;
  CString endTag_;
  std::size_t start_ = 0;
  std::size_t content_ = 0;
  std::size_t contentEnd_ = 0;
};

class FreeDocument : public ComObject<IHTMLDocument2> {
 public:
  HRESULT get_Script(CComPtr<IDispatch>&) override { return E_NOTIMPL; }
  HRESULT get_URL(CString& url) override {
    url = L"about:blank";
    return S_OK;
  }
  HRESULT get_documentElement(CComPtr<IHTMLElement>& root) override {
    root = MakeCom<MarkupElement>(markup_, L"html");
    return S_OK;
  }
  HRESULT get_body(CComPtr<IHTMLElement>& body) override {
    body = MakeCom<MarkupElement>(markup_, L"body");
    return S_OK;
  }
  // Replaces the whole text, also for elements handed out before. A fragment without a body tag is
  // wrapped, since Locate() needs the tags.
  HRESULT write(const CString& html) override {
    *markup_ = html.Contains(L"<body") ? html : CString(L"<html><body>" + html + L"</body></html>");
    return S_OK;
  }

 private:
  std::shared_ptr<CString> markup_ = std::make_shared<CString>(L"<html><body></body></html>");
};

}  // namespace

CComPtr<IUnknown> MakeFreeDocument() { return MakeCom<FreeDocument>(); }

}  // namespace client
