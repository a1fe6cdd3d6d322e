#include "browsing/node_records.h"

#include "foundation/param_tree.h"

namespace {

/// What one of the item's getters gives; `fallback` when there is no item or the call fails.
template <class Value>
Value Ask(const ListItemPtr& item, HRESULT (ISuperListItem::*getter)(Value&), Value fallback = {}) {
  Value value = fallback;
  const bool answered = item && SUCCEEDED(CatchResult([&] { return (*item.*getter)(value); }));
  return answered ? value : fallback;
}

template <class Record>
Record ReadArgs(const ListItemPtr& item) {
  Record record;
  if (const auto data = Ask(item, &ISuperListItem::GetItemData)) {
    ReadRecordParam(data.get(), record);
  }
  return record;
}

bool IsFolder(const ListItemPtr& item, const wchar_t* identifier) {
  return ReadItemKind(item) == HisNodeType::kSpecial &&
         ReadSpecialNodeArgs(item).type == identifier;
}

}  // namespace

HisNodeType ReadItemKind(const ListItemPtr& item) {
  return HisNodeType(Ask(item, &ISuperListItem::GetType, int(HisNodeType::kNone)));
}

ListItemPtr ReadItemParent(const ListItemPtr& item) {
  return Ask(item, &ISuperListItem::GetParent);
}

CString ReadItemName(const ListItemPtr& item) { return Ask(item, &ISuperListItem::GetName); }

CString ReadItemTitle(const ListItemPtr& item) {
  const CString name = ReadItemName(item);
  return IsGroupKind(ReadItemKind(item)) ? CString(name.substr(0, name.rfind(L'('))) : name;
}

UserNodeArgs ReadUserNodeArgs(const ListItemPtr& item) { return ReadArgs<UserNodeArgs>(item); }

GroupNodeArgs ReadGroupNodeArgs(const ListItemPtr& item) { return ReadArgs<GroupNodeArgs>(item); }

DateNodeArgs ReadDateNodeArgs(const ListItemPtr& item) { return ReadArgs<DateNodeArgs>(item); }

SpecialNodeArgs ReadSpecialNodeArgs(const ListItemPtr& item) {
  return ReadArgs<SpecialNodeArgs>(item);
}

TimeRange ReadSpanOfItem(const ListItemPtr& item) {
  if (ReadItemKind(item) != HisNodeType::kDateGroup) return {};
  const DateNodeArgs group = ReadDateNodeArgs(item);
  return {group.startTime, group.stopTime};
}

TimeRange ReadTimeRangeItem(const ListItemPtr& item) {
  return ReadSpanOfItem(ReadItemParent(item));
}

bool IsSearchFolderItem(const ListItemPtr& item) { return IsFolder(item, kSearchFolder); }

bool IsSubscriberItem(const ListItemPtr& item) {
  return IsFolder(item, kSubscriberFolder) && ReadItemParent(item);
}

bool IsContainerFolderItem(const ListItemPtr& item) {
  return IsFolder(item, kSystemFolder) ||
         (IsFolder(item, kSubscriberFolder) && !ReadItemParent(item));
}
