#pragma once

#include <vector>

#include "client/api/ui_page.h"
#include "tools/date_range.h"
#include "window/message_kinds.h"

/// What the advanced-search and the backup dialog share: two date pickers, a list of the kinds of
/// messages, and an OK that ends the dialog only when both hold a valid choice. UI thread.
class DateKindDialog : public CUIEventImpl {
 public:
  /// Runs the dialog; true when the user confirmed it.
  bool Run(const UIComponentPtr& parent);

  /// These two hold the choice once `Run` has answered true.
  const DateRange& GetRange() const { return range_; }
  const CString& GetCodes() const { return codes_; }

 protected:
  /// What tells one of the two dialogs from the other.
  struct Description {
    const wchar_t* layout;
    const wchar_t* rootId;
    const wchar_t* startPickerId;
    const wchar_t* stopPickerId;
    const wchar_t* listId;
    const wchar_t* okId;
    const wchar_t* cancelId;
    const wchar_t* headingKey;
    int textColumnWidth;
    /// The title of its message boxes.
    const wchar_t* errorTitleKey;
    /// What the row of chat messages stands for.
    const wchar_t* chatCodes;
  };

  DateKindDialog(const Description& description, std::vector<PluginKind> pluginKinds);

  HRESULT OnComponentsCreated() final;
  bool OnEvent(const UIEvent& event) override;

  /// Prepares the dialog's own controls, after the pickers are found. Failures throw.
  virtual void OnInitPage() = 0;
  /// The codes that OK delivers: those of the ticked rows, unless overridden.
  virtual CString ReadCodes();

  const DatePickers& Pickers() const { return pickers_; }
  /// Gives the list a row for each kind: the built-in ones, then those of the plug-ins.
  void FillKindList();

 private:
  void OnOK();

  const Description& description_;
  std::vector<PluginKind> pluginKinds_;
  DatePickers pickers_;
  /// What each row of the list adds to the codes.
  std::vector<CString> rowCodes_;
  DateRange range_;
  CString codes_;
};
