/*
 * Builds an index of a profile's contacts and message times once, and answers questions about who
 * wrote what kind of message when without going back to the database. The constructor loads the
 * contact list, gathers the timelines into partners by lowercase id, lets Describe name and group
 * each partner, and then fills the list by name and the extents by type. That order matters, since
 * Describe reads the finished timelines and sorting needs its names. The queries filter these
 * structures and answer pointers into them, which must not outlive the catalogue.
 */
#include "client/store/catalogue.h"

#include <algorithm>

#include "client/store/message_types.h"
#include "client/store/sites.h"

namespace client {
namespace {

// The group of a partner whom the tree by group shows elsewhere, or only within a folder.
constexpr std::int64_t kNoGroup = 0;

// Tells whether a timeline holds messages of a selection's types within its range.
class TimelineTest {
 public:
  // A selection without types accepts every type, but one with an empty list of types accepts
  // none.
  explicit TimelineTest(const Selection& selection)
      : anyType_(!selection.types), range_(selection.range) {
    if (anyType_) return;
    for (const CString& type : *selection.types) types_.push_back(type.Utf8());
  }

  bool operator()(const Timeline& timeline) const {
    return (anyType_ || std::ranges::find(types_, timeline.type) != types_.end()) &&
           timeline.Touches(range_);
  }

