/*
 * Lets the user pick a contact and a range of days, has the client check the conversation and
 * shows how that ended. OnEvent hands the commands it knows to their handlers; OnOK validates the
 * input and StartRun creates the run, whose callbacks later bring progress and outcome back to the
 * dialog. Whether run_ is set, cancelled or refused decides what the buttons do, so run_ has to
 * change before the ShowStatus or UpdateOkButton call that displays its state.
 */
#include "tools/report_dialog.h"

#include <boost/make_shared.hpp>

#include "browsing/vocabulary.h"
#include "foundation/services.h"
#include "foundation/strings.h"
#include "foundation/texts.h"
#include "foundation/ui_helpers.h"
#include "tools/progress_window.h"
#include "tools/report_rules.h"
#include "tools/report_run.h"

namespace {

constexpr wchar_t kLayout[] = L"MsgHistory\\ReportHisMsg.xml";
constexpr wchar_t kRootId[] = L"ID_REPORTMSG_DLG";
constexpr wchar_t kContactEditId[] = L"ID_REPORTMSG_CONTACT_LIST_CONTACTTAB_SEARCH_CONTACT";
constexpr wchar_t kOkId[] = L"ID_REPORTMSG_OK_BUTTON";
constexpr wchar_t kCancelId[] = L"ID_REPORTMSG_CANCEL_BUTTON";
constexpr wchar_t kResultEditId[] = L"ID_REPORTMSG_REMIND_EDIT1";

constexpr wchar_t kCheckingKey[] = L"HistoryMananger.ID_REPORTMSG_REMIND_LABEL3";
constexpr wchar_t kCancelledKey[] = L"HistoryMananger.ID_REPORTMSG_REMIND_LABEL4";
constexpr wchar_t kNotAcceptedKey[] = L"HistoryMananger.ID_REPORTMSG_REMIND_LABEL5";
constexpr wchar_t kReferenceKey[] = L"HistoryMananger.ID_REPORTMSG_REMIND_LABEL6";
constexpr wchar_t kHowToCopyKey[] = L"HistoryMananger.ID_REPORTMSG_REMIND_LABEL7";

// Nothing for somebody unknown.
std::optional<CString> FindDisplayName(const CString& uid) {
  // A contact whose name is empty yields an empty string, not nothing: OnOK accepts such a
  // contact, while ShowContact ignores it.
  CComPtr<IContact> contact;
  CString name;
  if (FAILED(FindContact(uid, contact)) || FAILED(contact->get_DispName(name))) return {};
  return name;
}

void Complain(const wchar_t* textKey) {
  ShowMessage(GetActiveWindow(), textKey, L"HistoryMananger.ReportDlg_Title", MB_ICONERROR);
}

}  // namespace

ReportMsgPage::ReportMsgPage() : CUIEventImpl(kLayout, kRootId) {}

void ReportMsgPage::Run(const UIComponentPtr& parent) {
  CDialogHelper(parent, kLayout, kRootId).DoModal(this);
  // The run's callbacks hold a bare `this`. Once the run is dropped, its worker and timer find it
  // gone and call none of them.
  run_.reset();
  searchBox_.DestroyExtraWnds();
}

HRESULT ReportMsgPage::OnComponentsCreated() {
  return CatchResult([&] { OnInitDialog(); });
}

void ReportMsgPage::OnInitDialog() {
  const UIComponentPtr root = GetUIComponent();
  pickers_.Attach(root, L"ID_REPORTMSG_STARTTIME_DATETIMEPICKER",
                  L"ID_REPORTMSG_STOPTIME_DATETIMEPICKER");
  contactBox_ = RequireChild(root, L"ID_REPORTMSG_CONTACTSEARCH_WND");
  contactEdit_ = RequireChild(contactBox_, kContactEditId);
  okButton_ = RequireChild(root, kOkId);
  cancelButton_ = RequireChild(root, kCancelId);
  resultLabel_ = RequireChild(root, L"ID_REPORTMSG_REMIND_LABEL1");
  resultEdit_ = RequireChild(root, kResultEditId);
  secondLabel_ = RequireChild(root, L"ID_REPORTMSG_REMIND_LABEL2");
  progressBar_ = RequireChild(root, L"ID_REPORTMSG_PROGRESS");

  const std::int64_t now = GetServerTime();
  // Both ends come from the server's clock, which OnOK checks against too, so a wrong local clock
  // does not spoil the proposal.
  pickers_.SetStart(now - kProposedSpan);
  pickers_.SetStop(now);

  searchBox_.Init(contactEdit_.get(), this, L"", L"");
  searchBox_.SetNotFoundString(GetResourceString(L"searchcontact.nocontact_text"));
  ShowContact(uid_);
  // Still needed after ShowContact, which sets no caption for an unknown contact, so that no
  // change of the edit would update the button.
  UpdateOkButton();
}

