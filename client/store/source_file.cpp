#include "client/store/source_file.h"

#include <limits>
#include <span>
#include <unordered_map>

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <sqlite3.h>

#include "client/store/schema.h"

namespace client {
namespace {

namespace fs = std::filesystem;

constexpr int kInstructionsBetweenLooks = 1000;

// What a value must be to be kept exactly as it is. NULL is an empty text or 0, and a text, which
// is copied byte for byte, is no longer than any that a real history holds.
struct Column {
  const char* name;
  bool isInteger;
  std::int64_t low;
  /// For a text, its most bytes.
  std::int64_t high;
};

constexpr std::int64_t kIdBytes = 256;
constexpr std::int64_t kNameBytes = 4 << 10;
constexpr std::int64_t kBodyBytes = 16 << 20;

constexpr Column Text(const char* name, std::int64_t mostBytes) {
  return {name, false, 0, mostBytes};
}

template <class Number>
constexpr Column Integer(const char* name) {
  return {name, true, std::numeric_limits<Number>::min(), std::numeric_limits<Number>::max()};
}

constexpr Column Boolean(const char* name) { return {name, true, 0, 1}; }

// In the order of `MESSAGE_COLUMNS`. The time is checked by the message's reader and writer.
constexpr Column kMessageColumns[] = {Text("messages.uuid", kIdBytes),
                                      Text("messages.msgtype", kIdBytes),
                                      Text("messages.uid", kIdBytes),
                                      Text("messages.nick", kNameBytes),
                                      Text("messages.fromuid", kIdBytes),
                                      Integer<std::int64_t>("messages.dtime"),
                                      Text("messages.content", kBodyBytes),
                                      Text("messages.contentex", kBodyBytes),
                                      Integer<std::uint8_t>("messages.contenttype"),
                                      Boolean("messages.bsend"),
                                      Integer<std::int32_t>("messages.flag")};

// Each query asks for the columns that the contact list reads, in the order of its rules.
struct Table {
  const char* query;
  std::vector<Column> columns;
};

const Table kContactTables[] = {
    {"SELECT id, name, parent_id, place FROM contact_groups",
     {Integer<std::int64_t>("contact_groups.id"), Text("contact_groups.name", kNameBytes),
      Integer<std::int64_t>("contact_groups.parent_id"),
      Integer<std::int32_t>("contact_groups.place")}},
    {"SELECT uid, name, group_id, nick, signature, portrait FROM contacts",
     {Text("contacts.uid", kIdBytes), Text("contacts.name", kNameBytes),
      Integer<std::int64_t>("contacts.group_id"), Text("contacts.nick", kNameBytes),
      Text("contacts.signature", kNameBytes), Text("contacts.portrait", kNameBytes)}},
    {"SELECT id, name, member, bulletin, portrait FROM tribes",
     {Text("tribes.id", kIdBytes), Text("tribes.name", kNameBytes), Boolean("tribes.member"),
      Text("tribes.bulletin", kBodyBytes), Text("tribes.portrait", kNameBytes)}},
    {"SELECT id, name FROM multi_chats",
     {Text("multi_chats.id", kIdBytes), Text("multi_chats.name", kNameBytes)}},
    {"SELECT file_name, shortcut, name FROM emotions",
     {Text("emotions.file_name", kNameBytes), Text("emotions.shortcut", kNameBytes),
      Text("emotions.name", kNameBytes)}},
};

void RequireExactValues(const Query& row, std::span<const Column> columns) {
  for (int index = 0; index < std::ssize(columns); ++index) {
    const Column& column = columns[index];
    if (row.IsNull(index)) continue;
    if (column.isInteger) {
      if (!row.IsNumber(index) || row.Number(index) < column.low ||
          row.Number(index) > column.high) {
        throw StoreError(std::string("its column ") + column.name +
                         " holds a value that is no integer from " + std::to_string(column.low) +
                         " to " + std::to_string(column.high));
      }
    } else {
      if (std::ssize(row.Bytes(index)) > column.high) {
        throw StoreError(std::string("its column ") + column.name + " holds a text longer than " +
                         std::to_string(column.high) + " bytes");
      }
    }
  }
}

std::string AddressOf(const fs::path& path, const Database& profile) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    throw StoreError(error ? "it cannot be read" : "there is no such file");
  }
  const std::string file = fs::canonical(path, error);
  if (error) throw StoreError("it cannot be read");
  std::string address = "file:";
  for (const char byte : file) {
    const bool special = byte == '%' || byte == '?' || byte == '#';
    address += special ? Format(L"%%%02X", int(byte)).Utf8() : std::string(1, byte);
  }
  // A file that stands alone is read without locks, which would leave files beside it or fail on a
  // read-only medium.
  const bool alone =
      !profile.Owns(file) && !fs::exists(file + kLogSuffix) && !fs::exists(file + "-journal");
  return alone ? address + "?immutable=1" : address;
}

