// Everything about a profile but the messages themselves, in memory.
#pragma once

#include <optional>
#include <set>

#include "client/store/contact_list.h"
#include "client/store/timeline.h"

namespace client {

/// Somebody, or a tribe or multi-chat, with history.
struct Partner {
  /// The contact list's entry, or one made from the history. Its group is where the tree by group
  /// lists the partner: a contact group, `kGroupBlack`, `kGroupStranger`, or none of them.
  ContactEntry entry;
  bool isTribeOrMultiChat = false;
  std::vector<Timeline> timelines;
};

/// Which messages a request is about.
struct Selection {
  /// Nothing for every partner, and for every type.
  std::optional<std::vector<CString>> uids;
  std::optional<std::vector<CString>> types;
  TimeRange range;

  static Selection Of(const MsgQuery& query);
};

/// The words of a list that is separated by blanks.
std::vector<CString> Words(const CString& list);

/// Never changes: each revision of the database has its own. The case of an id is ignored.
class Catalogue {
 public:
  Catalogue(Connection& sql, std::int64_t revision);

  std::int64_t Revision() const { return revision_; }
  std::int64_t MessageCount() const { return messageCount_; }
  const ContactList& List() const { return list_; }
  /// By display name.
  const std::vector<const Partner*>& Partners() const { return byName_; }

  /// Somebody in the contact list, or a stranger with history; else null.
  const ContactEntry* FindContact(const CString& uid) const;

  /// The timelines that hold selected messages.
  Timelines Select(const Selection& selection) const;
  /// The partners with selected messages, by display name.
  std::vector<const Partner*> PartnersOf(const Selection& selection) const;
  /// The same for all who have an id, and quick enough to be asked for one period after another.
  std::vector<const Partner*> ActiveIn(const std::vector<CString>& types, TimeRange range) const;
  /// The own members of a contact group or a fixed group who have history of those types.
  std::vector<const Partner*> MembersOf(std::int64_t groupId, const CString& types) const;
  /// Whether a contact group, or one below it, has a member with history.
  bool HasHistory(std::int64_t groupId) const { return groupsWithHistory_.contains(groupId); }

 private:
  /// A timeline's two ends, which settle most questions about a range without a visit to it.
  struct Extent {
    TimeRange ends;
    std::span<const std::int64_t> times;
    /// Its partner's place in `byName_`.
    std::size_t place;
  };

  void Describe(const CString& key, Partner& partner) const;
  std::vector<const Partner*> Named(const std::vector<CString>& uids) const;

  std::int64_t revision_;
  std::int64_t messageCount_ = 0;
  ContactList list_;
  std::map<CString, Partner> partners_;
  std::vector<const Partner*> byName_;
  std::map<std::string, std::vector<Extent>> extentsByType_;
  std::set<std::int64_t> groupsWithHistory_;
};

}  // namespace client
