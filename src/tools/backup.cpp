// The backup command.
#include <functional>

#include "foundation/bus.h"
#include "foundation/services.h"
#include "foundation/texts.h"
#include "platform/error_info.h"
#include "platform/files.h"
#include "rendering/browser_helper.h"
#include "tools/backup_files.h"
#include "tools/backup_request.h"
#include "tools/task_polling.h"
#include "window/annalex_wnd.h"

namespace {

constexpr wchar_t kRecordList[] = L"item";

// Where the bar stands, for a web archive, when the messages are read and when the page is built.
constexpr unsigned kMessagesRead = 10;
constexpr unsigned kPageBuilt = 90;
// The merge span of a web archive when the window has no store to ask.
constexpr int kArchiveMergeSpanWithoutStore = 60;

std::optional<CString> AskForTarget(HWND owner, const CString& name, const DateRange& range) {
  CFileDialog dialog{.mode = CFileDialog::Mode::kSave,
                     .owner = owner,
                     .title = GetResourceString(L"HistoryMananger.BackupDlg_Title"),
                     .defaultExtension = L"txt",
                     .fileName = DefaultBackupName(name, range),
                     .filters = BackupFilters(GetResourceString(L"HistoryMananger.FilterData"))};
  // What follows a dot in the name would pass for the extension, and none would be added.
  if (name.Contains(L".") && !dialog.filters.empty()) {
    dialog.fileName += dialog.filters.front().patterns.Replaced(L"*", L"");
  }
  return dialog.DoModal();
}

// S_FALSE when it is cancelled. It throws on failure: E_ABORT when there is nothing to back up.
HRESULT Export(IMsgStoreTaskService& store, BackupRequest& request, const CEvent& cancel,
               const ProgressCallback& setProgress) {
  if (!request.scope.hasTarget) ThrowIfFailed(E_ABORT);
  CComPtr<IExportTask> task;
  ThrowIfFailed(store.CreateExportTask(task));
  CString userId;
  ThrowIfFailed(IMCU_GetCurrentUserID(userId));
  ThrowIfFailed(task->SetUp(request.path, request.scope.uids, request.codes, request.range.start,
                            request.range.stop, userId));

  const bool webArchive = IsWebArchivePath(request.path);
  const auto showExporting = [&](unsigned done) {
    setProgress(webArchive ? done * kMessagesRead / kComplete : done);
  };
  if (!RunStoreTask(*task, cancel, showExporting)) return S_FALSE;

  CIMTextMessageVector messages;
  ThrowIfFailed(task->TakeMessages(messages));
  request.onPageProgress = [&](unsigned built) {
    setProgress(kMessagesRead + built * (kPageBuilt - kMessagesRead) / kComplete);
    return !cancel.IsSet();
  };
  // Sent, not posted: the user must not read of success before the web archive is written.
  const auto records = MakeMsgListParam(kRecordList, ToMsgList(std::move(messages)));
  request.awaited = records.get();
  const HRESULT sent = GetMessageBus()->Send(kTopicBackupFinish, records.get());
  request.awaited = nullptr;
  request.onPageProgress.clear();
  ThrowIfFailed(sent);
  return webArchive ? ThrowIfFailed(request.pageResult) : S_OK;
}

bool BackupWorker(const CComPtr<IMsgStoreTaskService>& store, BackupRequest& request,
                  const CEvent& cancel, const ProgressCallback& setProgress,
                  const TextCallback& setText) {
  setText(GetResourceString(L"HistoryMananger.BackupDlg_Title"),
          GetResourceString(L"HistoryMananger.Remind_Backup"));
  ForgetFailureReason();
  const HRESULT result = CatchResult([&] { return Export(*store, request, cancel, setProgress); });
  if (FAILED(result) && result != E_ABORT) {
    LogFailure(windowLog, L"CAnnalexWnd::BackupWorker", result);
    LogFailureReason(windowLog, L"CAnnalexWnd::BackupWorker",
                     CString::FromUtf8(ToNativePath(request.path)) + L" cannot be written");
  }
  if (result == S_FALSE) return false;
  if (result == S_OK) setProgress(kComplete);
  setText({}, GetResourceString(result == S_OK      ? L"HistoryMananger.Remind_BackupSuccess"
                                : result == E_ABORT ? L"HistoryMananger.Remind_BackupAbort"
                                                    : L"HistoryMananger.Remind_BackupFail"));
  return result == S_OK;
}

// S_FALSE when it is cancelled.
HRESULT WriteWebArchive(HisBrowserHelper& page, const MsgList& records, int mergeSpan,
                        const BackupRequest& request) {
  if (records.empty()) return E_ABORT;
  const auto goOn = [&](std::size_t appended) {
    // The progress window gets its input, but nothing that could draw into the view gets its turn.
    const UiCallHold hold;
    PumpMessages();
    return request.onPageProgress(Percentage(appended, records.size()));
  };
  page.ClearContent();
  const HRESULT built = page.ShowExportPage(records, mergeSpan, goOn);
  return built == S_OK ? page.RemoveCheckboxAndLink(request.path) : built;
}

}  // namespace

HRESULT CAnnalexWnd::OnBackupBtn() {
  return Guarded(windowLog, L"CAnnalexWnd::OnBackupBtn", [&] {
    HideBackupTip();
    BackupRequest request;
    if (frontTree_ == kByGroupTab) request.scope = BackupScopeOf(*byGroupTab_, SelectedItem());

    const auto dialog = CreateBackupMsgPage(kinds_.PluginKinds(), request.scope.preset);
    dialog->SetTitle(request.scope.name);
    if (!dialog->Run(GetUIComponent())) return;
    request.codes = dialog->GetCodes();
    request.range = dialog->GetRange();

    const auto path = AskForTarget(ownerHwnd_, request.scope.name, request.range);
    if (!path) return;
    request.path = *path;
    // Cleared however the run ends, since the request goes with this frame.
    struct Current {
      BackupRequest*& backup;
      ~Current() { backup = nullptr; }
    } current{backup_ = &request};
    RunProgressDialog(GetUIComponent(), ProgressEnd::kStayOpen,
                      std::bind_front(BackupWorker, store_, std::ref(request)));
  });
}

void CAnnalexWnd::OnBackupFinish(IXParam* param) {
  const auto page = chatHelper_;
  if (!backup_ || !param || backup_->awaited != param || !IsWebArchivePath(backup_->path) ||
      !page) {
    return;
  }

  const bool wasShown = CUICallHelper(page->GetBrowser()).get_Visible();
  backup_->pageResult = Guarded(windowLog, L"CAnnalexWnd::OnBackupFinish", [&] {
    MsgList records;
    ThrowIfFailed(ReadMsgListParam(param, kRecordList, records));
    return WriteWebArchive(*page, records, GetMergeSpan(store_, kArchiveMergeSpanWithoutStore),
                           *backup_);
  });

  // The view was only borrowed from the content tabs.
  Guarded(windowLog, L"CAnnalexWnd::OnBackupFinish", [&] {
    page->ClearContent();
    if (const auto tab = boost::dynamic_pointer_cast<IContentTabItem>(CurrentPage())) {
      tab->RecalLayout(false);
    }
    page->SetComponentVisible(wasShown);
  });
}
