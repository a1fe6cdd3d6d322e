#include "client/app/import.h"

#include <stdexcept>

#include "client/api/contacts.h"
#include "client/api/message_store.h"
#include "client/core/core_object.h"
#include "platform/files.h"

namespace client {
namespace {

bool Import(const CComPtr<IImportService>& importer, const CString& path) {
  CString user;
  if (FAILED(IMCU_GetCurrentUserID(user)) || FAILED(importer->Start(user, path))) return false;
  std::uint32_t done = 0;
  std::uint32_t total = 0;
  for (auto stage = ImportStage::kMessages; stage != ImportStage::kComplete;) {
    if (FAILED(importer->GetProgress(done, total, stage))) return false;
  }
  return true;
}

bool RestoreMessages(const CString& path) {
  CComPtr<IRestoreTask> task;
  if (FAILED(CoreService<IMsgStoreTaskService>()->CreateRestoreTask(task)) ||
      FAILED(task->SetSource(path)) || FAILED(task->Run())) {
    return false;
  }
  for (std::uint32_t done = 0, total = 1; done < total;) {
    if (FAILED(task->GetProgress(done, total))) return false;
  }
  return true;
}

}  // namespace

void ImportFile(const std::filesystem::path& file) {
  const CString path = FromNativePath(file);
  if (!PathFileExists(path)) throw std::runtime_error("There is no file " + file.native() + ".");
  const CString extension = CString::FromUtf8(file.extension().native()).Lowered();
  const bool restored =
      extension == L".atb"
          ? Import(NewCoreObject<IArchiveImportService>(), path)
          : (extension != L".wmd" && Import(NewCoreObject<IDatabaseImportService>(), path)) ||
                RestoreMessages(path);
  if (!restored) {
    throw std::runtime_error("The file " + file.native() +
                             " could not be restored, and the history is unchanged.");
  }
}

}  // namespace client
