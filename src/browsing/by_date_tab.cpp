/*
 * Builds a tree of partners grouped by how long ago there were messages with them. `DateGroupsAt`
 * cuts time into ranges, and for each range the store is asked for three lists of ids: contacts,
 * tribes and multi-chats. A group gets its count and its first partner at once, while the full
 * lists are handed over as a loader. `Refresh` rebuilds everything, and the tab calls it on being
 * shown while `dirty_` is set. The methods that expand an item work on the groups already built.
 */
#include "browsing/by_date_tab.h"

#include <algorithm>
#include <optional>

#include "browsing/store_lists.h"
#include "foundation/mobile_number.h"
#include "foundation/services.h"
#include "foundation/texts.h"
#include "platform/calendar.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

struct Period {
  const wchar_t* captionKey;
  /// How long before today it begins.
  int days;
};

constexpr Period kPeriods[] = {
    {L"HistoryMananger.GroupName_ShowByDate_Today", 0},
    {L"HistoryMananger.GroupName_ShowByDate_Yesterday", 1},
    {L"HistoryMananger.GroupName_ShowByDate_TheDayBeforeYesterday", 2},
    {L"HistoryMananger.GroupName_ShowByDate_AWeek", 7},
    {L"HistoryMananger.GroupName_ShowByDate_TwoWeek", 14},
    {L"HistoryMananger.GroupName_ShowByDate_ThreeWeed", 21},
    {L"HistoryMananger.GroupName_ShowByDate_AMonth", 30},
    {L"HistoryMananger.GroupName_ShowByDate_TwoMonth", 60},
    {L"HistoryMananger.GroupName_ShowByDate_ThreeMonth", 90},
    {L"HistoryMananger.GroupName_ShowByDate_SixMonth", 180},
    {L"HistoryMananger.GroupName_ShowByDate_AYear", 365},
};

constexpr wchar_t kContactTypes[] = L" IM ARM OM MM FM IBM OBM OTM ATOM BM";

/// One code, preceded by one blank as the lists of codes are.
CString TypeListOf(HisNodeType kind) { return CString(L" ") + OwnTypeOf(kind); }

using IdLists = std::vector<std::pair<HisNodeType, CComPtr<IXParam>>>;

// A contact listed under an id for which `CheckSmsMobileNo` answers empty becomes a mobile number;
// tribes and multi-chats keep their kind.
Partner ListedPartner(HisNodeType kind, CString uid) {
  const bool isMobile = kind == HisNodeType::kContact && CheckSmsMobileNo(uid).empty();
  return {isMobile ? HisNodeType::kMobile : kind, std::move(uid)};
}

/// How many ids a list holds, blank ones included, and the first of them that is not blank. The
/// list's properties tell both without reading its tree; a list whose properties do not is read.
std::pair<std::size_t, std::optional<CString>> CountAndFirst(IXParam* list) {
  if (!list) ThrowIfFailed(E_POINTER);
  const VARIANT countProperty = list->GetProperty(L"Count");
  // -1 when the list does not tell.
  const int count = countProperty.IsEmpty() ? -1 : countProperty.ToInt().value_or(-1);
  const std::optional<CString> first = list->GetProperty(L"First").ToString();
  if (count == 0) return {0, std::nullopt};
  // A blank `First` says nothing of the ids behind it, so the list is read after all: with the ids
  // blank, b and c the answer is 3 and b.
  if (count > 0 && first && !IsBlankId(*first)) return {std::size_t(count), first};
  std::vector<CString> ids;
  ThrowIfFailed(ReadItemList(list, ids));
  const auto shown = std::ranges::find_if_not(ids, IsBlankId);
  if (shown == ids.end()) return {ids.size(), std::nullopt};
  return {ids.size(), *shown};
}

std::vector<Partner> ReadPartners(const IdLists& lists) {
  std::vector<Partner> partners;
  for (const auto& [kind, list] : lists) {
    for (CString& uid : ReadIds(list.get()))
      partners.push_back(ListedPartner(kind, std::move(uid)));
  }
  return partners;
}

}  // namespace

std::vector<DateGroup> DateGroupsAt(std::int64_t now) {
  const CTime moment(now);
  const std::int64_t today =
      CTime(moment.GetYear(), moment.GetMonth(), moment.GetDay(), 0, 0, 0).GetTime();

  std::vector<DateGroup> groups;
  std::int64_t end = today + kSecondsPerDay;
  for (const Period& period : kPeriods) {
    // Both ends belong to a range, hence `end - 1`. With T as today's midnight, today is T to T +
    // 86399 and yesterday T - 86400 to T - 1. The 7-day period starts where the 2-day one left
    // off, so it covers the days 3 to 7 before today.
    const std::int64_t start = today - period.days * kSecondsPerDay;
    groups.push_back({period.captionKey, {start, end - 1}});
    end = start;
  }
  // Takes what is left, from time 0 to the second before the 365 days begin.
  groups.push_back({L"HistoryMananger.GroupName_ShowByDate_BeforeAYear", {0, end - 1}});
  return groups;
}

