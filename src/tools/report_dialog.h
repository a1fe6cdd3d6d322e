#pragma once

#include <optional>

#include <boost/shared_ptr.hpp>

#include "client/api/contact_views.h"
#include "client/api/ui_page.h"
#include "tools/date_range.h"

class ReportRun;

/// Reports the conversation with a contact of the trading site over a range of days, shows the
/// reference of an accepted report and stores a record of it. The dialog stays open for further
/// reports. UI thread.
class ReportMsgPage : public CUIEventImpl, public ISearchContacts, public IUIWin32MessageFilter {
 public:
  ReportMsgPage();

  /// Before `Run`: the contact to propose, and those to suggest while the user types.
  void SetContact(CString uid) { uid_ = std::move(uid); }
  void SetContactMap(ContactInfoMap contacts) { contacts_ = std::move(contacts); }

  /// Returns when the user closes the dialog, which cancels a check that is under way.
  void Run(const UIComponentPtr& parent);

  RECT GetContactPopupRect() override;
  const ContactInfoMap* GetContactMap() override { return &contacts_; }
  void OnSelectItem(const ContactSuggestion& item) override;

  /// A click on a reference turns it into an edit, from which it can be copied.
  bool PreTranslateMessage(const MSG& message) override;

 private:
  HRESULT OnComponentsCreated() override;
  bool OnEvent(const UIEvent& event) override;
  void OnInitDialog();
  void OnContactEditCommand(const CommandEvent& command);
  void OnRemindEditNotify(const CommandEvent& command);
  /// Puts the name into the edit; somebody unknown changes nothing.
  void ShowContact(CString uid);
  void OnOK();
  void OnCancel();

  void StartRun(const DateRange& range);
  void OnReportDone(const CString& reference, const CString& uid, const DateRange& range);
  /// When a refused run ends, or at a time-out.
  void OnReportFailed();
  /// Drops the run, and leaves the dialog ready for another.
  void ResetState(const CString& result, bool accepted);
  void ShowStatus(const CString& result, bool accepted);
  void SetProgress(unsigned percentage);
  void UpdateOkButton();
  void ShowResultEdit(bool show);
  /// A check is under way, and has been neither cancelled nor refused.
  bool IsRunning() const;

  DatePickers pickers_;
  UIComponentPtr contactBox_;
  UIComponentPtr contactEdit_;
  UIComponentPtr okButton_;
  UIComponentPtr cancelButton_;
  UIComponentPtr resultLabel_;
  UIComponentPtr resultEdit_;
  UIComponentPtr secondLabel_;
  UIComponentPtr progressBar_;

  CString uid_;
  ContactInfoMap contacts_;
  SearchContactsUtils searchBox_;
  /// Null while no check is under way, nor one that was cancelled or refused waits for its end.
  boost::shared_ptr<ReportRun> run_;
  /// The result label shows a reference.
  bool done_ = false;
};

inline CComPtr<ReportMsgPage> CreateReportMsgPage() { return MakeCom<ReportMsgPage>(); }
