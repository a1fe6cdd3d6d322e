/*
 * Creates the tables of a new file and checks the version of an existing one. A backup gets the
 * messages table alone, and a profile gets its indexes, lists and state on top, so both share one
 * message layout and one version number. The check only reads, and passes a file just when its
 * number equals the one that creation writes.
 */
#include "client/store/schema.h"

#include "client/store/profile.h"

namespace client {
namespace {

constexpr char kMessageTable[] = R"(
CREATE TABLE messages(
  id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL, msgtype TEXT NOT NULL, uid TEXT NOT NULL, nick TEXT NOT NULL,
  fromuid TEXT NOT NULL, dtime INTEGER NOT NULL, content TEXT NOT NULL, contentex TEXT NOT NULL,
  contenttype INTEGER NOT NULL, bsend INTEGER NOT NULL, flag INTEGER NOT NULL))";

// Runs after kMessageTable, whose table the first two indexes need. The unique index refuses a
// second message with the same uuid. The fragments table keeps neither the text (content='') nor
// word positions (detail=none), so a match yields row ids and not the words.
constexpr char kProfileTables[] = R"(
CREATE UNIQUE INDEX messages_by_uuid ON messages(uuid);
CREATE INDEX messages_by_partner ON messages(uid, msgtype, dtime);

CREATE TABLE contact_groups(
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, parent_id INTEGER NOT NULL, place INTEGER NOT NULL);
CREATE TABLE contacts(
  uid TEXT PRIMARY KEY COLLATE NOCASE, name TEXT NOT NULL, group_id INTEGER NOT NULL,
  nick TEXT NOT NULL, signature TEXT NOT NULL, portrait TEXT NOT NULL);
CREATE TABLE tribes(
  id TEXT PRIMARY KEY COLLATE NOCASE, name TEXT NOT NULL, member INTEGER NOT NULL,
  bulletin TEXT NOT NULL, portrait TEXT NOT NULL);
CREATE TABLE multi_chats(id TEXT PRIMARY KEY COLLATE NOCASE, name TEXT NOT NULL);
CREATE TABLE emotions(file_name TEXT PRIMARY KEY, shortcut TEXT NOT NULL, name TEXT NOT NULL);

CREATE TABLE timelines(
  uid TEXT NOT NULL, msgtype TEXT NOT NULL, nick TEXT NOT NULL, nick_time INTEGER NOT NULL,
  times BLOB NOT NULL, PRIMARY KEY(uid, msgtype));
CREATE VIRTUAL TABLE fragments USING fts5(
  terms, content='', columnsize=0, detail=none, tokenize=ascii);
INSERT INTO fragments(fragments, rank) VALUES('hashsize', 8000000);

CREATE TABLE state(revision INTEGER NOT NULL, purge_due INTEGER NOT NULL);
INSERT INTO state VALUES(0, 0))";

}  // namespace

void CreateBackupTables(Connection& sql) {
  sql.Handle().exec(kMessageTable);
  sql.Handle().exec("PRAGMA user_version = " + std::to_string(kFormatVersion));
}

void CreateProfileTables(Connection& sql) {
  CreateBackupTables(sql);
  sql.Handle().exec(kProfileTables);
}

void CheckFormatVersion(Connection& sql) {
  const std::int64_t version = sql.Number("PRAGMA user_version");
  // SQLite starts a file with user_version 0, so a database of another program that never set it
  // gets the second message.
  if (version > kFormatVersion) throw StoreError("it was written by a newer version of Annalex");
  if (version != kFormatVersion) throw StoreError("it is not a message history");
}

}  // namespace client