CShowByDateTabItem::CShowByDateTabItem(IHisPublisher& publisher, const UIComponentPtr& tabControl,
                                       const UIComponentPtr& page, const CString& caption,
                                       int index)
    : ITreeTabItem(L"CShowByDateTabItem", publisher, tabControl, page, caption, index) {}

HRESULT CShowByDateTabItem::Init(UIComponentPtr listView, const TreeItemFactories& factories) {
  return Guard(L"Init", [&] { Attach(std::move(listView), factories); });
}

HRESULT CShowByDateTabItem::OnTabChanged(const TabChangedEvent& event) {
  if (event.index != index_) return S_OK;
  ITreeTabItem::OnTabChanged(event);
  // `dirty_` starts out true, so the first showing builds the tree; later ones do so only after
  // `MarkDirty`.
  if (dirty_) Refresh();
  dirty_ = false;
  return S_OK;
}

HRESULT CShowByDateTabItem::Refresh() {
  return Guard(L"Refresh", [&] {
    Clear();
    // The groups built before a failure stay, each with its count, and are shown.
    const HRESULT result = Guard(L"ConstructDateNodes", [&] { ConstructDateNodes(); });
    RefreshListView();
    return result;
  });
}

void CShowByDateTabItem::ConstructDateNodes() {
  const CString caption = GetResourceString(L"HistoryMananger.GroupName_ShowByDate_All");
  const ListItemPtr root = Add(
      nullptr, CreateGroupNode(factories_.group, caption, kGroupAll, GroupIconKind::kAllByDate));
  if (!root) return;
  // The client's items start closed; the root shows its groups from the start.
  root->Expand();
  int dateKind = 0;
  for (const DateGroup& group : DateGroupsAt(GetServerTime())) {
    ConstructADateNode(root, ++dateKind, group);
  }
}

void CShowByDateTabItem::ConstructADateNode(const ListItemPtr& root, int dateKind,
                                            const DateGroup& group) {
  // The node is filled while still outside the tree. A failing query in `AddDateContact` throws
  // past the last line, so this group is never added and the later ones are not built.
  const ListItemPtr node = CreateDateGroupNode(
      factories_.group, GetResourceString(group.captionKey), dateKind, group.range);
  if (!node) return;
  // A group goes into the tree only once its count is known.
  AppendCount(node, AddDateContact(node, group.range));
  Add(root, node)->Collapse();
}

std::size_t CShowByDateTabItem::AddDateContact(const ListItemPtr& node, TimeRange range) {
  using enum HisNodeType;
  IdLists lists;
  std::optional<Partner> first;
  std::size_t count = 0;
  for (const HisNodeType kind : {kContact, kTribe, kMultiChat}) {
    CComPtr<IXParam> list;
    // Contacts are asked for by the whole list of contact codes, tribes and multi-chats by the one
    // code of their own.
    ThrowIfFailed(store_->GetIdListInRange(kind == kContact ? kContactTypes : TypeListOf(kind),
                                           range.startTime, range.stopTime, list));
    auto [size, firstOfList] = CountAndFirst(list.get());
    // Contacts are queried first, so a tribe or multi-chat comes first only when the lists before
    // it have no id that is not blank.
    if (firstOfList && !first) first = ListedPartner(kind, std::move(*firstOfList));
    count += size;
    // Kept for the loader below, whose copy of `lists` holds references to them after this method
    // has returned.
    lists.emplace_back(kind, list);
  }
  // Most groups are never opened, and a long history has nearly everybody in each of them.
  if (first) AddMembers(node, *first, [lists] { return ReadPartners(lists); });
  return count;
}

HRESULT CShowByDateTabItem::ExpandItemByUid(const CString& uid) {
  return Guard(L"ExpandItemByUid", [&] {
    using enum HisNodeType;
    const std::initializer_list<HisNodeType> sorts[] = {
        {kContact, kMobile}, {kTribe}, {kMultiChat}};
    // The order of `sorts` decides: a match as a contact or number ends the search before tribes
    // are looked at.
    for (const auto& kinds : sorts) {
      const std::vector<ListItemPtr> groups = GroupsListing(uid, kinds);
      if (groups.empty()) continue;
      // Captions are compared as text, so the group picked need not be the most recent one.
      const ListItemPtr group = std::ranges::min(groups, {}, ReadItemName);
      ExpandItemByGid(ReadItemName(group));
      RefreshListView();
      return;
    }
  });
}

HRESULT CShowByDateTabItem::ExpandItemByGid(const CString& caption) {
  return Guard(L"ExpandItemByGid", [&] {
    const ListItemPtr group = FindItemByGid(caption);
    if (!group) return S_FALSE;
    // The members are loaded first, so that the group has them when it opens.
    CheckResult(LoadListItem(group));
    CheckResult(group->Expand());
    return S_OK;
  });
}

ListItemPtr CShowByDateTabItem::FindItemByGid(const CString& caption) const {
  return Find(nullptr, [&](const ListItemPtr& item) {
    // The kind is tested too, since a partner may bear the same name as a group's caption.
    return ReadItemKind(item) == HisNodeType::kDateGroup && ReadItemName(item) == caption;
  });
}
