#include "browsing/tree_tab.h"
#include "client/api/contacts.h"

namespace {

/// Matches the nodes of one kind whose record has `value` in one field.
template <class Record, class Field, class Value>
auto FieldMatcher(HisNodeType kind, Record (*read)(const ListItemPtr&), Field Record::*field,
                  Value value) {
  return [=](const ListItemPtr& item) {
    return ReadItemKind(item) == kind && read(item).*field == value;
  };
}

}  // namespace

ListItemPtr ITreeTabItem::Find(const ListItemPtr& parent, const Matcher& matches) const {
  for (const ListItemPtr& child : GetChildren(parent)) {
    if (matches(child)) return child;
    if (ListItemPtr below = Find(child, matches)) return below;
  }
  return nullptr;
}

ListItemPtr ITreeTabItem::FindPartner(std::initializer_list<HisNodeType> kinds,
                                      const CString& uid) const {
  return Find(nullptr, [&](const ListItemPtr& item) {
    return std::ranges::count(kinds, ReadItemKind(item)) && ReadUserNodeArgs(item).uid == uid;
  });
}

ListItemPtr ITreeTabItem::FindItemByUid(const CString& uid) const {
  return FindPartner({HisNodeType::kContact, HisNodeType::kTribe, HisNodeType::kMultiChat}, uid);
}

ListItemPtr ITreeTabItem::FindMobileItem(const CString& uid) const {
  return uid.empty() ? FindGroupItem(kGroupMobile) : FindPartner({HisNodeType::kMobile}, uid);
}

ListItemPtr ITreeTabItem::FindTribeItem(const CString& uid) const {
  return FindPartner({HisNodeType::kTribe, HisNodeType::kMultiChat}, uid);
}

ListItemPtr ITreeTabItem::FindGroupItem(std::int64_t groupId) const {
  return Find(nullptr,
              FieldMatcher(HisNodeType::kGroup, ReadGroupNodeArgs, &GroupNodeArgs::id, groupId));
}

ListItemPtr ITreeTabItem::FindDateGroupItem(std::int64_t dateKind) const {
  return Find(nullptr, FieldMatcher(HisNodeType::kDateGroup, ReadDateNodeArgs, &DateNodeArgs::type,
                                    dateKind));
}

ListItemPtr ITreeTabItem::FindSpecialItem(const CString& identifier) const {
  return Find(nullptr, FieldMatcher(HisNodeType::kSpecial, ReadSpecialNodeArgs,
                                    &SpecialNodeArgs::type, identifier));
}

ListItemPtr ITreeTabItem::FindFolderOfType(const CString& msgType) const {
  return Find(nullptr, FieldMatcher(HisNodeType::kSpecial, ReadSpecialNodeArgs,
                                    &SpecialNodeArgs::msgType, msgType));
}

ListItemPtr ITreeTabItem::FindSubscriberItem(const CString& subscriberId) const {
  return Find(nullptr, [&](const ListItemPtr& item) {
    return IsSubscriberItem(item) && ReadSpecialNodeArgs(item).name == subscriberId;
  });
}

std::vector<ListItemPtr> ITreeTabItem::GroupsListing(const CString& uid,
                                                     std::initializer_list<HisNodeType> kinds) {
  std::vector<ListItemPtr> groups;
  for (auto& [group, members] : members_) {
    const bool lists = std::ranges::any_of(members.All(), [&](const Partner& partner) {
      return partner.uid == uid && (!kinds.size() || std::ranges::count(kinds, partner.kind));
    });
    if (lists) groups.push_back(group);
  }
  return groups;
}
