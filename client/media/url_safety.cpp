#include "client/media/url_safety.h"

#include <QUrl>
#include <algorithm>

#include "client/api/contacts.h"
#include "client/core/core_object.h"
#include "platform/desktop/qt_bridge.h"

namespace client {
namespace {

std::vector<CString> OwnDomains() {
  const auto sites = CoreService<ISiteService>();
  CString list;
  if (!sites || FAILED(sites->GetSiteList(list))) return {};

  std::vector<CString> domains;
  for (const CString& id : list.Split(L"\r\n")) {
    CComPtr<ISite> site;
    CString domain;
    if (SUCCEEDED(sites->GetSite(id, site))) site->GetDomain(domain);
    if (!domain.empty()) domains.push_back(domain);
  }
  return domains;
}

UrlSafety Judge(const CString& address) {
  const QUrl url(ToQString(address));
  const bool web = url.isValid() && (url.scheme() == "http" || url.scheme() == "https");
  if (!web || url.host().isEmpty() || url.authority().contains('@')) return UrlSafety::kUnsafe;

  const CString host = L'.' + ToCString(url.host());
  const bool own = std::ranges::any_of(
      OwnDomains(), [&](const CString& domain) { return host.ends_with(L'.' + domain); });
  return own ? UrlSafety::kFriendly : UrlSafety::kUnknown;
}

class UrlSafetyService final : public ComObject<IUrlSafetyService> {
 public:
  HRESULT GetLevel(const CString& url, UrlSafety& level) override {
    level = Judge(url);
    return S_OK;
  }
};

}  // namespace

CComPtr<IUrlSafetyService> CreateUrlSafetyService() { return MakeCom<UrlSafetyService>(); }

}  // namespace client
