#include "client/store/source_file.h"

#include <cstring>
#include <set>
#include <unordered_map>

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <sqlite3.h>

#include "client/store/schema.h"
#include "client/store/value_rules.h"

namespace client {
namespace {

namespace fs = std::filesystem;

constexpr int kInstructionsBetweenLooks = 1000;

std::string AddressOf(const fs::path& path, const Database& profile) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) throw StoreError("it is a folder, not a file");
  if (!fs::is_regular_file(status)) {
    throw StoreError(status.type() == fs::file_type::not_found ? "there is no such file"
                                                               : "it cannot be read");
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
  ReadSchema();
  CheckFormatVersion(sql_);
  RequireTable("messages", kMessageRules);
  utf16_ = sql_.Number("SELECT encoding != 'UTF-8' FROM pragma_encoding") != 0;
}

// SQLite reads the list of tables on first use. A header that it cannot take there, such as one of
// a schema format that it does not know, it answers with a plain error rather than as damage.
void SourceFile::ReadSchema() {
  try {
    sql_.Number("SELECT count(*) FROM sqlite_schema");
  } catch (const SQLite::Exception& error) {
    if ((error.getErrorCode() & 0xff) == SQLITE_ERROR) throw StoreError("it is damaged");
    throw;
  }
}

// A view, a virtual table or a computed column would run what the file's author chose.
void SourceFile::RequireTable(const std::string& name, std::span<const ValueRule> rules) {
  if (!sql_.Number("SELECT type = 'table' FROM pragma_table_list(?)", name) ||
      sql_.Number("SELECT count(*) FROM pragma_table_xinfo(?) WHERE hidden", name)) {
    throw StoreError("it is not a message history");
  }
  for (const ValueRule& rule : rules) {
    const std::string column = std::strchr(rule.name, '.') + 1;
    if (!sql_.Number("SELECT count(*) FROM pragma_table_xinfo(?) WHERE name = ? COLLATE NOCASE",
                     name, column)) {
      throw StoreError("it is not a message history: its table " + name + " has no column " +
                       column);
    }
  }
}

void SourceFile::CheckForDamage() {
  Query verdict = sql_.Ask("PRAGMA quick_check(1)");
  if (!verdict.Next() || verdict.Bytes(0) != "ok") throw StoreError("it is damaged");
}

ContactList SourceFile::ReadContactList() {
  // A file with any of them is a copy of a profile's database, which is taken whole or not at all;
  // a table that it lacks counts as empty. One without any, such as a backup, is no such copy.
  std::set<std::string_view> lacking;
  for (const auto& [table, query, rules] : kContactListRules) {
    if (!sql_.Number("SELECT count(*) FROM pragma_table_list(?)", std::string(table))) {
      lacking.insert(table);
      continue;
    }
    RequireTable(table, rules);
    for (Query row = sql_.Ask(query); row.Next();) RequireExactValues(row, rules, utf16_);
  }
  if (lacking.size() == std::size(kContactListRules)) {
    throw NoProfileDatabase("it is no copy of a profile's database");
  }
  return ContactList::Load(sql_, lacking);
}

std::int64_t SourceFile::CountMessages() { return sql_.Number("SELECT count(*) FROM messages"); }

std::int64_t SourceFile::CountPicturesShown() {
  return sql_.Number(
      "SELECT total(min(64, max(1, "
      "(length(ifnull(contentex, '')) - length(replace(ifnull(contentex, ''), '\\P', ''))) / 2 + "
      "(length(ifnull(content, '')) - length(replace(lower(ifnull(content, '')), 'jpg', ''))) / 3"
      "))) FROM messages NOT INDEXED");
}

void SourceFile::CopyMessages(MessageWriter& writer) {
  DerivedIds derivedIds;
  for (Query row = sql_.Ask("SELECT " MESSAGE_COLUMNS " FROM messages NOT INDEXED"); row.Next();) {
    job_.Step();
    RequireExactValues(row, kMessageRules, utf16_);
    MessageRow message = MessageRow::Read(row);
    if (message.uuid.empty()) message.uuid = derivedIds.For(message);
    writer.Add(message);
  }
}

}  // namespace client
