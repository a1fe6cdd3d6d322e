#include "browsing/start_page.h"

#include "browsing/row_deletion.h"
#include "browsing/tree_tab.h"
#include "foundation/services.h"
#include "foundation/ui_helpers.h"
#include "platform/windows.h"

namespace {

enum CheckState { kUnchecked = 0, kChecked = 1, kMixed = 2 };

bool IsForStartPage(const ListItemPtr& item) {
  return IsGroupKind(ReadItemKind(item)) || IsContainerFolderItem(item);
}

/// Whether the node can have partners among its children.
bool ListsPartners(const ListItemPtr& item) {
  return IsGroupKind(ReadItemKind(item)) && ReadGroupNodeArgs(item).id != kGroupAll;
}

void Trace(const wchar_t* operation) { LogPrintf(initPageLog, LogLevel::kTrace, operation); }

}  // namespace

CInitContentPage::CInitContentPage(IHisPublisher& publisher, UIComponentPtr listView,
                                   UIComponentPtr selectAllBox, UIComponentPtr deleteButton)
    : CPlainPage(publisher),
      listView_(std::move(listView)),
      selectAllBox_(std::move(selectAllBox)),
      deleteButton_(std::move(deleteButton)),
      list_(listView_) {}

HRESULT CInitContentPage::OnItemChanged(const ItemChangedEvent& event) {
  return Guarded(initPageLog, L"CInitContentPage::OnItemChanged", [&] {
    const ListItemPtr& item = event.item;
    if (!item) ThrowIfFailed(E_UNEXPECTED);
    if (!event.BecameSelected()) return S_FALSE;
    if (!IsForStartPage(item)) return S_OK;

    // The rows go first, so that none is ever taken for a child of another node.
    ConstructTopGroupLV({});
    currentItem_ = item;
    CheckResult(publisher_.SetSubscriberVisibilities(item));
    ITreeTabItem& tree = TreeOf(item);
    CheckResult(tree.LoadListItem(item));
    const std::vector<ListItemPtr> children = tree.GetChildren(item);
    ListsPartners(item) ? ConstructNormalGroupLV(children) : ConstructTopGroupLV(children);
    return S_OK;
  });
}

void CInitContentPage::ConstructNormalGroupLV(const std::vector<ListItemPtr>& children) {
  Trace(L"CInitContentPage::ConstructNormalGroupLV");
  list_.Show(children, /*withDetails=*/true);
}

void CInitContentPage::ConstructTopGroupLV(const std::vector<ListItemPtr>& children) {
  list_.Show(children, /*withDetails=*/false);
}

HRESULT CInitContentPage::SetVisibility(const ListItemPtr& item) {
  return Guarded(initPageLog, L"CInitContentPage::SetVisibility", [&] {
    const bool visible = IsForStartPage(item);
    for (const UIComponentPtr& control : {listView_, selectAllBox_, deleteButton_}) {
      CheckResult(CUICallHelper(control).put_Visible(visible));
    }
    if (!visible) return;
    publisher_.SetCurrentPage(this);
    UpdatePageUI();
    ShowCheckState();
  });
}

HRESULT CInitContentPage::Report() {
  Trace(CUICallHelper(listView_).get_Visible() ? L"InitPage的显示为YES" : L"InitPage的显示为NO");
  return S_OK;
}

HRESULT CInitContentPage::OnNotify(const NotifyEvent& event) {
  if (list_.IsChanging()) return S_OK;
  Trace(L"CInitContentPage::OnNotify");
  return Guarded(initPageLog, L"CInitContentPage::OnNotify", [&] {
    if (event.code == NotifyEvent::Code::kListItemChanged) ShowCheckState();
    if (event.code != NotifyEvent::Code::kListItemActivate) return;
    const ListItemPtr item = list_.ItemAt(event.row);
    CheckResult(TreeOf(item).SelectNode(item));
  });
}

HRESULT CInitContentPage::OnSelAllCheckBox() {
  Trace(L"CInitContentPage::OnSelAllCheckBox");
  return Guarded(initPageLog, L"CInitContentPage::OnSelAllCheckBox", [&] {
    list_.CheckAll(GetCompIntProperty(selectAllBox_, kUnchecked, L"Check") == kChecked);
    ShowCheckState();
  });
}

HRESULT CInitContentPage::OnDelLabelCommand() {
  return Guarded(initPageLog, L"CInitContentPage::OnDelLabelCommand", [&] {
    if (list_.RowCount() == 0) return S_FALSE;
    const auto tell = [&](const wchar_t* textKey, unsigned flags) {
      return ShowMessage(publisher_.GetOwnerWindow(), textKey, L"HistoryMananger.Delete_Title",
                         flags);
    };
    const std::vector<ListItemPtr> rows = list_.CheckedItems();
    if (rows.empty()) {
      tell(L"HistoryMananger.Error_DeleteEmpty", MB_OK | MB_ICONERROR);
      return S_FALSE;
    }

    const wchar_t* question = IsByDate(rows.front()) ? L"HistoryMananger.Remind_DeleteByDate"
                                                     : L"HistoryMananger.Remind_DeleteByGroup";
    if (tell(question, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return S_FALSE;
    // The delete button is disabled once nothing is ticked; the focus it had stays on the rows
    // instead of passing on to the first control of the window.
    SetFocus(CUICallHelper(listView_).get_Hwnd());
    return RowDeletion(TreeOf(rows.front()), currentItem_, rows)
        .Run(GetService<IMsgStoreTaskService>());
  });
}

bool CInitContentPage::IsByDate(const ListItemPtr& item) const {
  return ReadItemKind(item) == HisNodeType::kDateGroup ||
         ReadItemKind(currentItem_) == HisNodeType::kDateGroup;
}

ITreeTabItem& CInitContentPage::TreeOf(const ListItemPtr& item) const {
  ITreeTabItem* tab = publisher_.GetTreeTab(IsByDate(item) ? kByDateTab : kByGroupTab);
  if (!tab) ThrowIfFailed(E_POINTER);
  return *tab;
}

void CInitContentPage::ShowCheckState() {
  const int checked = int(list_.CheckedItems().size());
  const int state = checked == 0 ? kUnchecked : checked == list_.RowCount() ? kChecked : kMixed;
  CUICallHelper(selectAllBox_).SetProperty(L"Check", state);
  CUICallHelper(deleteButton_).put_Enable(checked > 0);
}
