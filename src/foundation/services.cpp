#include "foundation/services.h"

#include <algorithm>

#include "platform/calendar.h"

namespace {

// The answer of a getter that hands out a text.
template <class Object>
CString TextOf(const CComPtr<Object>& object, HRESULT (Object::*getter)(CString&)) {
  CString text;
  ThrowIfFailed(((*object).*getter)(text));
  return text;
}

}  // namespace

CString UidInfo::GetShortUid() const { return TextOf(id_, &IUserId::GetShortUid); }

CString UidInfo::GetSiteId() const { return TextOf(id_, &IUserId::GetSiteId); }

UidInfo CreateUidInfo(const CString& uid) {
  const auto id = NewService<IUserId>();
  ThrowIfFailed(id->SetId(uid));
  return UidInfo(id);
}

CComPtr<ITribeId> CreateTribeInfo(const CString& tribeId) {
  const auto id = NewService<ITribeId>();
  ThrowIfFailed(id->SetId(tribeId));
  return id;
}

bool IsTribeActive(const CString& tribeId) {
  return IMT_IsTribeEnable(tribeId) && IMT_TribeExist(tribeId);
}

std::vector<CString> SiteService::GetSiteList(std::wstring_view delimiters) const {
  return TextOf(service_, &ISiteService::GetSiteList).Split(delimiters);
}

SiteService GetSiteService() { return SiteService(GetService<ISiteService>()); }

CString SiteInfo::GetName() const {
  CString name;
  CatchResult([&] { name = TextOf(site_, &ISite::GetName); });
  return name;
}

CString SiteInfo::GetDomain() const { return TextOf(site_, &ISite::GetDomain); }

SiteInfo GetSiteInfo(const CString& siteId) {
  CComPtr<ISite> site;
  ThrowIfFailed(GetService<ISiteService>()->GetSite(siteId, site));
  return SiteInfo(site);
}

CString GetSiteNameOfUid(const CString& uid) {
  CString name;
  CatchResult([&] { name = GetSiteInfo(CreateUidInfo(uid).GetSiteId()).GetName(); });
  return name;
}

CString ShortUidAmongSites(const CString& uid, const std::vector<CString>& sites) {
  CString shortUid = uid;
  if (std::ranges::count(sites, CString(uid.substr(0, kSiteIdLength))) > 0) {
    CatchResult([&] { shortUid = CreateUidInfo(uid).GetShortUid(); });
  }
  return shortUid;
}

bool IsTradeSiteLogin() {
  return TextOf(GetService<ISessionService>(), &ISessionService::GetLoginSite)
      .EqualsNoCase(kTradeSite);
}

std::int64_t GetServerTime() {
  std::int64_t now = 0;
  const HRESULT result =
      CatchResult([&] { return GetService<ISessionService>()->GetServerTime(now); });
  return SUCCEEDED(result) ? now : CTime::GetCurrentTime().GetTime();
}

CString DisplayNameOrUid(const CString& uid) {
  CString name;
  IMContactManager_GetDispName(uid, name);
  return name.empty() ? uid : name;
}

HRESULT GetContactManager(CComPtr<IContactManager>& manager) {
  return CatchResult([&] { return GetService<ISessionService>()->GetContactManager(manager); });
}

HRESULT FindContact(const CString& uid, CComPtr<IContact>& contact) {
  return CatchResult([&] {
    CComPtr<IContactManager> manager;
    ThrowIfFailed(GetContactManager(manager));
    return manager->FindContact(uid, contact);
  });
}

HRESULT GetParamServiceObject(CComPtr<IParamServiceObject>& service) { return GetService(service); }

HRESULT GetConfigServiceObject(CComPtr<IConfigService>& service) { return GetService(service); }

HRESULT GetEmotionServiceObject(CComPtr<IEmotionService>& service) { return GetService(service); }

HRESULT CreateMsgStoreTaskService(CComPtr<IMsgStoreTaskService>& service) {
  return GetService(service);
}

int GetConfigInt(const CString& name) {
  int value = 0;
  CComPtr<IConfigService> config;
  if (SUCCEEDED(GetConfigServiceObject(config))) config->GetInt(name, value);
  return value;
}

HRESULT DeleteMsgHistory(std::int64_t first, std::int64_t second,
                         const CComPtr<IMsgStoreTaskService>& store, const CString& uid,
                         const CString& type) {
  return store ? store->DeleteHistory(type, uid, second, first) : E_POINTER;
}

bool CreateUnsafeUrlPromptDlg(CComPtr<CUnsafeUrlPromptDlg>& prompt) {
  prompt.reset();
  CatchResult([&] { prompt = CUnsafeUrlPromptDlg::Create(); });
  return bool(prompt);
}

HRESULT AddRecordMessage(const CString& peerUid, const CString& text, std::int64_t time,
                         const CString& type, const CString& id) {
  CComPtr<IReportRecordStore> store;
  if (FAILED(GetService(store)) || !store) return E_FAIL;
  return store->Save({{.uuid = id,
                       .msgtype = type,
                       .uid = peerUid,
                       .nick = DisplayNameOrUid(peerUid),
                       .dtime = time,
                       .content = text,
                       .contentex = text,
                       .bsend = true}});
}
