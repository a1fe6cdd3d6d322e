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

ListItemPtr ITreeTabItem::FindPartner(const ListItemPtr& parent,
                                      std::initializer_list<HisNodeType> kinds,
                                      const CString& uid) const {
  return Find(parent, [&](const ListItemPtr& item) {
    return std::ranges::count(kinds, ReadItemKind(item)) && ReadUserNodeArgs(item).uid == uid;
  });
}

ListItemPtr ITreeTabItem::FindItemBelow(const ListItemPtr& parent, const CString& uid) const {
  using enum HisNodeType;
  return FindPartner(parent, {kContact, kTribe, kMultiChat}, uid);
}

ListItemPtr ITreeTabItem::FindItemByUid(const CString& uid) const {
  return FindItemBelow(nullptr, uid);
}

ListItemPtr ITreeTabItem::FindMobileItem(const CString& uid) const {
  return uid.empty() ? FindGroupItem(kGroupMobile)
                     : FindPartner(nullptr, {HisNodeType::kMobile}, uid);
}

ListItemPtr ITreeTabItem::FindTribeItem(const CString& uid) const {
  return FindPartner(nullptr, {HisNodeType::kTribe, HisNodeType::kMultiChat}, uid);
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

std::vector<ListItemPtr> ITreeTabItem::GroupsListing(const CString& uid) const {
  std::vector<ListItemPtr> groups;
  for (const auto& [group, members] : members_) {
    if (std::ranges::count(members.partners, uid, &Partner::uid)) groups.push_back(group);
  }
  return groups;
}
