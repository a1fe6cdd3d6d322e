#include "browsing/by_group_tab.h"

#include <optional>

#include "browsing/node_data.h"
#include "foundation/mobile_number.h"
#include "foundation/services.h"
#include "foundation/texts.h"

namespace {

struct FixedGroup {
  std::int64_t id;
  const wchar_t* captionKey;
  GroupIconKind icon;
};

constexpr FixedGroup kFixedGroups[] = {
    {kGroupAll, L"HistoryMananger.GroupName_ShowByGroup_All", GroupIconKind::kAll},
    {kGroupStranger, L"HistoryMananger.GroupName_ShowByGroup_Stranger", GroupIconKind::kStranger},
    {kGroupBlack, L"HistoryMananger.GroupName_ShowByGroup_Black", GroupIconKind::kBlack},
    {kGroupMobile, L"HistoryMananger.GroupName_ShowByGroup_Mobile", GroupIconKind::kMobile},
    {kGroupTribe, L"HistoryMananger.GroupName_ShowByGroup_Tribe", GroupIconKind::kTribe},
    {kGroupQuittedTribe, L"HistoryMananger.GroupName_ShowByGroup_Tribe_Quitted",
     GroupIconKind::kTribe},
    {kGroupMultiChat, L"HistoryMananger.GroupName_ShowByGroup_MultiChat",
     GroupIconKind::kMultiChat},
};

HisNodeType MemberKindOf(std::int64_t groupId) {
  switch (groupId) {
    case kGroupMobile:
      return HisNodeType::kMobile;
    case kGroupTribe:
    case kGroupQuittedTribe:
      return HisNodeType::kTribe;
    case kGroupMultiChat:
      return HisNodeType::kMultiChat;
    default:
      return HisNodeType::kContact;
  }
}

/// Whether somebody whom the store lists for a group is shown there.
bool BelongsIn(std::int64_t groupId, const CString& uid) {
  switch (MemberKindOf(groupId)) {
    case HisNodeType::kMobile:
      return CheckSmsMobileNo(uid).empty();
    case HisNodeType::kTribe:
      return IMT_IsTribeEnable(uid) == (groupId == kGroupTribe);
    case HisNodeType::kContact:
      return !CheckMobileNoChars(uid).empty();
    default:
      return true;
  }
}

}  // namespace

CShowByGroupTabItem::CShowByGroupTabItem(IHisPublisher& publisher, const UIComponentPtr& tabControl,
                                         const UIComponentPtr& page, const CString& caption,
                                         int index)
    : ITreeTabItem(L"CShowByGroupTabItem", publisher, tabControl, page, caption, index) {}

HRESULT CShowByGroupTabItem::Init(UIComponentPtr listView, const TreeItemFactories& factories) {
  return Guard(L"Init", [&] {
    Attach(std::move(listView), factories);
    Refresh();
  });
}

HRESULT CShowByGroupTabItem::Refresh() {
  return Guard(L"Refresh", [&] {
    historyUsers_.clear();
    builtGroups_.clear();
    Clear();
    ThrowIfFailed(store_->PrepareLists());
    AddGroups();
    AddFolders();
    RefreshListView();
  });
}

HRESULT CShowByGroupTabItem::ExpandItemByUid(const CString& uid) {
  return Guard(L"ExpandItemByUid", [&] {
    for (const ListItemPtr& group : GroupsListing(uid)) CheckResult(LoadListItem(group));
  });
}

void CShowByGroupTabItem::AddGroups() {
  if (const ListItemPtr all = AddFixedGroup(nullptr, kGroupAll)) {
    std::size_t count = ConstructTree(all);
    count += ConstructTree(AddFixedGroup(all, kGroupStranger));
    // Blocked people are not counted among the contacts.
    ConstructTree(AddFixedGroup(all, kGroupBlack));
    AppendCount(all, count);
    all->Expand();
  }
  for (const std::int64_t id : {kGroupMobile, kGroupTribe, kGroupMultiChat}) {
    ConstructTree(AddFixedGroup(nullptr, id));
  }
}

