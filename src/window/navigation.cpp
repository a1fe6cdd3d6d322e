// Following the user through the trees and the tabs.
#include "foundation/redraw_lock.h"
#include "foundation/sdk_access.h"
#include "window/annalex_wnd.h"

HRESULT CAnnalexWnd::OnItemChanged(const ItemChangedEvent& change) {
  if (!change.item) return E_UNEXPECTED;
  if (!change.BecameSelected()) return S_OK;

  return Guarded(windowLog, L"CAnnalexWnd::OnItemChanged", [&] {
    const HisNodeType kind = ReadItemKind(change.item);
    const bool hasChildren = !IsPartnerKind(kind) || kind == HisNodeType::kMobile;
    if (const TreeTabPtr tree = CurrentTreeTab(); tree && hasChildren) {
      ThrowIfFailed(tree->LoadListItem(change.item));
    }
    const std::vector pages = pages_;
    for (const ContentPagePtr& page : pages) ThrowIfFailed(page->OnItemChanged(change));
    for (const ContentPagePtr& page : pages) page->Report();
    RecordSelection(change.item);
    PublishSdkEvent(L"ims.history.treeitem.changed");
  });
}

void CAnnalexWnd::RecordSelection(const ListItemPtr& item) {
  // After a search the previous node stays the one that was shown before the results.
  if (currentNode_.kind != HisNodeType::kSpecial || currentNode_.folderId != kSearchFolder) {
    previousNode_ = currentNode_;
  }
  RecordNode(currentNode_, item, frontTree_);
  if (IsPartnerKind(currentNode_.kind)) PutIntoContactBox(ReadUserNodeArgs(item).dispName);
}

HRESULT CAnnalexWnd::OnTabSelChanged(const TabChangedEvent& change) {
  return Guarded(windowLog, L"CAnnalexWnd::OnTabSelChanged", [&] {
    if (change.tabControl == controls_.treeTabControl.get()) {
      for (int index : {kByGroupTab, kByDateTab}) {
        if (const TreeTabPtr tree = TreeTabAt(index)) ThrowIfFailed(tree->OnTabChanged(change));
      }
      // The tree comes to the front for a node that is selected in it next.
      if (selectionFollows_) return S_OK;
      const TreeTabPtr tree = CurrentTreeTab();
      const ListItemPtr item = tree ? tree->GetSelectedItem() : nullptr;
      if (!item) {
        SetSubscriberVisibilities(nullptr);
        return E_UNEXPECTED;
      }
      return ThrowIfFailed(tree->SelectNode(item));
    }
    if (change.tabControl == controls_.contentTabControl.get()) {
      const CRedrawLock lock(redrawHwnd_);
      for (const auto& tab : std::vector(contentTabs_)) ThrowIfFailed(tab->OnTabChanged(change));
    }
    return S_OK;
  });
}

HRESULT CAnnalexWnd::RefreshData() {
  if (!byGroupTab_ || !byDateTab_) return E_UNEXPECTED;
  return Guarded(windowLog, L"CAnnalexWnd::RefreshData", [&] {
    const CRedrawLock lock(redrawHwnd_);
    BuildTreeGroups();
    ThrowIfFailed(byGroupTab_->Refresh());
    userInfo_.reset();
    if (frontTree_ == kByGroupTab) {
      byDateTab_->MarkDirty();
    } else if (frontTree_ == kByDateTab) {
      ThrowIfFailed(byDateTab_->Refresh());
    }
    ThrowIfFailed(SetSubscriberVisibilities(nullptr));
    ReselectNode(currentNode_);
  });
}

HisNodeInfo CAnnalexWnd::RebuildTrees() {
  // The node shown, which a folder of the by-group tree may be while the by-date tree is in front
  // with nothing selected.
  const HisNodeInfo node = CurrentTreeTab() ? currentNode_ : HisNodeInfo();
  ThrowIfFailed(byGroupTab_->Refresh());
  userInfo_.reset();
  ThrowIfFailed(byDateTab_->Refresh());
  return node;
}

HRESULT CAnnalexWnd::OnRefreshBtn() {
  HideBackupTip();
  return RefreshData();
}

HRESULT CAnnalexWnd::OnReturnBtn() {
  ReselectNode(previousNode_);
  return S_OK;
}
