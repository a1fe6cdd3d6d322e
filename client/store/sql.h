// A connection to an SQLite file, and its statements. Failures throw `SQLite::Exception`.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "platform/cstring.h"

namespace client {

/// One run of a statement, which is free for the next when this goes.
class Query {
 public:
  template <class... Values>
  explicit Query(sqlite3_stmt* statement, const Values&... values) : statement_(statement) {
    [[maybe_unused]] int index = 0;
    (Bind(++index, values), ...);
  }
  ~Query() { sqlite3_reset(statement_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  /// Moves to the next row; false after the last.
  bool Next();
  /// Runs a statement that gives no rows, and answers how many it changed.
  int Run();

  bool IsNumber(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
  }
  bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  bool IsBlob(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_BLOB; }
  bool IsText(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_TEXT; }
  std::int64_t Number(int column) const { return sqlite3_column_int64(statement_, column); }
  /// UTF-8 or a blob, valid until the next row. NULL is empty.
  std::string_view Bytes(int column) const;
  CString Text(int column) const { return CString::FromUtf8(Bytes(column)); }
  /// A text as UTF-16 in this machine's order, valid until the next call for this row. Nothing for
  /// a text of a file kept in UTF-16 whose bytes are an odd number, which no UTF-16 is: converting
  /// it would drop its last byte.
  std::optional<std::u16string_view> Utf16(int column) const;

 private:
  void Bind(int index, std::int64_t number) {
    Check(sqlite3_bind_int64(statement_, index, number));
  }
  void Bind(int index, const std::string& utf8) {
    Check(sqlite3_bind_text64(statement_, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
  }
  void Bind(int index, const CString& text) { Bind(index, text.Utf8()); }
  void Bind(int index, const std::vector<std::uint8_t>& blob) {
    Check(sqlite3_bind_blob64(statement_, index, blob.data(), blob.size(), SQLITE_TRANSIENT));
  }
  /// Throws for anything but SQLITE_OK.
  void Check(int result) const;

  sqlite3_stmt* statement_;
};

/// For one thread at a time. The views and triggers of a file never run.
class Connection {
 public:
  /// `files` names the SQLite file system, the default one when null.
  Connection(const std::string& name, int openFlags, const char* files = nullptr);

  /// Starts `sql`, a literal that is prepared once, with `values` bound to its parameters.
  template <class... Values>
  Query Ask(const char* sql, const Values&... values) {
    return Query(Prepared(sql), values...);
  }
  template <class... Values>
  int Run(const char* sql, const Values&... values) {
    return Ask(sql, values...).Run();
  }
  /// The first column of the first row; 0 without one.
  template <class... Values>
  std::int64_t Number(const char* sql, const Values&... values) {
    Query query = Ask(sql, values...);
    return query.Next() ? query.Number(0) : 0;
  }

  SQLite::Database& Handle() { return database_; }

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };

  sqlite3_stmt* Prepared(const char* sql);

  SQLite::Database database_;
  /// They go before the database, which cannot close while they are open.
  std::map<const char*, std::unique_ptr<sqlite3_stmt, Finalize>> statements_;
};

}  // namespace client
