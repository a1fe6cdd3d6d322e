/*
 * Binds the store's services to one profile and turns exceptions into result codes with a reason.
 * RegisterStoreServices gives the core a maker for each class id, and the makers that need the
 * profile share its ownership. One of them makes the profile holder, through which CurrentProfile
 * finds the profile again, so registration must come first. Failures go from Answer to
 * ReportFailure, which leaves the words of ReasonFor as the thread's error information.
 */
#include "client/store/services.h"

#include <cerrno>
#include <system_error>

#include <sqlite3.h>

#include "client/core/core.h"
#include "client/core/core_object.h"
#include "client/store/database.h"
#include "platform/error_info.h"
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

constexpr char kDiskFull[] = "the disk is full";
constexpr char kReadOnly[] = "the profile is read-only";

// What the file system or the database says, in the words of the one who asked for the change.
std::string ReasonFor(const std::exception& error) {
  if (const auto* sql = dynamic_cast<const SQLite::Exception*>(&error)) {
    // The low byte is the primary code, and extended codes add detail above it.
    // SQLITE_BUSY_SNAPSHOT, 517, becomes 5, which is SQLITE_BUSY; without the mask it would miss
    // its case.
    switch (sql->getErrorCode() & 0xff) {
      case SQLITE_FULL:
        return kDiskFull;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return "another program is using the profile";
      case SQLITE_READONLY:
        return kReadOnly;
      case SQLITE_CORRUPT:
        return "it is damaged";
      case SQLITE_NOTADB:
        return "it is not a message history";
      case SQLITE_CANTOPEN:
        return "it cannot be read";
      default:
        return sql->getErrorStr();
    }
  }
  if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
    // EDQUOT, a used-up disk quota, is compared as a raw number because std::errc has no name for
    // it.
    if (system->code() == std::errc::no_space_on_device || system->code().value() == EDQUOT) {
      return kDiskFull;
    }
    if (system->code() == std::errc::read_only_file_system ||
        system->code() == std::errc::permission_denied ||
        system->code() == std::errc::operation_not_permitted) {
      return kReadOnly;
    }
    return system->code().message();
  }
  return error.what();
}

}  // namespace

HRESULT ReportFailure(const std::exception& error) {
  // Returns before a reason is built, since that would need memory too. The thread's error
  // information stays as it was.
  if (dynamic_cast<const std::bad_alloc*>(&error)) return E_OUTOFMEMORY;
  SetErrorInfo(0, CreateErrorInfo(CString::FromUtf8(ReasonFor(error))).get());
  // This failure has a code of its own, so that a caller can tell a file without any contact list
  // tables from other failures without comparing texts.
  return dynamic_cast<const NoProfileDatabase*>(&error) ? kNoProfileDatabase : E_FAIL;
}

ProfilePtr CurrentProfile() { return CoreService<IProfileHolder>()->GetProfile(); }

CString PortraitPath(Profile& profile, const CString& fileName) {
  // Without this, an empty name would give the path of the folder itself.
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
    // The function pointer and the profile are copied into the lambda, because the array and the
    // parameter end with this function while the registration lives on. Each copy keeps the
    // profile alive as long as its lambda exists.
    core.Register(clsid, [make = make, profile] { return make(profile); });
  }
}

}  // namespace client

ProofResult ProofUser(const CString& uid, const CString& firstDay, const CString& lastDay) {
  const auto service = client::CoreService<IReportCheckService>();
  if (!service) return {.secondText = L"Reports cannot be checked."};
  return service->Check(uid, firstDay, lastDay);
}
