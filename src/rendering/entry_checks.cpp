#include "rendering/entry_checks.h"

#include "client/api/media.h"
#include "foundation/core_access.h"
#include "foundation/strings.h"
#include "platform/files.h"
#include "rendering/history_driver.h"
#include "rendering/pictures.h"

namespace {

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