bool ReportMsgPage::OnEvent(const UIEvent& event) {
  const auto* command = event.As<CommandEvent>();
  if (!command) return false;
  // Only the last branch clears this, so a command whose handler throws still counts as handled.
  bool handled = true;
  CatchResult([&] {
    if (command->id.EqualsNoCase(kOkId)) {
      OnOK();
    } else if (command->id.EqualsNoCase(kCancelId)) {
      OnCancel();
    } else if (command->id.EqualsNoCase(kContactEditId)) {
      OnContactEditCommand(*command);
    } else if (command->id.EqualsNoCase(kResultEditId)) {
      OnRemindEditNotify(*command);
    } else {
      handled = false;
    }
  });
  return handled;
}

RECT ReportMsgPage::GetContactPopupRect() {
  RECT box;
  if (FAILED(CUICallHelper(contactBox_).GetScreenRect(box))) {
    return {kPopupSideUnset, kPopupSideUnset, kPopupSideUnset, kPopupSideUnset};
  }
  // The popup hangs from the lower edge of the box and takes its width; how far down it reaches is
  // left open.
  return {box.left, box.bottom, box.right, kPopupSideUnset};
}

void ReportMsgPage::OnSelectItem(const ContactSuggestion& item) {
  SetFocus(CUICallHelper(GetUIComponent()).get_Hwnd());
  ShowContact(item.uid);
}

// Taken by value: OnInitDialog passes uid_ itself, which the edit's change overwrites while the
// caption is being set.
void ReportMsgPage::ShowContact(CString uid) {
  const CString name = FindDisplayName(uid).value_or(L"");
  if (name.empty()) return;
  // In this order, since the edit's change is taken for a short id that the user typed.
  searchBox_.SetCaption(name);
  uid_ = std::move(uid);
}

void ReportMsgPage::OnContactEditCommand(const CommandEvent& command) {
  if (command.code == CommandEvent::Code::kChange) {
    // An emptied edit leaves the bare site prefix here, but UpdateOkButton then disables the
    // button.
    uid_ = kTradeSite + CUICallHelper(contactEdit_).get_Caption();
    UpdateOkButton();
  }
  searchBox_.HandleEditCmd(command);
}

void ReportMsgPage::OnRemindEditNotify(const CommandEvent& command) {
  if (command.code == CommandEvent::Code::kSetFocus) ShowResultEdit(true);
  if (command.code == CommandEvent::Code::kKillFocus) ShowResultEdit(false);
}

void ReportMsgPage::OnOK() {
  // A typed id has the prefix by construction, so the first test matters for ids that came from
  // SetContact or a suggestion. The second rejects ids that belong to no known contact.
  if (!StartsWithNoCase(uid_, kTradeSite) || !FindDisplayName(uid_)) {
    return Complain(L"HistoryMananger.ID_REPORTMSG_ERROR1");
  }
  const DateRange range = pickers_.GetRange();
  switch (CheckReportDates(range, GetServerTime())) {
    case ReportDates::kImpossible:
      return Complain(L"HistoryMananger.ID_REPORTMSG_ERROR2");
    case ReportDates::kTooOld:
      return Complain(L"HistoryMananger.ID_REPORTMSG_ERROR3");
    case ReportDates::kValid:
      return StartRun(range);
  }
}

void ReportMsgPage::OnCancel() {
  // A run that was already cancelled or refused does not count as running, so a second press
  // closes the dialog without waiting for its end.
  if (!IsRunning()) {
    CDialogHelper::EndDialog(GetUIComponent().get(), IDCANCEL);
    return;
  }
  // An answer that has already come is still shown and kept when the run ends.
  const boost::shared_ptr<ReportRun> run = run_;
  run->Cancel([this] { run_.reset(); });
  // After Cancel, so that the buttons show the new state, and before StopWorker, which may block
  // for up to two seconds.
  ShowStatus(GetResourceString(kCancelledKey), false);
  run->StopWorker();
}

