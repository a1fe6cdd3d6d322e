// The report command.
#include "tools/report_dialog.h"
#include "window/annalex_wnd.h"

// Runs the report dialog with the contact map, and presets a contact only if the current node is
// one in the by-group tab.
HRESULT CAnnalexWnd::OnReportButton() {
  return Guarded(windowLog, L"CAnnalexWnd::OnReportButton", [&] {
    HideBackupTip();
    const auto dialog = CreateReportMsgPage();
    if (currentNode_.kind == HisNodeType::kContact && currentNode_.treeTab == kByGroupTab) {
      dialog->SetContact(currentNode_.uid);
    }
    dialog->SetContactMap(BuildContactInfoMap());
    dialog->Run(GetUIComponent());
  });
}
