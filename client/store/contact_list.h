// The contacts, groups, tribes, multi-chats and emotions of a profile.
#pragma once

#include <map>
#include <set>
#include <string_view>

#include "client/store/profile.h"
#include "client/store/sql.h"

namespace client {

/// Each replaces an entry of the same id.
void Store(Connection& sql, const GroupEntry& group);
void Store(Connection& sql, const ContactEntry& contact);
void Store(Connection& sql, const TribeEntry& tribe);
void Store(Connection& sql, const MultiChatEntry& chat);
void Store(Connection& sql, const EmotionEntry& emotion);

/// Whatever a file holds, the groups form a tree under `kGroupAll`, and every file name is a plain
/// one. Text ids are keys in lower case.
struct ContactList {
  /// `lacking` names the tables that the file does not have, as a copy of a profile's database may
  /// lack some; each counts as empty.
  static ContactList Load(Connection& sql, const std::set<std::string_view>& lacking = {});

  /// Adds to a profile what it lacks. A group is the same when its name and its parent are.
  void MergeInto(Connection& sql) const;

  /// The groups directly under one, in their order.
  std::vector<const GroupEntry*> ChildrenOf(std::int64_t groupId) const;

  std::map<std::int64_t, GroupEntry> groups;
  std::map<CString, ContactEntry> contacts;
  std::map<CString, TribeEntry> tribes;
  std::map<CString, MultiChatEntry> multiChats;
  /// In the order of their arrival.
  std::vector<EmotionEntry> emotions;
};

/// The entry under `key`, or null.
template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace client