class DerivedIds {
 public:
  std::string For(const MessageRow& message) {
    std::string fields;
    for (const std::string& field : {message.msgtype, message.uid, message.nick, message.fromuid,
                                     std::to_string(message.dtime), message.content,
                                     message.contentex, std::to_string(message.contenttype),
                                     std::to_string(message.bsend), std::to_string(message.flag)}) {
      fields += std::to_string(field.size()) + ':' + field;
    }
    using Generator = boost::uuids::name_generator_sha1;
    const boost::uuids::uuid ofFields = Generator(boost::uuids::uuid{})(fields);
    return to_string(Generator(ofFields)(std::to_string(seen_[hash_value(ofFields)]++)));
  }

 private:
  std::unordered_map<std::size_t, int> seen_;
};

}  // namespace

SourceFile::SourceFile(const fs::path& path, const Database& profile, Job& job)
    : job_(job), sql_(AddressOf(path, profile), SQLite::OPEN_READONLY | SQLite::OPEN_URI) {
  sqlite3_progress_handler(
      sql_.Handle().getHandle(), kInstructionsBetweenLooks,
      [](void* running) { return int(static_cast<Job*>(running)->IsStopping()); }, &job);
  sql_.Handle().exec("PRAGMA cell_size_check = ON; PRAGMA ignore_check_constraints = ON; BEGIN");
  CheckFormatVersion(sql_);
  RequireTable("messages");
}

// A view, a virtual table or a computed column would run what the file's author chose.
void SourceFile::RequireTable(const std::string& name) {
  if (!sql_.Number("SELECT type = 'table' FROM pragma_table_list(?)", name) ||
      sql_.Number("SELECT count(*) FROM pragma_table_xinfo(?) WHERE hidden", name)) {
    throw StoreError("it is not a message history");
  }
}

void SourceFile::CheckForDamage() {
  Query verdict = sql_.Ask("PRAGMA quick_check(1)");
  if (!verdict.Next() || verdict.Bytes(0) != "ok") throw StoreError("it is damaged");
}

ContactList SourceFile::ReadContactList() {
  for (const char* table : {"contact_groups", "contacts", "tribes", "multi_chats", "emotions"}) {
    RequireTable(table);
  }
  for (const auto& [query, columns] : kContactTables) {
    for (Query row = sql_.Ask(query); row.Next();) RequireExactValues(row, columns);
  }
  return ContactList::Load(sql_);
}

std::int64_t SourceFile::CountMessages() { return sql_.Number("SELECT count(*) FROM messages"); }

void SourceFile::CopyMessages(MessageWriter& writer) {
  DerivedIds derivedIds;
  for (Query row = sql_.Ask("SELECT " MESSAGE_COLUMNS " FROM messages NOT INDEXED"); row.Next();) {
    job_.Step();
    RequireExactValues(row, kMessageColumns);
    MessageRow message = MessageRow::Read(row);
    // An id that is no UTF-8 could not be named again to delete its message.
    message.uuid =
        message.uuid.empty() ? derivedIds.For(message) : CString::FromUtf8(message.uuid).Utf8();
    writer.Add(message);
  }
}

}  // namespace client
