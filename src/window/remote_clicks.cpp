// Selecting a node on behalf of the client, the page or the window itself.
#include "foundation/mobile_number.h"
#include "foundation/ui_helpers.h"
#include "window/annalex_wnd.h"

namespace {

HisNodeInfo PartnerNode(HisNodeType kind, const CString& uid) {
  return {.kind = kind, .treeTab = kByGroupTab, .uid = uid};
}

}  // namespace

HRESULT CAnnalexWnd::BringToTop() {
  const UIComponentPtr root = GetUIComponent();
  if (!root) return S_OK;
  const HWND window = root->GetHwnd();
  if (IsIconic(window)) ShowWindow(window, ShowCommand::kRestore);
  root->Command(UICommand::kBringToTop, nullptr);
  FlashWindow(window);
  return S_OK;
}

HRESULT CAnnalexWnd::MimicClickSpecialGroupNode(BSTR nodeType) {
  return RemoteClick(pendingNodeClick_,
                     [this, id = CString(nodeType)] { MimicClickSpecialGroupNodeCmd(id); });
}

HRESULT CAnnalexWnd::MimicClickContactNode(BSTR uid, int ftype) {
  return RemoteClick(pendingContactClick_,
                     [this, id = CString(uid), ftype] { MimicClickContactNodeCmd(id, ftype); });
}

HRESULT CAnnalexWnd::MimicClickMobileNode(BSTR uid) {
  return RemoteClick(pendingNodeClick_, [this, id = CString(uid)] { MimicClickMobileNodeCmd(id); });
}

HRESULT CAnnalexWnd::MimicClickTribeNode(BSTR tribeid) {
  return RemoteClick(pendingNodeClick_,
                     [this, id = CString(tribeid)] { MimicClickTribeNodeCmd(id); });
}

HRESULT CAnnalexWnd::MimicClickPluginGroupNodeByMsgType(BSTR nodeType) {
  // The plug-ins add their groups during set-up, so a click that waits looks for its group then.
  return RemoteClick(pendingNodeClick_, [this, type = CString(nodeType)] {
    for (const PluginTreeGroup& group : PluginTreeGroups()) {
      if (group.msgType == type) MimicClickSpecialGroupNodeCmd(group.identifier);
    }
  });
}

HRESULT CAnnalexWnd::RemoteClick(Task& pending, Task click) {
  if (!built_) {
    pending = std::move(click);
    return S_OK;
  }
  // An older click whose page is not ready yet must not undo this one.
  pendingContactClick_.clear();
  pendingNodeClick_.clear();
  CatchResult(click);
  return S_OK;
}

void CAnnalexWnd::ReselectNode(HisNodeInfo node) {
  const bool inGroupTree = node.treeTab == kByGroupTab;
  const bool inDateTree = node.treeTab == kByDateTab;
  if (node.kind == kNoNodeYet) {
    if (byGroupTab_) byGroupTab_->MimicClickNode(byGroupTab_->GetSelectedItem(), 0);
    SetSubscriberVisibilities(nullptr);
    return;
  }
  switch (node.kind) {
    case HisNodeType::kGroup:
      MimicClickNormalGroupNodeCmd(node.groupId);
      return;
    case HisNodeType::kContact:
      if (node.uid.empty()) return;
      if (inGroupTree) MimicClickContactNodeCmd(node.uid, 0);
      if (inDateTree && !ReselectInPeriod(L"CAnnalexWnd::DateMimicClickContactNodeCmd", node)) {
        DateMimicClickContactNodeCmd(node.uid);
      }
      return;
    case HisNodeType::kSpecial:
      if (node.folderId.empty()) return;
      if (node.folderId == kSubscriberFolder && !node.uid.empty()) {
        node.treeTab = kByGroupTab;
        SelectInTree(L"CAnnalexWnd::MimicClickSpecialGroupNodeCmd", node);
      } else {
        MimicClickSpecialGroupNodeCmd(node.folderId);
      }
      return;
    case HisNodeType::kDateGroup:
      if (node.dateKind != -1) MimicClickDateGroupNodeCmd(node.dateKind);
      return;
    case HisNodeType::kMobile:
      if (!node.uid.empty()) MimicClickMobileNodeCmd(node.uid);
      return;
    case HisNodeType::kTribe:
    case HisNodeType::kMultiChat:
      if (node.uid.empty()) return;
      if (inGroupTree) MimicClickTribeNodeCmd(node.uid);
      if (inDateTree && !ReselectInPeriod(L"CAnnalexWnd::DateMimicClickTribeNodeCmd", node)) {
        DateMimicClickTribeNodeCmd(node.uid);
      }
      return;
    default:
      return;
  }
}

bool CAnnalexWnd::ReselectInPeriod(const wchar_t* operation, const HisNodeInfo& node) {
  return SelectInTree(operation, kByDateTab, [&](ITreeTabItem& tree) {
           return FindInPeriod(tree, node);
         }) == S_OK;
}

HRESULT CAnnalexWnd::MimicClickSpecialGroupNodeCmd(const CString& folderId) {
  return SelectInTree(
      L"CAnnalexWnd::MimicClickSpecialGroupNodeCmd",
      {.kind = HisNodeType::kSpecial, .treeTab = kByGroupTab, .folderId = folderId});
}

