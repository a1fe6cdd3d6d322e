#include "tools/backup_dialog.h"

#include "foundation/ui_helpers.h"

namespace {

// Everything that the chat tab shows, its notices too: what a backup leaves out is lost for good
// once the conversation is deleted.
constexpr wchar_t kChatCodes[] = L" IM OM ARM IBM OBM OTM ATOM BM";

// As the list would give them: a preset of several kinds begins with two blanks.
constexpr std::pair<BackupPreset, const wchar_t*> kPresetCodes[] = {
    {BackupPreset::kChat, L"  IM OM ARM IBM OBM OTM ATOM BM"},
    {BackupPreset::kMobile, L"MM"},
    {BackupPreset::kTribe, L"TM"},
    {BackupPreset::kMultiChat, L"TTM"},
    {BackupPreset::kOffline, L"  OM OBM"},
    {BackupPreset::kFiles, L"FM"},
    {BackupPreset::kSystem, L"  SM ACM"},
    {BackupPreset::kSubscriptions, L"SSM"},
    {BackupPreset::kGarbage, L"GM"},
    {BackupPreset::kNotices, L"SM"},
    {BackupPreset::kContactRequests, L"ACM"},
    {BackupPreset::kReports, L"RM"},
};

// How much shorter the dialog is without its list.
constexpr int kListAllowance = 110;

}  // namespace

const DateKindDialog::Description BackupMsgPage::kDescription = {
    .layout = L"MsgHistory\\BackupHisMsg.xml",
    .rootId = L"ID_BACKUPMSG_DLG",
    .startPickerId = L"ID_BAKCUPMSG_STARTTIME_DATETIMEPICKER",
    .stopPickerId = L"ID_BAKCUPMSG_STOPTIME_DATETIMEPICKER",
    .listId = L"ID_BACKUPMSG_MSGTYPE_LISTVIEW",
    .okId = L"ID_BACKUPMSG_OK_BUTTON",
    .cancelId = L"ID_BACKUPMSG_CANCEL_BUTTON",
    .headingKey = L"HistoryMananger.ID_BACKUPMSG_MSGTYPE_LISTVIEW_COLUMN2",
    .textColumnWidth = 300,
    .errorTitleKey = L"HistoryMananger.BackupDlg_Title",
    .chatCodes = kChatCodes,
};

BackupMsgPage::BackupMsgPage(std::vector<PluginKind> pluginKinds, BackupPreset preset)
    : DateKindDialog(kDescription, std::move(pluginKinds)), preset_(preset) {}

void BackupMsgPage::OnInitPage() {
  const CUICallHelper root(GetUIComponent());
  // The node's name is chosen by others; the file name proposed for it stays as it is.
  if (!title_.empty()) root.put_Caption(root.get_Caption() + L'-' + IsolatedForDisplay(title_));
  preset_ == BackupPreset::kNone ? FillKindList() : HideKindList();
}

void BackupMsgPage::HideKindList() {
  const auto child = [&](const wchar_t* id) {
    return CUICallHelper(OptionalChild(GetUIComponent(), id));
  };
  child(L"ID_BACKUPMSG_LINE").put_Visible(false);
  child(kDescription.listId).put_Visible(false);
  child(L"ID_BACKUPMSG_PRESET_LABEL").put_Visible(true);

  const CUICallHelper root(GetUIComponent());
  root.put_Height(root.get_Height() - kListAllowance);
  for (const CUICallHelper& button : {child(kDescription.okId), child(kDescription.cancelId)}) {
    button.put_Top(button.get_Top() - kListAllowance);
  }
}

CString BackupMsgPage::ReadCodes() {
  for (const auto& [preset, codes] : kPresetCodes) {
    if (preset == preset_) return codes;
  }
  return DateKindDialog::ReadCodes();
}
