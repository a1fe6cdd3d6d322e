#include "tools/restore_task.h"

#include <algorithm>
#include <utility>

#include "foundation/bus.h"
#include "foundation/services.h"
#include "foundation/texts.h"
#include "platform/error_info.h"
#include "platform/files.h"
#include "tools/backup_files.h"
#include "tools/task_polling.h"

namespace {

// Null when the label is to stay as it is.
const wchar_t* LabelKeyOf(ImportStage stage, std::uint32_t done) {
  switch (stage) {
    case ImportStage::kPictures:
      return L"QV5XMsgImport.Remind_RestorePic";
    case ImportStage::kRepair:
      return L"QV5XMsgImport.Remind_RestoreRepair";
    case ImportStage::kRefresh:
      return L"QV5XMsgImport.Remind_RestoreRefresh";
    default:
      return done != 0 ? L"QV5XMsgImport.Remind_RestoreStart" : nullptr;
  }
}

// Each attempt answers whether the messages are in the store, and throws on failure.
struct Restore {
  bool Attempt(RestoreFormat format) const {
    CString userId;
    ThrowIfFailed(IMCU_GetCurrentUserID(userId));
    if (format == RestoreFormat::kArchive) {
      return Import(*NewService<IArchiveImportService>(), userId);
    }
    if (format == RestoreFormat::kDatabase) {
      return Import(*NewService<IDatabaseImportService>(), userId);
    }
    CComPtr<IRestoreTask> task;
    ThrowIfFailed(store->CreateRestoreTask(task));
    ThrowIfFailed(task->SetSource(path));
    return RunStoreTask(*task, cancel, setProgress);
  }

  bool Import(IImportService& importer, const CString& userId) const {
    ThrowIfFailed(importer.Start(userId, path));
    const wchar_t* shownKey = nullptr;
    while (!cancel.IsSet()) {
      std::uint32_t done = 0;
      std::uint32_t total = 0;
      ImportStage stage = ImportStage::kMessages;
      ThrowIfFailed(importer.GetProgress(done, total, stage));
      if (total == 0 || stage == ImportStage::kComplete) return true;
      const wchar_t* key = LabelKeyOf(stage, done);
      if (key && std::exchange(shownKey, key) != key) setText({}, GetResourceString(key));
      setProgress(std::min(Percentage(done, total), kComplete - 1));
    }
    return false;
  }

  const CComPtr<IMsgStoreTaskService>& store;
  const CString& path;
  const CEvent& cancel;
  const ProgressCallback& setProgress;
  const TextCallback& setText;
};

}  // namespace

bool RestoreWorker(const CComPtr<IMsgStoreTaskService>& store, const CString& path,
                   const CEvent& cancel, const ProgressCallback& setProgress,
                   const TextCallback& setText) {
  setText(GetResourceString(L"HistoryMananger.RestoreDlg_Title"),
          GetResourceString(L"HistoryMananger.Remind_Restore"));
  const Restore restore{store, path, cancel, setProgress, setText};
  bool restored = false;
  const auto attempt = [&](RestoreFormat format) {
    ForgetFailureReason();
    return CatchResult([&] { restored = restore.Attempt(format); });
  };

  const RestoreFormat format = RestoreFormatOf(path);
  HRESULT result = attempt(format);
  // Only a file that is no profile database at all may still be a backup: a copy of a profile
  // that is refused is refused whole, contact list and all.
  if (result == kNoProfileDatabase && format == RestoreFormat::kDatabase) {
    result = attempt(RestoreFormat::kBackup);
  }
  if (FAILED(result)) {
    LogFailure(windowLog, L"CAnnalexWnd::RestoreWorker", result);
    LogFailureReason(windowLog, L"CAnnalexWnd::RestoreWorker",
                     CString::FromUtf8(ToNativePath(path)) + L" cannot be restored");
    setText({}, GetResourceString(L"HistoryMananger.Remind_RestoreFail"));
  } else if (restored) {
    // Also when the user has cancelled too late: the window must show what the store holds.
    setProgress(kComplete);
    setText({}, GetResourceString(L"HistoryMananger.Remind_RestoreSuccess"));
    PostBusMessage(GetMessageBus(), kTopicRestoreFinish);
  }
  return restored;
}
