// Typed wrappers over the core's services. One that returns no result code throws on failure,
// unless it says otherwise. Any thread.
#pragma once

#include "client/api/client_windows.h"
#include "client/api/contacts.h"
#include "client/api/media.h"
#include "client/api/settings.h"
#include "foundation/core_access.h"

class UidInfo {
 public:
  explicit UidInfo(CComPtr<IUserId> id) : id_(std::move(id)) {}
  CString GetShortUid() const;
  /// Such as "cnvelmar".
  CString GetSiteId() const;

 private:
  CComPtr<IUserId> id_;
};
UidInfo CreateUidInfo(const CString& uid);

CComPtr<ITribeId> CreateTribeInfo(const CString& tribeId);
/// Whether the tribe exists and the user is still a member.
bool IsTribeActive(const CString& tribeId);

class SiteService {
 public:
  explicit SiteService(CComPtr<ISiteService> service) : service_(std::move(service)) {}
  std::vector<CString> GetSiteList(std::wstring_view delimiters) const;

 private:
  CComPtr<ISiteService> service_;
};
SiteService GetSiteService();

class SiteInfo {
 public:
  explicit SiteInfo(CComPtr<ISite> site) : site_(std::move(site)) {}
  /// Empty on failure.
  CString GetName() const;
  CString GetDomain() const;

 private:
  CComPtr<ISite> site_;
};
SiteInfo GetSiteInfo(const CString& siteId);

/// Empty on any failure.
CString GetSiteNameOfUid(const CString& uid);
/// The short id when `uid` begins with one of `sites`; else, and on any failure, `uid` itself.
CString ShortUidAmongSites(const CString& uid, const std::vector<CString>& sites);

/// The site whose users can report a conversation.
inline constexpr wchar_t kTradeSite[] = L"cnvelmar";
/// Whether the user is logged in to `kTradeSite`.
bool IsTradeSiteLogin();
/// Seconds since 1970; the local clock when the session cannot tell.
std::int64_t GetServerTime();

/// The name under which a contact is shown; `uid` itself for somebody who has none.
CString DisplayNameOrUid(const CString& uid);

HRESULT GetContactManager(CComPtr<IContactManager>& manager);
HRESULT FindContact(const CString& uid, CComPtr<IContact>& contact);

HRESULT GetParamServiceObject(CComPtr<IParamServiceObject>& service);
HRESULT GetConfigServiceObject(CComPtr<IConfigService>& service);
HRESULT GetEmotionServiceObject(CComPtr<IEmotionService>& service);
HRESULT CreateMsgStoreTaskService(CComPtr<IMsgStoreTaskService>& service);

/// An integer of the configuration service; 0 when it is not set or on any failure.
int GetConfigInt(const CString& name);

/// Deletes the history of the keys; the bounds 0 and 0 are all of it. The store is handed the
/// second bound first, as the range's start, and the first as its end.
HRESULT DeleteMsgHistory(std::int64_t first, std::int64_t second,
                         const CComPtr<IMsgStoreTaskService>& store, const CString& uid,
                         const CString& type);

/// A new unsafe-link prompt in `prompt`, which lets go of the one it held; false when none could be
/// made. UI thread.
bool CreateUnsafeUrlPromptDlg(CComPtr<CUnsafeUrlPromptDlg>& prompt);

/// Stores one local record; E_FAIL when there is no record store.
HRESULT AddRecordMessage(const CString& peerUid, const CString& text, std::int64_t time,
                         const CString& type, const CString& id);
