// A connection to an SQLite file, and its statements. Failures throw `SQLite::Exception`.
#pragma once

#include <map>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/cstring.h"

namespace client {

/// One run of a statement, which is free for the next when this goes.
class Query {
 public:
  template <class... Values>
  explicit Query(SQLite::Statement& statement, const Values&... values) : statement_(statement) {
    [[maybe_unused]] int index = 0;
    (Bind(++index, values), ...);
  }
  ~Query() { statement_.tryReset(); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  /// Moves to the next row; false after the last.
  bool Next() { return statement_.executeStep(); }
  /// Runs a statement that gives no rows, and answers how many it changed.
  int Run() { return statement_.exec(); }

  bool IsNumber(int column) const { return statement_.getColumn(column).isInteger(); }
  bool IsNull(int column) const { return statement_.getColumn(column).isNull(); }
  std::int64_t Number(int column) const { return statement_.getColumn(column).getInt64(); }
  /// UTF-8 or a blob, valid until the next row. NULL is empty.
  std::string_view Bytes(int column) const;
  CString Text(int column) const { return CString::FromUtf8(Bytes(column)); }

 private:
  void Bind(int index, std::int64_t number) { statement_.bind(index, number); }
  void Bind(int index, const std::string& utf8) { statement_.bind(index, utf8); }
  void Bind(int index, const CString& text) { statement_.bind(index, text.Utf8()); }
  void Bind(int index, const std::vector<std::uint8_t>& blob) {
    statement_.bind(index, blob.data(), int(blob.size()));
  }

  SQLite::Statement& statement_;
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
  SQLite::Statement& Prepared(const char* sql);

  SQLite::Database database_;
  std::map<const char*, SQLite::Statement> statements_;
};

}  // namespace client