void ReportMsgPage::StartRun(const DateRange& range) {
  // The run keeps its own contact and days, whatever the user types meanwhile.
  const auto onEnd = [this, uid = uid_, range](const std::optional<CString>& reference) {
    CatchResult([&] { reference ? OnReportDone(*reference, uid, range) : OnReportFailed(); });
  };
  const auto onRefused = [this] {
    CatchResult([&] { ShowStatus(GetResourceString(kNotAcceptedKey), false); });
  };
  // This also drops a cancelled run that still waits for its timer, so its callbacks cannot
  // disturb the new one.
  run_ = boost::make_shared<ReportRun>([this](unsigned position) { SetProgress(position); }, onEnd,
                                       onRefused);
  // Not the end of the run before, which the bar shows until then.
  SetProgress(0);
  // Only after run_ is set, since that is what disables OK and gives the other button its caption
  // for a running check.
  ShowStatus(GetResourceString(kCheckingKey), false);
  // Without a worker there is no timer either, so nothing else would end the run and OK would stay
  // disabled. The local handler is called because the failure path destroys the run along with its
  // own copy.
  if (!run_->Start(uid_, range)) onEnd(std::nullopt);
}

void ReportMsgPage::OnReportDone(const CString& reference, const CString& uid,
                                 const DateRange& range) {
  // The arguments live inside the run that is dropped here; they stay valid because the timer's
  // call holds the run until the handler returns. The reference is shown first, so the user gets
  // it even when no record can be written.
  ResetState(Format(GetResourceString(kReferenceKey), reference), true);
  const std::optional<CString> name = FindDisplayName(uid);
  if (!name) return;
  AddRecordMessage(GetResourceString(L"HistoryMananger.ID_REPORTMSG_RECORD_TITLE"),
                   FormatReportRecord(reference, *name, range), GetServerTime(), kTypeReport, L"");
}

void ReportMsgPage::OnReportFailed() { ResetState(GetResourceString(kNotAcceptedKey), false); }

void ReportMsgPage::ResetState(const CString& result, bool accepted) {
  // Dropped first, or ShowStatus would still find a run and leave OK disabled.
  run_.reset();
  ShowStatus(result, accepted);
}

void ReportMsgPage::ShowStatus(const CString& result, bool accepted) {
  done_ = accepted;
  // Otherwise the bar stays where the run left it.
  if (accepted) SetProgress(kComplete);
  // The edit may still be open with the reference of an earlier report.
  ShowResultEdit(false);
  CUICallHelper(resultLabel_).put_Caption(result);
  CUICallHelper(secondLabel_).put_Caption(accepted ? GetResourceString(kHowToCopyKey) : CString());
  CUICallHelper(cancelButton_)
      .put_Caption(GetResourceString(IsRunning() ? L"HistoryMananger.ID_REPORTMSG_CANCEL_BUTTON2"
                                                 : L"HistoryMananger.ID_REPORTMSG_CANCEL_BUTTON1"));
  UpdateOkButton();
}

void ReportMsgPage::SetProgress(unsigned percentage) {
  SendCommand(progressBar_, UICommand::kProgressSetPos, {{L"Pos", percentage}});
}

bool ReportMsgPage::IsRunning() const { return run_ && !run_->IsCancelled() && !run_->IsRefused(); }

void ReportMsgPage::UpdateOkButton() {
  // A refused run keeps it disabled until the run has ended.
  const bool pending = run_ && !run_->IsCancelled();
  CUICallHelper(okButton_).put_Enable(!pending &&
                                      !CUICallHelper(contactEdit_).get_Caption().empty());
}

void ReportMsgPage::ShowResultEdit(bool show) {
  CUICallHelper(resultEdit_).put_Visible(show);
  CUICallHelper(resultLabel_).put_Visible(!show);
}

bool ReportMsgPage::PreTranslateMessage(const MSG& message) {
  const CUICallHelper label(resultLabel_);
  // Only a click on the label while it shows a reference is consumed; other messages go on to
  // their windows.
  if (message.message != InputMessage::kLeftButtonDown || !done_ ||
      message.hwnd != label.get_Hwnd()) {
    return false;
  }
  CatchResult([&] {
    // The edit is filled and shown before it takes the focus. When it loses the focus,
    // OnRemindEditNotify brings the label back. Selecting from 0 to -1 marks the whole text, ready
    // to copy.
    CUICallHelper(resultEdit_).put_Caption(label.get_Caption());
    ShowResultEdit(true);
    SendCommand(resultEdit_, UICommand::kEditSetFocus);
    SendCommand(resultEdit_, UICommand::kEditSetSel, {{L"StartChar", 0}, {L"EndChar", -1}});
  });
  return true;
}
