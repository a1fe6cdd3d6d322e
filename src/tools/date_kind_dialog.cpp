/*
 * Runs a modal dialog in which the user picks two days and ticks kinds of messages. Once the
 * components exist, the pickers are attached and the derived page prepares its own controls,
 * usually with FillKindList. OK reads codes and days into the members that the getters return, and
 * ends the dialog only if both pass the checks. The rows of the list and `rowCodes_` share their
 * indexes, which is how a tick finds its codes.
 */
#include "tools/date_kind_dialog.h"

#include "foundation/services.h"
#include "foundation/texts.h"
#include "foundation/ui_helpers.h"

namespace {

constexpr int kCheckColumn = 0;
constexpr int kTextColumn = 1;
constexpr int kCheckColumnWidth = 25;
constexpr int kChecked = -1;

struct KindRow {
  CString text;
  CString codes;
  bool checked = false;
};

std::vector<KindRow> BuiltInRows(const CString& chatCodes) {
  // When the setting is 1, the mobile and tribe rows start unticked. Rows without a third value
  // start unticked in either case.
  const bool usual = GetConfigInt(L"dbexportflag") != 1;
  const auto text = GetResourceString;
  return {
      {text(L"HistoryMananger.ID_ANNALEX_INSTANTMSG_MENUITEM"), chatCodes, true},
      {text(L"HistoryMananger.ID_ANNALEX_FILERECORD_MENUITEM"), L"FM", true},
      {text(L"HistoryMananger.ID_ANNALEX_MOBILE_MENUITEM"), L"MM", usual},
      {text(L"HistoryMananger.ID_ANNALEX_TRIBE_MENUITEM"), L"TM", usual},
      {text(L"HistoryMananger.ID_ANNALEX_MULTICHAT_MENUITEM"), L"TTM"},
      {text(L"HistoryMananger.ID_ANNALEX_SYSMSG_MENUITEM"), L" SM ACM SSM"},
      {text(L"HistoryMananger.ID_ANNALEX_GARBAGEMSG_MENUITEM"), L"GM"},
  };
}

void InsertColumn(const UIComponentPtr& list, int column, int width, const CString& heading) {
  SendCommand(list, UICommand::kListInsertColumn,
              {{L"Col", column}, {L"Fmt", 0}, {L"Width", width}, {L"ColumnHeading", heading}});
}

}  // namespace

// The description is kept by reference, so it must outlive the dialog, as a static constant does.
DateKindDialog::DateKindDialog(const Description& description, std::vector<PluginKind> pluginKinds)
    : CUIEventImpl(description.layout, description.rootId),
      description_(description),
      pluginKinds_(std::move(pluginKinds)) {}

bool DateKindDialog::Run(const UIComponentPtr& parent) {
  return CDialogHelper(parent, description_.layout, description_.rootId).DoModal(this) == IDOK;
}

HRESULT DateKindDialog::OnComponentsCreated() {
  return CatchResult([&] {
    // Attached before OnInitPage, because a derived page may use Pickers() there.
    pickers_.Attach(GetUIComponent(), description_.startPickerId, description_.stopPickerId);
    OnInitPage();
  });
}

bool DateKindDialog::OnEvent(const UIEvent& event) {
  const auto* command = event.As<CommandEvent>();
  if (!command) return false;
  if (command->id.EqualsNoCase(description_.okId)) {
    CatchResult([&] { OnOK(); });
  } else if (command->id.EqualsNoCase(description_.cancelId)) {
    CDialogHelper::EndDialog(GetUIComponent().get(), IDCANCEL);
  } else {
    return false;
  }
  return true;
}

void DateKindDialog::FillKindList() {
  const UIComponentPtr list = OptionalChild(GetUIComponent(), description_.listId);
  if (!list) return;
  InsertColumn(list, kCheckColumn, kCheckColumnWidth, L"");
  InsertColumn(list, kTextColumn, description_.textColumnWidth,
               GetResourceString(description_.headingKey));

  std::vector<KindRow> rows = BuiltInRows(description_.chatCodes);
  for (const PluginKind& kind : pluginKinds_) rows.push_back({kind.caption, kind.msgType});
  for (const KindRow& row : rows) {
    // Taken from `rowCodes_`, which grows by one at the end of each pass, so that the next index
    // equals the number of rows already added.
    const int index = int(rowCodes_.size());
    SendCommand(list, UICommand::kListInsertItem, {{L"Item", index}, {L"String", L""}});
    SendCommand(list, UICommand::kListSetCheck,
                {{L"Index", index}, {L"Check", row.checked ? kChecked : 0}});
    SendCommand(list, UICommand::kListSetItemText,
                {{L"Item", index}, {L"SubItem", kTextColumn}, {L"Text", row.text}});
    rowCodes_.push_back(row.codes);
  }
}

CString DateKindDialog::ReadCodes() {
  const UIComponentPtr list = RequireChild(GetUIComponent(), description_.listId);
  CString codes;
  for (int row = 0; row < std::ssize(rowCodes_); ++row) {
    if (AskComponent(list, UICommand::kListGetCheck, {{L"Index", row}}).GetInt(L"Result")) {
      // Ticking files and mobile gives " FM MM". The system row already begins with a blank, so
      // alone it gives "  SM ACM SSM" with two.
      codes += L' ' + rowCodes_[row];
    }
  }
  return codes;
}

// Stores the choice before checking it, so after a refused OK the members may hold an invalid one
// until the next attempt.
void DateKindDialog::OnOK() {
  codes_ = ReadCodes();
  range_ = pickers_.GetRange();
  // The same day in both pickers passes, as it runs from 00:00:00 to 23:59:59. A start on the 23rd
  // with a stop on the 22nd is refused.
  if (range_.start > range_.stop) {
    ShowMessage(GetActiveWindow(), L"HistoryMananger.Error_InputTime", description_.errorTitleKey,
                MB_ICONERROR);
  } else if (codes_.empty()) {
    ShowMessage(GetActiveWindow(), L"HistoryMananger.Error_SelectMsgType",
                description_.errorTitleKey, MB_ICONERROR);
  } else {
    CDialogHelper::EndDialog(GetUIComponent().get(), IDOK);
  }
}
