/*
 * Reads the contact tables of a database into a `ContactList`, and adds such a list to another
 * profile's database. Loading also mends what it reads: file names that hold a path are blanked,
 * and groups that do not lead to the top are moved there, which the recursion in merging relies
 * on. Merging first loads what the target has, then places the groups from the top down, because
 * that yields the map from the list's group ids to the target's that the contacts need. No
 * transaction is begun or committed here, so whether a merge takes effect as a whole rests with
 * the caller.
 */
#include "client/store/contact_list.h"

#include <algorithm>

namespace client {
namespace {

using Groups = std::map<std::int64_t, GroupEntry>;

// Bounds the walk up the parents, which would not end where groups form a ring.
constexpr int kDeepestGroup = 32;

// "a.png" stays, while "x/a.png", "..\a.png" and ".a" become empty. Both separators are refused,
// whichever the platform uses. An empty name stays empty.
CString PlainFileName(const CString& name) {
  const bool plain = name.find_first_of(L"/\\") == name.npos && !name.starts_with(L'.');
  return plain ? name : CString();
}

// A group whose parents do not lead to the top moves there, so that its members can be reached.
void MendParents(Groups& groups) {
  // The `at` in the second pass needs this one to be complete: afterwards each parent is either
  // the top or a group in the map. A group already at the top is unchanged.
  for (auto& [id, group] : groups) {
    if (!groups.contains(group.parentId)) group.parentId = kGroupAll;
  }
  for (auto& [id, group] : groups) {
    // If 5 and 6 are each other's parent, the walk from 5 never reaches the top, so 5 moves there;
    // the walk from 6 then goes through 5 to the top, and 6 stays under 5. A group with more than
    // 32 others above it when its turn comes moves too.
    std::int64_t above = group.parentId;
    for (int depth = 0; above != kGroupAll && depth < kDeepestGroup; ++depth) {
      above = groups.at(above).parentId;
    }
    if (above != kGroupAll) group.parentId = kGroupAll;
  }
}

// Notes in `newIds` which of the profile's groups stands for each of those below `parentId`.
void MergeGroups(Connection& sql, const ContactList& source, std::int64_t parentId, Groups& stored,
                 std::map<std::int64_t, std::int64_t>& newIds) {
  for (const GroupEntry* group : source.ChildrenOf(parentId)) {
    GroupEntry merged = *group;
    // The parent was placed before this call, so its new id is known; `at` would throw otherwise.
    // Groups are compared under the new parent id, not the one in the source.
    merged.parentId = newIds.at(parentId);
    const auto same = std::ranges::find_if(stored, [&](const auto& entry) {
      return entry.second.name == merged.name && entry.second.parentId == merged.parentId;
    });
    if (same != stored.end()) {
      // The stored group stays as it is, with its own place in the order.
      merged.id = same->first;
    } else {
      // The source's id is kept when it is free, otherwise the lowest free one is taken. With 1, 2
      // and 4 stored, an incoming 2 becomes 3.
      if (stored.contains(merged.id)) merged.id = 1;
      while (stored.contains(merged.id)) ++merged.id;
      // Noted in `stored` as well, so that its id counts as taken, and a later sibling of the same
      // name joins it instead of being added twice.
      Store(sql, stored[merged.id] = merged);
    }
    newIds[group->id] = merged.id;
    MergeGroups(sql, source, group->id, stored, newIds);
  }
}

}  // namespace

void Store(Connection& sql, const GroupEntry& group) {
  sql.Run("REPLACE INTO contact_groups(id, name, parent_id, place) VALUES(?, ?, ?, ?)", group.id,
          group.name, group.parentId, group.order);
}

void Store(Connection& sql, const ContactEntry& contact) {
  sql.Run(
      "REPLACE INTO contacts(uid, name, group_id, nick, signature, portrait) "
      "VALUES(?, ?, ?, ?, ?, ?)",
      contact.uid, contact.name, contact.groupId, contact.nick, contact.signature,
      contact.portrait);
}

void Store(Connection& sql, const TribeEntry& tribe) {
  sql.Run("REPLACE INTO tribes(id, name, member, bulletin, portrait) VALUES(?, ?, ?, ?, ?)",
          tribe.id, tribe.name, tribe.member, tribe.bulletin, tribe.portrait);
}

void Store(Connection& sql, const MultiChatEntry& chat) {
  sql.Run("REPLACE INTO multi_chats(id, name) VALUES(?, ?)", chat.id, chat.name);
}

void Store(Connection& sql, const EmotionEntry& emotion) {
  sql.Run("REPLACE INTO emotions(file_name, shortcut, name) VALUES(?, ?, ?)", emotion.fileName,
          emotion.shortcut, emotion.name);
}

ContactList ContactList::Load(Connection& sql, const std::set<std::string_view>& lacking) {
  const auto has = [&](std::string_view table) { return !lacking.contains(table); };
  ContactList list;
  if (has("contact_groups")) {
    for (Query row = sql.Ask("SELECT id, name, parent_id, place FROM contact_groups");
         row.Next();) {
      const std::int64_t id = row.Number(0);
      // Rows with an id of zero or less are left out. Groups under them then have no parent in the
      // map, and `MendParents` moves them to the top.
      if (id > 0) list.groups[id] = {id, row.Text(1), row.Number(2), int(row.Number(3))};
    }
  }
  // Only after the last row, since a group may be read before its parent.
  MendParents(list.groups);

  if (has("contacts")) {
    for (Query row = sql.Ask("SELECT uid, name, group_id, nick, signature, portrait FROM contacts");
         row.Next();) {
      // The key is in lower case, but the entry keeps the uid as written. Of two rows that differ
      // only in case, the one read later stays.
      list.contacts[row.Text(0).Lowered()] = {row.Text(0), row.Text(1), row.Number(2),
                                              row.Text(3), row.Text(4), PlainFileName(row.Text(5))};
    }
  }
  if (has("tribes")) {
    for (Query row = sql.Ask("SELECT id, name, member, bulletin, portrait FROM tribes");
         row.Next();) {
      list.tribes[row.Text(0).Lowered()] = {row.Text(0), row.Text(1), row.Number(2) != 0,
                                            row.Text(3), PlainFileName(row.Text(4))};
    }
  }
  if (has("multi_chats")) {
    for (Query row = sql.Ask("SELECT id, name FROM multi_chats"); row.Next();) {
      list.multiChats[row.Text(0).Lowered()] = {row.Text(0), row.Text(1)};
    }
  }
  if (has("emotions")) {
    for (Query row = sql.Ask("SELECT file_name, shortcut, name FROM emotions"); row.Next();) {
      const CString fileName = PlainFileName(row.Text(0));
      // Without a usable file name the whole emotion is dropped, whereas a contact or tribe only
      // loses its portrait.
      if (!fileName.empty()) list.emotions.push_back({fileName, row.Text(1), row.Text(2)});
    }
  }
  return list;
}

void ContactList::MergeInto(Connection& sql) const {
  ContactList stored = Load(sql);
  // The two fixed groups stand for themselves in both profiles, so a contact in `kGroupBlack`
  // remains there after the merge.
  std::map<std::int64_t, std::int64_t> newIds{{kGroupAll, kGroupAll}, {kGroupBlack, kGroupBlack}};
  MergeGroups(sql, *this, kGroupAll, stored.groups, newIds);

  // Taken by value, because the group id is rewritten before storing. A contact that the profile
  // has already keeps all its fields, its group included.
  for (auto [key, contact] : contacts) {
    if (stored.contacts.contains(key)) continue;
    const std::int64_t* groupId = FindIn(newIds, contact.groupId);
    // The list may hold a contact whose group it does not have, such as one whose row was left out
    // in loading.
    contact.groupId = groupId ? *groupId : kGroupStranger;
    Store(sql, contact);
  }
  for (const auto& [key, tribe] : tribes) {
    if (!stored.tribes.contains(key)) Store(sql, tribe);
  }
  for (const auto& [key, chat] : multiChats) {
    if (!stored.multiChats.contains(key)) Store(sql, chat);
  }
  for (const EmotionEntry& emotion : emotions) {
    if (!std::ranges::count(stored.emotions, emotion.fileName, &EmotionEntry::fileName)) {
      Store(sql, emotion);
    }
  }
}

// The pointers lead into `groups` and last only as long as those entries do. Groups with the same
// `order` stay in ascending id, as the map yields them and the sort is stable.
std::vector<const GroupEntry*> ContactList::ChildrenOf(std::int64_t groupId) const {
  std::vector<const GroupEntry*> children;
  for (const auto& [id, group] : groups) {
    if (group.parentId == groupId) children.push_back(&group);
  }
  std::ranges::stable_sort(children, {}, &GroupEntry::order);
  return children;
}

}  // namespace client
