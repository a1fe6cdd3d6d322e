// Following the user through the trees and the tabs.
#include "foundation/redraw_lock.h"
#include "foundation/sdk_access.h"
#include "window/annalex_wnd.h"

HRESULT CAnnalexWnd::OnItemChanged(const ItemChangedEvent& change) {
  if (!change.item) return E_UNEXPECTED;
  const TreeTabPtr tree = CurrentTreeTab();
  if (!change.BecameSelected() || !tree) return S_OK;

  return Guarded(windowLog, L"CAnnalexWnd::OnItemChanged", [&] {
    tree->LoadListItem(change.item);
    const std::vector pages = pages_;
    for (const ContentPagePtr& page : pages) ThrowIfFailed(page->OnItemChanged(change));
    for (const ContentPagePtr& page : pages) page->Report();
    RecordSelection(change.item);
    PublishSdkEvent(L"ims.history.treeitem.changed");
  });
}

void CAnnalexWnd::RecordSelection(const ListItemPtr& item) {
  const HisNodeType kind = ReadItemKind(item);
  SetCurrentNode(DescribeNode(item, kind == HisNodeType::kSpecial ? kByGroupTab : frontTree_));
  if (IsPartnerKind(kind)) PutIntoContactBox(ReadUserNodeArgs(item).dispName);
}

void CAnnalexWnd::SetCurrentNode(const HisNodeInfo& node) {
  if (currentNode_.kind != HisNodeType::kNone && currentNode_.folderId != kSearchFolder) {
    previousNode_ = currentNode_;
  }
  currentNode_ = node;
  const int treeTab = node.kind == HisNodeType::kNone ? frontTree_ : node.treeTab;
  if (TreeTabAt(treeTab)) lastNodeOfTree_[treeTab] = node;
}

HRESULT CAnnalexWnd::OnTabSelChanged(const TabChangedEvent& change) {
  return Guarded(windowLog, L"CAnnalexWnd::OnTabSelChanged", [&] {
    if (change.tabControl == controls_.treeTabControl.get()) {
      for (int index : {kByGroupTab, kByDateTab}) {
        if (const TreeTabPtr tree = TreeTabAt(index)) ThrowIfFailed(tree->OnTabChanged(change));
      }
      if (!selectionFollows_) ShowFrontTreeSelection();
    } else if (change.tabControl == controls_.contentTabControl.get()) {
      const CRedrawLock lock(redrawHwnd_);
      for (const auto& tab : std::vector(contentTabs_)) ThrowIfFailed(tab->OnTabChanged(change));
    }
  });
}

void CAnnalexWnd::ShowFrontTreeSelection() {
  const TreeTabPtr tree = CurrentTreeTab();
  if (!tree) return;
  ListItemPtr item = tree->GetSelectedItem();
  const HisNodeInfo& last = lastNodeOfTree_[frontTree_];
  // A contact is selected again only while the history still lists him.
  const bool gone = last.kind == HisNodeType::kContact && GetUserDispName(last.uid).empty();
  if (!item && !gone) item = FindNode(*tree, last);
  if (item) {
    ThrowIfFailed(tree->SelectNode(item));
  } else {
    ClearSelection();
  }
}

void CAnnalexWnd::DeselectFrontTree() {
  if (const TreeTabPtr tree = CurrentTreeTab()) tree->MimicClickNode(tree->GetSelectedItem(), 0);
}

void CAnnalexWnd::ClearSelection() {
  DeselectFrontTree();
  SetCurrentNode({});
  ThrowIfFailed(SetSubscriberVisibilities(nullptr));
}

HRESULT CAnnalexWnd::RefreshData() {
  if (!byGroupTab_ || !byDateTab_) return E_UNEXPECTED;
  return Guarded(windowLog, L"CAnnalexWnd::RefreshData", [&] {
    const CRedrawLock lock(redrawHwnd_);
    BuildTreeGroups();
    // Also after a failure the pages must follow what is left of the tree.
    HRESULT result = byGroupTab_->Refresh();
    userInfo_.reset();
    if (frontTree_ != kByDateTab) {
      byDateTab_->MarkDirty();
    } else if (const HRESULT byDate = byDateTab_->Refresh(); FAILED(byDate)) {
      result = byDate;
    }
    const bool folderBehind =
        currentNode_.kind == HisNodeType::kSpecial && frontTree_ == kByDateTab;
    if (!folderBehind || ReselectNode(currentNode_) != S_OK) ShowFrontTreeSelection();
    ThrowIfFailed(result);
  });
}

HRESULT CAnnalexWnd::OnRefreshBtn() {
  HideBackupTip();
  return RefreshData();
}

HRESULT CAnnalexWnd::OnReturnBtn() {
  if (previousNode_.kind == HisNodeType::kNone || ReselectNode(previousNode_) == S_FALSE)
    ClearSelection();
  return S_OK;
}