 private:
  bool anyType_;
  std::vector<std::string> types_;
  TimeRange range_;
};

// The nick with the latest time among the timelines that have one. A newer timeline without a nick
// doesn't hide an older nick, and on equal times the first found stays.
CString LastNick(const Partner& partner) {
  const Timeline* last = nullptr;
  for (const Timeline& timeline : partner.timelines) {
    if (!timeline.nick.empty() && (!last || timeline.nickTime > last->nickTime)) last = &timeline;
  }
  return last ? last->nick : CString();
}

}  // namespace

std::vector<CString> Words(const CString& list) { return list.Split(L" \t"); }

Selection Selection::Of(const MsgQuery& query) {
  Selection selection{.types = Words(query.types), .range = TimeRange::Of(query.start, query.stop)};
  // An empty id leaves `uids` unset, which means all partners; a list holding an empty id would
  // look for that one.
  if (!query.uid.empty()) selection.uids = {query.uid};
  return selection;
}

Catalogue::Catalogue(Connection& sql, std::int64_t revision)
    : revision_(revision), list_(ContactList::Load(sql)) {
  // Fills in missing names before Describe copies the contacts: first the nick, then the short id.
  for (auto& [key, contact] : list_.contacts) {
    if (contact.name.empty()) contact.name = contact.nick;
    if (contact.name.empty()) contact.name = ShortUidOf(contact.uid);
  }
  for (Timeline& timeline : Timeline::LoadAll(sql)) {
    messageCount_ += std::ssize(timeline.times);
    // Ids that differ in case alone, such as "Ab" and "aB", become one partner with the timelines
    // of both.
    partners_[CString::FromUtf8(timeline.uid).Lowered()].timelines.push_back(std::move(timeline));
  }

  // A multimap, since partners may share a name; those stay in the order of their keys. The
  // pointers hold because no partner is added after this and a map doesn't move its elements.
  std::multimap<CString, const Partner*> sorted;
  for (auto& [key, partner] : partners_) {
    Describe(key, partner);
    sorted.emplace(partner.entry.name.Lowered(), &partner);
    const GroupEntry* group = FindIn(list_.groups, partner.entry.groupId);
    // Marks the group and those above it, and stops at one already marked, whose parents were
    // marked with it. With 7 below 3 below 1, a member of 7 marks all three; a later member of 8,
    // also below 3, adds 8 and stops at 3. This also ends a loop among the parents.
    while (group && groupsWithHistory_.insert(group->id).second) {
      group = FindIn(list_.groups, group->parentId);
    }
  }
  for (const auto& [name, partner] : sorted) {
    byName_.push_back(partner);
    // A partner with a blank id stays in `byName_` but gets no extents, so ActiveIn leaves it out.
    if (partner->entry.uid.Trimmed().empty()) continue;
    for (const Timeline& timeline : partner->timelines) {
      const auto& times = timeline.times;
      if (times.empty()) continue;
      // The place is that of the partner just appended. The span points into the partner's own
      // timeline, which must therefore stay unchanged.
      extentsByType_[timeline.type].push_back(
          {{times.front(), times.back()}, times, byName_.size() - 1});
    }
  }
}

// The contact list comes first, then tribes, then multi-chats, and last what the timelines tell.
// Needs at least one timeline, which holds because the constructor creates a partner by adding
// one.
void Catalogue::Describe(const CString& key, Partner& partner) const {
  const auto has = [&](bool (*isKind)(std::string_view)) {
    return std::ranges::any_of(partner.timelines, isKind, &Timeline::type);
  };
  ContactEntry& entry = partner.entry;

  if (const ContactEntry* contact = FindIn(list_.contacts, key)) {
    entry = *contact;
    const bool placed = entry.groupId == kGroupBlack || list_.groups.contains(entry.groupId);
    // A contact whose group no longer exists is listed among the strangers. The next line then
    // takes out of the groups whoever has neither personal nor mobile messages, even from an
    // existing group.
    if (!placed) entry.groupId = kGroupStranger;
    if (!has(IsPersonalType) && !has(IsMobileType)) entry.groupId = kNoGroup;
    return;
  }

  entry = {.uid = CString::FromUtf8(partner.timelines.front().uid), .groupId = kNoGroup};
  const TribeEntry* tribe = FindIn(list_.tribes, key);
  const MultiChatEntry* chat = FindIn(list_.multiChats, key);
  partner.isTribeOrMultiChat = tribe || chat || has(IsGroupChatType);
  if (tribe) {
    entry.name = tribe->name;
    entry.portrait = tribe->portrait;
  } else if (chat) {
    entry.name = chat->name;
  } else if (!partner.isTribeOrMultiChat && !key.empty()) {
    entry.name = LastNick(partner);
    const bool siteUser = *SiteOf(key).id;
    // Personal messages suffice to be listed as a stranger; mobile ones count only for a site's
    // user.
    if (has(IsPersonalType) || (siteUser && has(IsMobileType))) entry.groupId = kGroupStranger;
  }
  if (entry.name.empty()) entry.name = ShortUidOf(entry.uid);
}

const ContactEntry* Catalogue::FindContact(const CString& uid) const {
  const CString key = uid.Lowered();
  // A contact is answered from the list itself, so it needs no history and keeps the group that
  // Describe may have changed in the partner's copy.
  if (const ContactEntry* contact = FindIn(list_.contacts, key)) return contact;
  const Partner* partner = key.empty() ? nullptr : FindIn(partners_, key);
  return partner && !partner->isTribeOrMultiChat ? &partner->entry : nullptr;
}

std::vector<const Partner*> Catalogue::Named(const std::vector<CString>& uids) const {
  // Sorting by name and then key gives the order of `byName_`, and an id asked for twice, also in
  // another case, yields one partner. Unknown ids are dropped.
  std::map<std::pair<CString, CString>, const Partner*> sorted;
  for (const CString& uid : uids) {
    const CString key = uid.Lowered();
    if (const Partner* partner = FindIn(partners_, key)) {
      sorted[{partner->entry.name.Lowered(), key}] = partner;
    }
  }
  std::vector<const Partner*> partners;
  for (const auto& [name, partner] : sorted) partners.push_back(partner);
  return partners;
}

Timelines Catalogue::Select(const Selection& selection) const {
  const TimelineTest selected(selection);
  Timelines timelines;
  for (const Partner* partner : selection.uids ? Named(*selection.uids) : byName_) {
    for (const Timeline& timeline : partner->timelines) {
      if (selected(timeline)) timelines.push_back(&timeline);
    }
  }
  return timelines;
}

std::vector<const Partner*> Catalogue::PartnersOf(const Selection& selection) const {
  const TimelineTest selected(selection);
  std::vector<const Partner*> partners = selection.uids ? Named(*selection.uids) : byName_;
  std::erase_if(partners, [&](const Partner* partner) {
    // Passed by reference, as the algorithm would otherwise copy the test with its list of types
    // for each partner.
    return std::ranges::none_of(partner->timelines, std::cref(selected));
  });
  return partners;
}

std::vector<const Partner*> Catalogue::ActiveIn(const std::vector<CString>& types,
                                                TimeRange range) const {
  // One slot for each partner, filled at its place in `byName_`: whoever is found under several
  // types appears once, and the order by name needs no sorting.
  std::vector<const Partner*> partners(byName_.size());
  for (const CString& type : types) {
    const auto* extents = FindIn(extentsByType_, type.Utf8());
    if (!extents) continue;
    for (const auto& [ends, times, place] : *extents) {
      if (ends.stop < range.start || ends.start > range.stop || partners[place]) continue;
      // The periods asked for are recent, and a short walk back reads less memory than a search.
      const auto isEarlyEnough = [&](std::int64_t time) { return time <= range.stop; };
      // When neither end lies in the range, the timeline reaches beyond it on both sides, so the
      // walk back surely finds a time. With times 10, 20 and 90 and a range of 30 to 50 it stops
      // at 20, which is too early; a range of 15 to 50 would hold it.
      if (range.Holds(ends.start) || range.Holds(ends.stop) ||
          range.Holds(*std::find_if(times.rbegin(), times.rend(), isEarlyEnough))) {
        partners[place] = byName_[place];
      }
    }
  }
  std::erase(partners, nullptr);
  return partners;
}

std::vector<const Partner*> Catalogue::MembersOf(std::int64_t groupId, const CString& types) const {
  // These list whoever has messages of their type.
  const bool byType = groupId == kGroupMobile || groupId == kGroupTribe ||
                      groupId == kGroupQuittedTribe || groupId == kGroupMultiChat;
  const TimelineTest selected(Selection{.types = Words(types)});
  std::vector<const Partner*> members;
  for (const Partner* partner : byName_) {
    // Asking for `kNoGroup` finds nobody, although partners outside the groups carry that value.
    const bool belongs = byType || (groupId != kNoGroup && partner->entry.groupId == groupId);
    if (belongs && !partner->entry.uid.empty() &&
        std::ranges::any_of(partner->timelines, std::cref(selected))) {
      members.push_back(partner);
    }
  }
  return members;
}

}  // namespace client
