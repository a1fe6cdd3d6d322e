/*
 * Restores one file on the calling thread and returns once that has ended. The extension picks the
 * importers to try; `FailureOf` runs each attempt and pairs a failing HRESULT with a readable
 * reason. `ImportFile` uses that HRESULT to decide whether a second attempt makes sense, and
 * throws the failure that is left at the end.
 */
#include "client/app/import.h"

#include <optional>
#include <stdexcept>

#include "client/api/contacts.h"
#include "client/api/message_store.h"
#include "client/core/core_object.h"
#include "platform/error_info.h"
#include "platform/files.h"

namespace client {
namespace {

// Reports the first call that fails. The counts are received but not used: only the stage ends the
// loop, so the importer must reach `kComplete` or fail.
HRESULT Import(const CComPtr<IImportService>& importer, const CString& path) {
  CString user;
  if (const HRESULT result = IMCU_GetCurrentUserID(user); FAILED(result)) return result;
  if (const HRESULT result = importer->Start(user, path); FAILED(result)) return result;
  std::uint32_t done = 0;
  std::uint32_t total = 0;
  for (auto stage = ImportStage::kMessages; stage != ImportStage::kComplete;) {
    if (const HRESULT result = importer->GetProgress(done, total, stage); FAILED(result)) {
      return result;
    }
  }
  return S_OK;
}

HRESULT RestoreMessages(const CString& path) {
  CComPtr<IRestoreTask> task;
  HRESULT result = CoreService<IMsgStoreTaskService>()->CreateRestoreTask(task);
  if (SUCCEEDED(result)) result = task->SetSource(path);
  if (SUCCEEDED(result)) result = task->Run();
  // Starting at 0 of 1 makes the loop ask for progress at least once; a task that then answers 0
  // of 0 counts as done.
  for (std::uint32_t done = 0, total = 1; SUCCEEDED(result) && done < total;) {
    result = task->GetProgress(done, total);
  }
  return result;
}

struct Failure {
  HRESULT result;
  /// The sentence that the attempt left, or the code.
  std::string reason;
};

// Runs one attempt, and answers its failure.
std::optional<Failure> FailureOf(auto&& attempt) {
  CComPtr<IErrorInfo> reason;
  // Takes away any error object that an earlier call left on this thread, so that its sentence is
  // not reported as the reason for this attempt.
  GetErrorInfo(0, reason);
  const HRESULT result = attempt();
  if (SUCCEEDED(result)) return std::nullopt;
  CString description;
  if (GetErrorInfo(0, reason) == S_OK && SUCCEEDED(reason->GetDescription(description))) {
    return Failure{result, description.Utf8()};
  }
  return Failure{result, Format(L"error 0x%08X", std::uint32_t(result)).Utf8()};
}

}  // namespace

void ImportFile(const std::filesystem::path& file) {
  const CString path = FromNativePath(file);
  if (!PathFileExists(path)) throw std::runtime_error("There is no file " + file.native() + ".");
  const CString extension = CString::FromUtf8(file.extension().native()).Lowered();
  std::optional<Failure> failure;
  if (extension == L".atb") {
    failure = FailureOf([&] { return Import(NewCoreObject<IArchiveImportService>(), path); });
  } else {
    // A copy of a database brings its contacts too, and is refused whole; a file that is no such
    // copy may be a backup.
    if (extension != L".wmd") {
      failure = FailureOf([&] { return Import(NewCoreObject<IDatabaseImportService>(), path); });
    }
    // A ".wmd" file comes here without a database attempt. For "old.bak", a database import that
    // ends in `kNoProfileDatabase` leads here, and the outcome of the restore replaces that
    // failure; any other failure stands.
    if (extension == L".wmd" || (failure && failure->result == kNoProfileDatabase)) {
      failure = FailureOf([&] { return RestoreMessages(path); });
    }
  }
  if (failure) {
    throw std::runtime_error("The file " + file.native() + " could not be restored, since " +
                             failure->reason + ". The history is unchanged.");
  }
}

}  // namespace client
