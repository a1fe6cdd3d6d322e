// What a tree node carries, and how it is read back. The readers never throw: a null item, or one
// without that record, gives the defaults.
#pragma once

#include "browsing/vocabulary.h"
#include "client/api/list_item.h"

struct GroupNodeArgs {
  CString msg;
  /// `kGroupAll` for the root of either tree.
  std::int64_t id = 0;

  static void Fields(auto& self, auto&& field) {
    field(L"msg", self.msg);
    field(L"id", self.id);
  }
};

/// A contact, a mobile number, a tribe or a multi-chat.
struct UserNodeArgs {
  CString msg;
  CString uid;
  CString dispName;
  CString portrait;

  static void Fields(auto& self, auto&& field) {
    field(L"msg", self.msg);
    field(L"uid", self.uid);
    field(L"dispName", self.dispName);
    field(L"portrait", self.portrait);
  }
};

struct DateNodeArgs {
  CString msg;
  /// The date kind: 1 for today, up to 12 for more than a year ago.
  std::int64_t type = 0;
  std::int64_t startTime = 0;
  std::int64_t stopTime = 0;

  static void Fields(auto& self, auto&& field) {
    field(L"msg", self.msg);
    field(L"type", self.type);
    field(L"startTime", self.startTime);
    field(L"stopTime", self.stopTime);
  }
};

struct SpecialNodeArgs {
  CString msg;
  /// The folder's identifier.
  CString type;
  /// The caption; for a subscriber, its id.
  CString name;
  CString msgType;

  static void Fields(auto& self, auto&& field) {
    field(L"msg", self.msg);
    field(L"type", self.type);
    field(L"name", self.name);
    field(L"msgType", self.msgType);
  }
};

/// Includes both ends; 0 to 0 is the whole history.
struct TimeRange {
  std::int64_t startTime = 0;
  std::int64_t stopTime = 0;

  bool operator==(const TimeRange&) const = default;
};

HisNodeType ReadItemKind(const ListItemPtr& item);
ListItemPtr ReadItemParent(const ListItemPtr& item);
/// The id of a partner; the caption of any other node.
CString ReadItemName(const ListItemPtr& item);
/// The name, without the count that ends the caption of a group or a date group.
CString ReadItemTitle(const ListItemPtr& item);

UserNodeArgs ReadUserNodeArgs(const ListItemPtr& item);
GroupNodeArgs ReadGroupNodeArgs(const ListItemPtr& item);
DateNodeArgs ReadDateNodeArgs(const ListItemPtr& item);
SpecialNodeArgs ReadSpecialNodeArgs(const ListItemPtr& item);

/// The span of a date group; the whole history for any other node.
TimeRange ReadSpanOfItem(const ListItemPtr& item);
/// The span of the date group that holds `item`; the whole history anywhere else.
TimeRange ReadTimeRangeItem(const ListItemPtr& item);

bool IsSearchFolderItem(const ListItemPtr& item);
/// One subscriber, as against the folder that holds them all.
bool IsSubscriberItem(const ListItemPtr& item);
/// The System folder or the subscriber folder, which hold folders instead of messages.
bool IsContainerFolderItem(const ListItemPtr& item);
