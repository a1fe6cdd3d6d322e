/*
 * Opens, creates, fills and queries one person's history, and puts failures of the store into a
 * `StoreError` that names the folder. Each call that adds something runs in one write transaction,
 * so it takes effect as a whole or not at all. Lookups of contacts, groups and the like return
 * copies from the current catalogue, while `AllMessages` reads the rows themselves.
 */
#include "client/store/profile.h"

#include <algorithm>
#include <ranges>
#include <system_error>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <fcntl.h>
#include <unistd.h>

#include "client/store/archive.h"
#include "client/store/message_writer.h"
#include "client/store/value_rules.h"

namespace client {
namespace {

// Runs `work`, and makes a sentence of whatever goes wrong with the file.
auto Explaining(const char* verb, const std::filesystem::path& folder, auto&& work) {
  // `std::system_error` is itself a `std::runtime_error`, so it has to be caught first. A
  // `StoreError` from within is wrapped too and loses its derived class: "the profile is
  // read-only" ends up after "cannot be opened: ". Other exceptions, such as `std::bad_alloc`,
  // pass through.
  std::string reason;
  try {
    return work();
  } catch (const std::system_error& error) {
    reason = error.code().message();
  } catch (const std::runtime_error& error) {
    reason = error.what();
  }
  throw StoreError("The history in " + folder.string() + " cannot be " + verb + ": " + reason +
                   ".");
}

// As far as permissions and the file system go, for the process as it is now.
bool MayBeWritten(const std::filesystem::path& path) {
  // AT_EACCESS checks the effective user, as opening a file does, and not the real one. A missing
  // path counts as writable, so that it is not reported as read-only.
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

auto Read(Database& database, auto&& work) {
  // The catalogue is held only while `work` runs, so `work` has to return copies and no pointers
  // into it.
  return Explaining("read", database.Folder(), [&] { return work(*CurrentCatalogue(database)); });
}

void StoreEntries(Database& database, const auto& entries) {
  Explaining("changed", database.Folder(), [&] {
    // What a restore would refuse is not taken either, so that every backup restores.
    for (const auto& entry : entries) RequireTaken(entry);
    // Begun after all entries have passed, so a single refused one keeps the whole list out.
    Transaction writing(database, Transaction::kWrite);
    for (const auto& entry : entries) Store(writing.Sql(), entry);
    writing.Commit();
  });
}

template <class Entry>
std::optional<Entry> CopyOf(const Entry* entry) {
  return entry ? std::optional(*entry) : std::nullopt;
}

template <class Key, class Entry>
std::vector<Entry> ValuesOf(const std::map<Key, Entry>& map) {
  const auto values = std::views::values(map);
  return {values.begin(), values.end()};
}

}  // namespace

std::shared_ptr<Profile> Profile::Open(const std::filesystem::path& folder) {
  return Explaining("opened", folder, [&] {
    std::unique_ptr<Database> database;
    try {
      database = std::make_unique<Database>(folder);
    } catch (const SQLite::Exception&) {
      // SQLite cannot tell that from a file it cannot open for another reason.
      if (!MayBeWritten(folder) || !MayBeWritten(folder / kDatabaseName)) {
        throw StoreError("the profile is read-only");
      }
      throw;
    }
    RemoveAbandonedUnpacking(*database);
    // The constructor is private, so `std::make_shared` could not call it.
    return std::shared_ptr<Profile>(new Profile(std::move(database)));
  });
}

std::shared_ptr<Profile> Profile::Create(
    const std::filesystem::path& folder,
    const std::function<void(const std::shared_ptr<Profile>&)>& fill) {
  const auto profile = Explaining("created", folder, [&] {
    return std::shared_ptr<Profile>(new Profile(Database::CreateUnpublished(folder)));
  });
  // Called outside `Explaining`, so that its exceptions reach the caller unchanged; after one,
  // `Publish` is not reached.
  fill(profile);
  Explaining("created", folder, [&] { profile->database_->Publish(); });
  return profile;
}

Profile::Profile(std::unique_ptr<Database> database) : database_(std::move(database)) {}

// Defined here because the header only declares `Database`, and `std::unique_ptr` needs the whole
// type to delete it.
Profile::~Profile() = default;

void Profile::AddMessages(const CIMTextMessageVector& messages) {
  Explaining("changed", database_->Folder(), [&] {
    MessageWriter writer(*database_);
    for (const CIMTextMessage& message : messages) {
      MessageRow row = MessageRow::From(message);
      // The id is new each time, so adding the same message without an id twice stores it twice.
      if (row.uuid.empty()) row.uuid = to_string(boost::uuids::random_generator()());
      writer.Add(row);
    }
    writer.Commit();
  });
}

void Profile::AddGroup(const GroupEntry& group) { StoreEntries(*database_, std::array{group}); }

void Profile::AddContact(const ContactEntry& contact) { AddContacts({contact}); }

void Profile::AddContacts(const std::vector<ContactEntry>& contacts) {
  StoreEntries(*database_, contacts);
}

void Profile::AddTribe(const TribeEntry& tribe) { StoreEntries(*database_, std::array{tribe}); }

void Profile::AddMultiChat(const MultiChatEntry& chat) {
  StoreEntries(*database_, std::array{chat});
}

void Profile::AddEmotion(const EmotionEntry& emotion) {
  StoreEntries(*database_, std::array{emotion});
}

CIMTextMessageVector Profile::AllMessages() {
  return Explaining("read", database_->Folder(), [&] {
    Transaction reading(*database_);
    CIMTextMessageVector messages;
    Query row = reading.Sql().Ask("SELECT " MESSAGE_COLUMNS " FROM messages ORDER BY dtime, id");
    while (row.Next()) messages.push_back(MessageRow::Read(row).ToMessage());
    return messages;
  });
}

std::vector<EmotionEntry> Profile::Emotions() {
  return Read(*database_, [](const Catalogue& all) { return all.List().emotions; });
}

std::vector<GroupEntry> Profile::Groups() {
  return Read(*database_, [](const Catalogue& all) { return ValuesOf(all.List().groups); });
}

std::vector<ContactEntry> Profile::Contacts() {
  return Read(*database_, [](const Catalogue& all) { return ValuesOf(all.List().contacts); });
}

std::optional<ContactEntry> Profile::FindContact(const CString& uid) {
  return Read(*database_, [&](const Catalogue& all) {
    std::optional<ContactEntry> contact = CopyOf(all.FindContact(uid));
    // A contact in group 7 when the list has no group 7 is shown as a stranger. Only the copy
    // changes, and `Contacts` still gives the stored group.
    if (contact && contact->groupId != kGroupBlack &&
        !all.List().groups.contains(contact->groupId)) {
      contact->groupId = kGroupStranger;
    }
    return contact;
  });
}

std::optional<GroupEntry> Profile::FindGroup(std::int64_t id) {
  return Read(*database_,
              [&](const Catalogue& all) { return CopyOf(FindIn(all.List().groups, id)); });
}

std::optional<TribeEntry> Profile::FindTribe(const CString& id) {
  return Read(*database_, [&](const Catalogue& all) {
    return CopyOf(FindIn(all.List().tribes, id.Lowered()));
  });
}

std::optional<MultiChatEntry> Profile::FindMultiChat(const CString& id) {
  return Read(*database_, [&](const Catalogue& all) {
    return CopyOf(FindIn(all.List().multiChats, id.Lowered()));
  });
}

ConversationSummary Profile::Summarise(const CString& uid) {
  return Read(*database_, [&](const Catalogue& all) {
    ConversationSummary summary;
    for (const Timeline* timeline : all.Select({.uids = std::vector{uid}})) {
      const std::int64_t first = timeline->times.front();
      // While nothing is counted, `firstTime` is still its initial 0, which `min` would keep, so
      // the first timeline sets it. Timelines of 50, 90 and 30, 60 give 50, then 30, with a last
      // time of 90 and 4 messages. This needs timelines that are in ascending order and not empty.
      summary.firstTime = summary.messageCount ? std::min(summary.firstTime, first) : first;
      summary.lastTime = std::max(summary.lastTime, timeline->times.back());
      summary.messageCount += std::ssize(timeline->times);
    }
    return summary;
  });
}

}  // namespace client
