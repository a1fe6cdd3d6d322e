/*
 * Prepares statements once, steps them and reads their columns. A `Connection` keeps each compiled
 * statement for its whole life and lends it to a `Query`, which binds values, steps and resets it
 * when it goes. Two queries from the same literal therefore share one statement, and the first
 * must be gone before the second starts.
 */
#include "client/store/sql.h"

#include "client/store/keyword.h"

namespace client {

bool Query::Next() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result != SQLITE_DONE) throw SQLite::Exception(sqlite3_db_handle(statement_), result);
  return false;
}

int Query::Run() {
  if (Next()) throw SQLite::Exception("A statement that was to change rows gave one.");
  // SQLite counts the rows of the latest INSERT, UPDATE or DELETE on the connection, so after a
  // statement such as CREATE this is an older number.
  return sqlite3_changes(sqlite3_db_handle(statement_));
}

std::string_view Query::Bytes(int column) const {
  // Text is asked for as such, so that a file in UTF-16 is converted.
  const void* bytes = sqlite3_column_type(statement_, column) == SQLITE_BLOB
                          ? sqlite3_column_blob(statement_, column)
                          : sqlite3_column_text(statement_, column);
  // A blob of length zero gives a null pointer just as NULL does, so both end as an empty view.
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), std::size_t(sqlite3_column_bytes(statement_, column))};
}

std::optional<std::u16string_view> Query::Utf16(int column) const {
  // Asked before the text, the size is the one that the file gives, which no conversion rounded.
  const int bytes = sqlite3_column_bytes16(statement_, column);
  if (bytes % 2 != 0) return std::nullopt;
  const void* units = sqlite3_column_text16(statement_, column);
  if (!units) return std::u16string_view();
  return std::u16string_view(static_cast<const char16_t*>(units), std::size_t(bytes) / 2);
}

void Query::Check(int result) const {
  if (result != SQLITE_OK) throw SQLite::Exception(sqlite3_db_handle(statement_), result);
}

Connection::Connection(const std::string& name, int openFlags, const char* files)
    : database_(name.c_str(), openFlags | SQLITE_OPEN_NOMUTEX, 0, files) {
  sqlite3* handle = database_.getHandle();
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  // Expressions kept in the file's schema, such as checks and defaults, may then call only
  // functions that are marked innocuous.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  DefineHoldsKeyword(handle);
}

sqlite3_stmt* Connection::Prepared(const char* sql) {
  // The key is the address of the literal, not its text: a buffer refilled with other SQL would
  // get the old statement back.
  auto& statement = statements_[sql];
  if (!statement) {
    sqlite3* handle = database_.getHandle();
    sqlite3_stmt* made = nullptr;
    const int result =
        sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &made, nullptr);
    // After a failure `made` is null, so the entry stays empty and the next call prepares again.
    statement.reset(made);
    if (result != SQLITE_OK) throw SQLite::Exception(handle, result);
  }
  return statement.get();
}

}  // namespace client
