#include "client/store/sql.h"

#include <sqlite3.h>

namespace client {

std::string_view Query::Bytes(int column) const {
  const SQLite::Column value = statement_.getColumn(column);
  // Text is asked for as such, so that a file in UTF-16 is converted.
  const char* bytes = value.isBlob() ? static_cast<const char*>(value.getBlob()) : value.getText();
  return {bytes, std::size_t(value.getBytes())};
}

Connection::Connection(const std::string& name, int openFlags, const char* files)
    : database_(name.c_str(), openFlags | SQLITE_OPEN_NOMUTEX, 0, files) {
  sqlite3* handle = database_.getHandle();
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

SQLite::Statement& Connection::Prepared(const char* sql) {
  return statements_.try_emplace(sql, database_, sql).first->second;
}

}  // namespace client
