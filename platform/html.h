// The document of a browser view. UI thread only. Every call fails with a result code when the
// view or its page is gone.
#pragma once

#include "platform/dispatch.h"

struct IHTMLElementCollection;

/// An element travels to and from the page's script as an object in a `VARIANT`.
struct IHTMLElement : virtual IUnknown {
  static constexpr IID kIid{"3050F1FF-98B5-11CF-BB82-00AA00BDCE0B"};

  /// A text, or empty when the element has no such attribute. The name's case is ignored.
  virtual HRESULT getAttribute(const CString& name, VARIANT& value) = 0;
  virtual HRESULT get_className(CString& className) = 0;
  /// The elements inside this one, in document order.
  virtual HRESULT get_all(CComPtr<IHTMLElementCollection>& elements) = 0;
  virtual HRESULT get_outerHTML(CString& html) = 0;
  virtual HRESULT get_innerHTML(CString& html) = 0;
  virtual HRESULT put_innerHTML(const CString& html) = 0;
};

/// Answered by an "a" element.
struct IHTMLAnchorElement : virtual IUnknown {
  static constexpr IID kIid{"3050F1DA-98B5-11CF-BB82-00AA00BDCE0B"};

  /// The address as the page wrote it.
  virtual HRESULT get_href(CString& href) = 0;
  virtual HRESULT get_name(CString& name) = 0;
};

/// Answered by an "img" element.
struct IHTMLImgElement : virtual IUnknown {
  static constexpr IID kIid{"3050F240-98B5-11CF-BB82-00AA00BDCE0B"};

  /// The address as the component wrote it, such as "pic:picture|name".
  virtual HRESULT get_src(CString& source) = 0;
  virtual HRESULT put_src(const CString& source) = 0;
};

struct IHTMLElementCollection : virtual IUnknown {
  static constexpr IID kIid{"3050F21F-98B5-11CF-BB82-00AA00BDCE0B"};

  virtual HRESULT get_length(int& length) = 0;
  virtual HRESULT item(int index, CComPtr<IHTMLElement>& element) = 0;
  /// Those of the elements that have the tag.
  virtual HRESULT tags(const CString& tag, CComPtr<IHTMLElementCollection>& elements) = 0;
};

struct IHTMLTxtRange : virtual IUnknown {
  static constexpr IID kIid{"3050F220-98B5-11CF-BB82-00AA00BDCE0B"};

  virtual HRESULT get_text(CString& text) = 0;
};

struct IHTMLDocument2 : virtual IUnknown {
  static constexpr IID kIid{"332C4425-26CB-11D0-B483-00C04FD90119"};

  /// The page's script functions, callable by name.
  virtual HRESULT get_Script(CComPtr<IDispatch>& script) = 0;
  virtual HRESULT get_URL(CString& url) = 0;
  /// The root element.
  virtual HRESULT get_documentElement(CComPtr<IHTMLElement>& root) = 0;
  virtual HRESULT get_body(CComPtr<IHTMLElement>& body) = 0;
  /// Fills a free-standing document; no script in `html` runs.
  virtual HRESULT write(const CString& html) = 0;
};

/// A free-standing document, through `CoCreateInstance`.
inline constexpr CLSID CLSID_HTMLDocument{"25336920-03F9-11CF-8FD0-00AA00686F13"};
