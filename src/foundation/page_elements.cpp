#include "foundation/page_elements.h"

#include "foundation/errors.h"

void GetEmotionAttributes(IUnknown* element, CString& accelerator, CString& emotionName) {
  const auto html = QueryAs<IHTMLElement>(element);
  if (!html) return;
  const auto read = [&](const wchar_t* name, CString& text) {
    VARIANT value;
    if (SUCCEEDED(html->getAttribute(name, value)) && value.GetIf<CString>()) {
      text = *value.GetIf<CString>();
    }
  };
  read(L"emotion-name", emotionName);
  read(L"accelerator", accelerator);
}

CComPtr<IHTMLAnchorElement> QueryAnchorElement(IUnknown* element) {
  CComPtr<IHTMLAnchorElement> anchor;
  if (!element) return anchor;
  const HRESULT result = ReceiveInterface(
      anchor, [&](void** raw) { return element->QueryInterface(IHTMLAnchorElement::kIid, raw); });
  if (result != E_NOINTERFACE) ThrowIfFailed(result);
  return anchor;
}
