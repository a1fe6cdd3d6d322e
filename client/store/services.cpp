#include "client/store/services.h"

#include "client/core/core.h"
#include "client/core/core_object.h"
#include "client/store/database.h"
#include "platform/files.h"

namespace client {
namespace {

// Kept by the core, so that the free functions find the profile and none outlives its core.
struct IProfileHolder : virtual IUnknown {
  static constexpr CLSID kClsid{"7C1F5B0A-3D64-4E29-A8B7-52E0C9D41F86"};
  static constexpr IID kIid{"E29B6D43-80F5-4A1C-9B3E-6F47A0D8C215"};

  virtual ProfilePtr GetProfile() = 0;
};

class ProfileHolder : public ComObject<IProfileHolder> {
 public:
  explicit ProfileHolder(ProfilePtr profile) : profile_(std::move(profile)) {}
  ProfilePtr GetProfile() override { return profile_; }

 private:
  ProfilePtr profile_;
};

CComPtr<IUnknown> MakeProfileHolder(ProfilePtr profile) {
  return MakeCom<ProfileHolder>(std::move(profile));
}

}  // namespace

ProfilePtr CurrentProfile() { return CoreService<IProfileHolder>()->GetProfile(); }

CString PortraitPath(Profile& profile, const CString& fileName) {
  if (fileName.empty()) return {};
  return FromNativePath(profile.GetDatabase().Folder() / "portraits" / fileName.Utf8());
}

void RegisterStoreServices(Core& core, std::shared_ptr<Profile> profile) {
  core.Register(IUserId::kClsid, MakeUserId);
  core.Register(ITribeId::kClsid, MakeTribeId);
  core.Register(ISiteService::kClsid, MakeSiteService);
  core.Register(ISessionService::kClsid, MakeSessionService);

  constexpr std::pair<CLSID, CComPtr<IUnknown> (*)(ProfilePtr)> kOverProfile[] = {
      {IProfileHolder::kClsid, MakeProfileHolder},
      {IMsgStoreTaskService::kClsid, MakeMessageStore},
      {IHistoryDeleteService::kClsid, MakeHistoryDeleteService},
      {IParamServiceObject::kClsid, MakeParamServiceObject},
      {IReportRecordStore::kClsid, MakeReportService},
      {IReportCheckService::kClsid, MakeReportService},
      {IArchiveImportService::kClsid, MakeArchiveImport},
      {IDatabaseImportService::kClsid, MakeDatabaseImport},
  };
  for (const auto& [clsid, make] : kOverProfile) {
    core.Register(clsid, [make = make, profile] { return make(profile); });
  }
}

}  // namespace client

ProofResult ProofUser(const CString& uid, const CString& firstDay, const CString& lastDay) {
  const auto service = client::CoreService<IReportCheckService>();
  if (!service) return {.secondText = L"Reports cannot be checked."};
  return service->Check(uid, firstDay, lastDay);
}
