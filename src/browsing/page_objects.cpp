#include "browsing/page_objects.h"

#include "foundation/errors.h"

HRESULT IInitBrowserPage::OnNotify(const NotifyEvent& event) {
  if (ran_ || event.id != browserId_ || event.code != NotifyEvent::Code::kBrowserReady) return S_OK;
  return CatchResult([&] {
    if (pendingCall_) pendingCall_();
    ran_ = true;
    // The call may hold the window, which holds this page.
    pendingCall_.clear();
  });
}

bool CHostPage::OnEvent(const UIEvent& event) {
  const auto* command = event.As<CommandEvent>();
  if (!command) return false;
  const bool ok = command->id.EqualsNoCase(L"ID_BACKUPMSG_OK_BUTTON");
  if (!ok && !command->id.EqualsNoCase(L"ID_BACKUPMSG_CANCEL_BUTTON")) return false;
  CDialogHelper::EndDialog(GetUIComponent().get(), ok ? IDOK : IDCANCEL);
  return true;
}
