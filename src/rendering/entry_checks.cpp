#include "rendering/entry_checks.h"

#include "client/api/media.h"
#include "foundation/core_access.h"
#include "foundation/strings.h"
#include "platform/files.h"
#include "rendering/history_driver.h"
#include "rendering/pictures.h"

namespace {

bool HasTagStartingWith(const CString& html, std::wstring_view start) {
  for (auto at = html.find(L'<'); at != CString::npos; at = html.find(L'<', at + 1)) {
    if (CString(html.substr(at + 1, start.size())).EqualsNoCase(start)) return true;
  }
  return false;
}

std::vector<CComPtr<IHTMLElement>> ElementsOf(const CComPtr<IHTMLElementCollection>& collection) {
  std::vector<CComPtr<IHTMLElement>> elements;
  int length = 0;
  if (!collection || FAILED(collection->get_length(length))) return elements;
  for (int index = 0; index < length; ++index) {
    CComPtr<IHTMLElement> element;
    if (SUCCEEDED(collection->item(index, element)) && element) elements.push_back(element);
  }
  return elements;
}

UrlSafety SafetyOf(const CString& address) {
  UrlSafety level = UrlSafety::kUnknown;
  CComPtr<IUrlSafetyService> service;
  if (SUCCEEDED(GetService(service))) service->GetLevel(address, level);
  return level;
}

}  // namespace

bool MayHoldLinks(const CString& html) { return HasTagStartingWith(html, L"a"); }

// A browser reads "<image" as "<img".
bool MayHoldPictures(const CString& html) { return HasTagStartingWith(html, L"im"); }

void CheckSafeLinks(const CComPtr<IHTMLElement>& entry, CMsgHistoryDriver& driver) {
  CatchResult([&] {
    CComPtr<IHTMLElementCollection> all;
    CComPtr<IHTMLElementCollection> anchors;
    ThrowIfFailed(entry->get_all(all));
    ThrowIfFailed(all->tags(L"a", anchors));
    for (const auto& anchor : ElementsOf(anchors)) {
      VARIANT check;
      anchor->getAttribute(L"IsCheckSafe", check);
      if (const auto* text = check.GetIf<CString>(); text && text->EqualsNoCase(L"false")) return;

      CString address;
      ThrowIfFailed(anchor.As<IHTMLAnchorElement>()->get_href(address));
      if (address.empty() || address.starts_with(L'#')) continue;
      driver.InsertSafeUrlImage(static_cast<int>(SafetyOf(address)), anchor);
    }
  });
}

void FixUnresolvedImages(const CComPtr<IHTMLElementCollection>& pictures) {
  for (const auto& element : ElementsOf(pictures)) {
    const auto picture = element.As<IHTMLImgElement>();
    CString source;
    if (!picture || FAILED(picture->get_src(source)) || ResolvePicUrl(source)) continue;
    picture->put_src(UrlCreateFromPath(GetModuleDir() + L"images\\decline_recv_image.JPG"));
  }
}
