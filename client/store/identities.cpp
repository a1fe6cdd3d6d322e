// User and tribe ids, sites and the session.
#include "client/api/media.h"
#include "client/core/core_object.h"
#include "client/store/services.h"
#include "client/store/sites.h"
#include "platform/calendar.h"

namespace client {
namespace {

// Keeps the id as given; the short id and the site are worked out anew on each call, so they
// follow a later `SetId`.
class UserId : public ComObject<IUserId> {
 public:
  HRESULT SetId(const CString& uid) override { return Give(uid, uid_); }
  HRESULT GetShortUid(CString& shortUid) override { return Give(ShortUidOf(uid_), shortUid); }
  HRESULT GetSiteId(CString& siteId) override { return Give(SiteOf(uid_).id, siteId); }

 private:
  CString uid_;
};

class TribeId : public ComObject<ITribeId> {
 public:
  HRESULT SetId(const CString& tribeId) override { return Give(tribeId, id_); }
  HRESULT GetId(CString& tribeId) override { return Give(id_, tribeId); }
  // Asks at each call and keeps no answer, so the result can change while the id stays the same.
  HRESULT Exists(bool& exists) override { return Give(IMT_TribeExist(id_), exists); }

 private:
  CString id_;
};

// Holds its own `Site`, apart from the service that made it.
class SiteObject : public ComObject<ISite> {
 public:
  explicit SiteObject(Site site) : site_(site) {}
  HRESULT GetName(CString& name) override { return Give(site_.name, name); }
  HRESULT GetDomain(CString& domain) override { return Give(site_.domain, domain); }

 private:
  Site site_;
};

class SiteService : public ComObject<ISiteService> {
 public:
  HRESULT GetSiteList(CString& sites) override {
    // The ids are appended, so what the caller's string held must go first.
    sites.clear();
    // The last id is followed by a line break too: two sites "a" and "b" give "a\nb\n".
    for (const Site& site : AllSites()) sites.append(site.id).append(L"\n");
    return S_OK;
  }
  HRESULT GetSite(const CString& siteId, CComPtr<ISite>& site) override {
    // Text in which `ShortUidOf` finds a short id is not taken for a site id; it gets an object
    // around a default `Site`.
    return Give(MakeCom<SiteObject>(ShortUidOf(siteId).empty() ? SiteOf(siteId) : Site()), site);
  }
};

// The client is never on line: its time is the local clock's, and it transfers nothing.
class SessionService : public ComObject<ISessionService, IContactManager> {
 public:
  HRESULT GetContactManager(CComPtr<IContactManager>& manager) override {
    // This object implements both interfaces, so it hands out itself.
    return Give(this, manager);
  }
  HRESULT GetServerTime(std::int64_t& seconds) override {
    return Give(CTime::GetCurrentTime().GetTime(), seconds);
  }
  HRESULT GetLoginSite(CString& siteId) override {
    CString uid;
    const HRESULT result = IMCU_GetCurrentUserID(uid);
    // On failure `siteId` is left as it was.
    return FAILED(result) ? result : Give(SiteOf(uid).id, siteId);
  }
  HRESULT IsTransferringImages(bool& transferring) override {
    const auto downloads = CoreService<IDownloadService>();
    // Without a download service the answer is false.
    return Give(downloads && downloads->IsBusy(), transferring);
  }

  HRESULT FindContact(const CString& uid, CComPtr<IContact>& contact) override {
    return IMContactManager_GetUser(uid, contact);
  }
};

}  // namespace

// Each of these four calls makes a new object, so ids set on one are not seen by another.
CComPtr<IUnknown> MakeUserId() { return MakeCom<UserId>(); }
CComPtr<IUnknown> MakeTribeId() { return MakeCom<TribeId>(); }
CComPtr<IUnknown> MakeSiteService() { return MakeCom<SiteService>(); }
CComPtr<IUnknown> MakeSessionService() { return MakeCom<SessionService>(); }

}  // namespace client

// An account setting that is empty counts as not set, and the default account takes its place.
HRESULT IMCU_GetCurrentUserID(CString& uid) {
  const CString account = IMCU_GetConfig(client::kAccountSetting);
  return client::Give(account.empty() ? CString(client::kDefaultAccount) : account, uid);
}
