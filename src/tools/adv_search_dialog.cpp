/*
 * Adds a keyword field to the date and kind dialog and ties the OK button to it. `OnInitPage`
 * looks up the two controls and fills in the proposals; after that, `OnEvent` passes each edit to
 * `OnKeywordChange`, which keeps `keyword_` in step with the field.
 */
#include "tools/adv_search_dialog.h"

#include "foundation/ui_helpers.h"
#include "platform/calendar.h"

namespace {
constexpr wchar_t kKeywordEditId[] = L"ID_ADVSEARCH_KEYWORD_EDIT";
}

const DateKindDialog::Description AdvSearchDialog::kDescription = {
    .layout = L"MsgHistory\\AdvSearchDialog.xml",
    .rootId = L"ID_ADVSEARCH_DLG",
    .startPickerId = L"ID_ADVSEARCH_STARTTIME_DATETIMEPICKER",
    .stopPickerId = L"ID_ADVSEARCH_STOPTIME_DATETIMEPICKER",
    .listId = L"ID_ADVSEARCH_MSGTYPE_LISTVIEW",
    .okId = L"ID_ADVSEARCH_OK_BUTTON",
    .cancelId = L"ID_ADVSEARCH_CANCEL_BUTTON",
    .headingKey = L"HistoryMananger.ID_ADVSEARCH_MSGTYPE_LISTVIEW_COLUMN2",
    .textColumnWidth = 312,
    .errorTitleKey = L"HistoryMananger.ID_ANNALEX_SEARCH_BUTTON",
    .chatCodes = L" IM OM ARM IBM OBM",
};

AdvSearchDialog::AdvSearchDialog(std::vector<PluginKind> pluginKinds)
    : DateKindDialog(kDescription, std::move(pluginKinds)) {}

void AdvSearchDialog::OnInitPage() {
  // Both controls must be found before `OnKeywordChange` runs, since it uses them.
  keywordEdit_ = RequireChild(GetUIComponent(), kKeywordEditId);
  okButton_ = RequireChild(GetUIComponent(), kDescription.okId);
  Pickers().SetStart(CTime::GetCurrentTime().GetTime() - kProposedSpan);

  CUICallHelper(keywordEdit_).put_Caption(keyword_);
  // Sets the button for the proposed keyword, without relying on an event from the line above.
  OnKeywordChange();
  SendCommand(keywordEdit_, UICommand::kEditSetFocus);
  // From 0 to -1 selects the whole text, so typing replaces the proposal.
  SendCommand(keywordEdit_, UICommand::kEditSetSel, {{L"StartChar", 0}, {L"EndChar", -1}});
  FillKindList();
}

bool AdvSearchDialog::OnEvent(const UIEvent& event) {
  const auto* command = event.As<CommandEvent>();
  // Everything but commands of the keyword field goes to the base class.
  if (!command || !command->id.EqualsNoCase(kKeywordEditId)) return DateKindDialog::OnEvent(event);
  using enum CommandEvent::Code;
  if (command->code == kChange || command->code == kKillFocus) OnKeywordChange();
  return true;
}

void AdvSearchDialog::OnKeywordChange() {
  keyword_ = CUICallHelper(keywordEdit_).get_Caption();
  CUICallHelper(okButton_).put_Enable(!keyword_.empty());
}
