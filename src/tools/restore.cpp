// The restore command.
#include <functional>

#include "foundation/texts.h"
#include "platform/shell.h"
#include "tools/restore_task.h"
#include "window/annalex_wnd.h"

HRESULT CAnnalexWnd::OnRecoveryBtn() {
  return Guarded(windowLog, L"CAnnalexWnd::OnRecoveryBtn", [&] {
    HideBackupTip();
    const CFileDialog dialog{
        .mode = CFileDialog::Mode::kOpen,
        .owner = GetActiveWindow(),
        .title = GetResourceString(L"HistoryMananger.RestoreDlg_Title"),
        .defaultExtension = L"wmd",
        .filters = {{L"DB File(*.wmd;*.bak;*.atb;*.db)", L"*.wmd;*.bak;*.atb;*.db"},
                    {L"Wmd File (*.wmd)", L"*.wmd"},
                    {L"Bak File (*.bak)", L"*.bak"},
                    {L"Atb File (*.atb)", L"*.atb"},
                    {L"DB File (*.db)", L"*.db"}}};
    if (const std::optional<CString> path = dialog.DoModal()) {
      // The store and the path are bound by copy; the progress dialog supplies the remaining
      // arguments. It stays open so that the outcome, which the worker writes into its label, can
      // be read.
      RunProgressDialog(GetUIComponent(), ProgressEnd::kStayOpen,
                        std::bind_front(RestoreWorker, store_, *path));
    }
  });
}

// Reloads the window's data after a restore. The parameter goes unused, as RestoreWorker posts its
// topic without one.
void CAnnalexWnd::OnRestoreFinish(IXParam*) { RefreshData(); }