HRESULT CAnnalexWnd::MimicClickNormalGroupNodeCmd(std::int64_t groupId) {
  const int treeTab = frontTree_;
  if (!TreeTabAt(kByGroupTab)) return E_UNEXPECTED;
  if (!TreeTabAt(treeTab)) return S_OK;
  return SelectInTree(L"CAnnalexWnd::MimicClickNormalGroupNodeCmd", treeTab,
                      [&](ITreeTabItem& tree) { return tree.FindGroupItem(groupId); });
}

HRESULT CAnnalexWnd::MimicClickDateGroupNodeCmd(std::int64_t dateKind) {
  return SelectInTree(L"CAnnalexWnd::MimicClickDateGroupNodeCmd", kByDateTab,
                      [&](ITreeTabItem& tree) { return tree.FindDateGroupItem(dateKind); });
}

HRESULT CAnnalexWnd::DateMimicClickContactNodeCmd(const CString& uid) {
  HisNodeInfo node = PartnerNode(HisNodeType::kContact, uid);
  node.treeTab = kByDateTab;
  return SelectInTree(L"CAnnalexWnd::DateMimicClickContactNodeCmd", node);
}

HRESULT CAnnalexWnd::DateMimicClickTribeNodeCmd(const CString& tribeId) {
  HisNodeInfo node = PartnerNode(HisNodeType::kTribe, tribeId);
  node.treeTab = kByDateTab;
  return SelectInTree(L"CAnnalexWnd::DateMimicClickTribeNodeCmd", node);
}

HRESULT CAnnalexWnd::MimicClickContactNodeCmd(const CString& uid, int contentTab) {
  constexpr wchar_t kOperation[] = L"CAnnalexWnd::MimicClickContactNodeCmd";
  if (!byGroupTab_) return E_UNEXPECTED;
  HRESULT result = SelectInTree(kOperation, PartnerNode(HisNodeType::kContact, uid));
  if (contentTab == 0) return result;

  if (result == S_OK) {
    result =
        Guarded(windowLog, kOperation, [&] { return ThrowIfFailed(ShowContentTab(contentTab)); });
  }
  // The node could not be selected, or the window lacks the tab, such as a plug-in's that has gone.
  if (FAILED(result)) {
    ShowMessage(ownerHwnd_, L"HistoryMananger.Error_ReadFileRecord",
                L"HistoryMananger.HistoryMananger_Title", MB_ICONERROR);
    MimicClickSpecialGroupNodeCmd(kOfflineFolder);
  }
  return result;
}

HRESULT CAnnalexWnd::MimicClickMobileNodeCmd(const CString& uid) {
  constexpr wchar_t kOperation[] = L"CAnnalexWnd::MimicClickMobileNodeCmd";
  // Any node of an id that is no number is shown with the mobile tab, in case it is a contact's.
  bool partnerFound = false;
  const HRESULT result =
      SelectInTree(kOperation, kByGroupTab, [&](ITreeTabItem& tree) {
        const bool isNumber = CheckSmsMobileNo(uid).empty();
        const ListItemPtr node = FindNode(
            tree, PartnerNode(isNumber ? HisNodeType::kMobile : HisNodeType::kContact, uid));
        partnerFound = node && !isNumber;
        return node ? node : tree.FindGroupItem(kGroupMobile);
      });
  if (result != S_OK || !partnerFound) return result;
  return Guarded(windowLog, kOperation, [&] { return ThrowIfFailed(ShowContentTab(kMobileTab)); });
}

HRESULT CAnnalexWnd::MimicClickTribeNodeCmd(const CString& tribeId) {
  return SelectInTree(L"CAnnalexWnd::MimicClickTribeNodeCmd",
                      PartnerNode(HisNodeType::kTribe, tribeId));
}

HRESULT CAnnalexWnd::SelectInTree(const wchar_t* operation, const HisNodeInfo& node) {
  return SelectInTree(operation, node.treeTab,
                      [&](ITreeTabItem& tree) { return FindNode(tree, node); });
}

HRESULT CAnnalexWnd::SelectInTree(const wchar_t* operation, int treeTab,
                                  const boost::function<ListItemPtr(ITreeTabItem&)>& find) {
  const TreeTabPtr tree = TreeTabAt(treeTab);
  if (!tree) return E_UNEXPECTED;
  return Guarded(windowLog, operation, [&] {
    // The by-date tree is up to date only once it is in front.
    if (treeTab == kByDateTab) BringTreeToFront(treeTab);
    const ListItemPtr item = find(*tree);
    if (!item) return S_FALSE;
    if (ReadItemKind(item) != HisNodeType::kSpecial) {
      // The page's commands on a partner, such as its details, go to the front tree's node.
      BringTreeToFront(treeTab);
    } else if (frontTree_ != treeTab) {
      DeselectFrontTree();
    }
    ThrowIfFailed(tree->SelectNode(item));
    return S_OK;
  });
}

void CAnnalexWnd::DeselectFrontTree() {
  if (const TreeTabPtr tree = CurrentTreeTab()) tree->MimicClickNode(tree->GetSelectedItem(), 0);
}

void CAnnalexWnd::BringTreeToFront(int treeTab) {
  if (frontTree_ == treeTab) return;
  selectionFollows_ = true;
  const HRESULT result = SelectListItem(controls_.treeTabControl, treeTab);
  selectionFollows_ = false;
  ThrowIfFailed(result);
}

HRESULT CAnnalexWnd::ShowContentTab(int index) {
  int current = -1;
  GetListCurSel(controls_.contentTabControl, current);
  // Selecting the tab again would load its page again.
  return index == current ? S_OK : SelectListItem(controls_.contentTabControl, index);
}