std::size_t CShowByGroupTabItem::ConstructTree(const ListItemPtr& node) {
  if (!node) return 0;
  node->Collapse();
  // One group that cannot be read leaves the others, and the folders, in the tree.
  std::size_t count = 0;
  Guard(L"ConstructTree", [&] {
    const std::int64_t id = ReadGroupNodeArgs(node).id;
    if (MemberKindOf(id) == HisNodeType::kContact) count += AddSubGroups(node, id);
    // All has no members of its own, and counts those of Strangers too.
    if (id == kGroupAll) return;
    count += AddGroupMembers(node, id);
    if (id == kGroupTribe) count += ConstructTree(AddFixedGroup(node, kGroupQuittedTribe));
    AppendCount(node, count);
  });
  return count;
}

std::size_t CShowByGroupTabItem::AddSubGroups(const ListItemPtr& node, std::int64_t groupId) {
  CComPtr<IXParam> list;
  if (ThrowIfFailed(store_->GetGroupList(groupId, list)) != S_OK) return 0;
  std::vector<HisGroupInfo> groups;
  ThrowIfFailed(ReadHisGroupList(list.get(), groups));

  std::size_t count = 0;
  for (const HisGroupInfo& group : groups) {
    // A negative id is a fixed group's, which has a place of its own or none.
    if (group.m_llGID < 0 || !builtGroups_.insert(group.m_llGID).second) continue;
    count += ConstructTree(AddGroupItem(node, group));
  }
  return count;
}

std::size_t CShowByGroupTabItem::AddGroupMembers(const ListItemPtr& node, std::int64_t groupId) {
  const HisNodeType kind = MemberKindOf(groupId);
  const bool isContact = kind == HisNodeType::kContact;
  const CString types = isContact ? publisher_.GetTypeListA() : CString(OwnTypeOf(kind));
  CComPtr<IXParam> list;
  ThrowIfFailed(
      store_->GetUserList(types, groupId == kGroupQuittedTribe ? kGroupTribe : groupId, list));
  std::vector<HisUserEntry> entries;
  ThrowIfFailed(ReadHisUserList(list.get(), entries));

  std::vector<Partner> members;
  // Only the first that the store lists can have a node before the group is loaded: one that is
  // not shown leaves the group without a child until then.
  std::optional<bool> firstShown;
  for (const auto& [uid, name, portrait] : entries) {
    if (IsBlankId(uid)) continue;
    const bool shown = BelongsIn(groupId, uid);
    // The tribes are parted between their two groups before either looks at its first.
    if (kind == HisNodeType::kTribe && !shown) continue;
    if (!firstShown) firstShown = shown;
    if (shown) members.push_back({kind, uid, name, portrait});
    // What the Mobile group leaves out is a contact with whom there were text messages.
    const bool isMobile = kind == HisNodeType::kMobile;
    if (isMobile ? !shown : shown) {
      historyUsers_.push_back({uid, name, portrait, groupId, isContact || isMobile});
    }
  }
  return AddMembers(node, std::move(members), firstShown.value_or(false));
}

ListItemPtr CShowByGroupTabItem::AddFixedGroup(const ListItemPtr& parent, std::int64_t groupId) {
  const FixedGroup& group = *std::ranges::find(kFixedGroups, groupId, &FixedGroup::id);
  return Add(parent, CreateGroupNode(factories_.group, GetResourceString(group.captionKey), groupId,
                                     group.icon));
}

ListItemPtr CShowByGroupTabItem::AddGroupItem(const ListItemPtr& parent,
                                              const HisGroupInfo& entry) {
  // A group that the contact manager does not know goes last, under the store's name for it.
  CString name = entry.m_strGroupName;
  int position = -1;
  CComPtr<IContactGroup> group;
  if (SUCCEEDED(IMContactManager_GetGroup(entry.m_llGID, group))) {
    group->get_Name(name);
    position = CContactListViewHelper(GetListView()).FindGroupPosition(parent.get(), group.get());
  }

  const ListItemPtr node =
      CreateGroupNode(factories_.group, name, entry.m_llGID, GroupIconKind::kContactGroup);
  if (!node) return nullptr;
  CheckResult(node->SetNodeData(MakeCom<CM_LIST_NODE::_CMListGroupNodeData_T>().get()));
  if (position < 0) return Add(parent, node);
  CheckResult(Items().InsertItem(parent.get(), node.get(), position));
  return node;
}

void CShowByGroupTabItem::OnMemberCreated(const ListItemPtr& node) {
  if (ReadItemKind(node) != HisNodeType::kContact) return;
  CheckResult(node->SetNodeData(MakeCom<CM_LIST_NODE::_CMListUserNodeData_T>().get()));
}
