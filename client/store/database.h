// A profile's database file and its transactions.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "client/store/catalogue.h"
#include "client/store/sql.h"

namespace client {

inline constexpr char kDatabaseName[] = "history.db";
/// Appended to a database's name for its write-ahead log.
inline constexpr char kLogSuffix[] = "-wal";

class PendingFile;

/// Any thread. Each transaction has a connection of its own, and the file has a write-ahead log, so
/// reading never waits.
class Database {
 public:
  /// Creates the file when there is none. Throws for one that is damaged or foreign.
  explicit Database(const std::filesystem::path& folder);
  /// A new file, which has no name in the folder until `Publish`, so that a process killed while
  /// it is filled leaves none. Until then it has no log and one connection, which serves one
  /// transaction at a time on one thread, and a failure may leave it half changed: what fails is
  /// dropped with the object. Throws `StoreError` when the folder holds a history already.
  static std::unique_ptr<Database> CreateUnpublished(const std::filesystem::path& folder);
  /// Carries a requested purge out: always in the search index, and in the whole file when that is
  /// small or has lost many messages. Another process can open and read the profile meanwhile.
  ~Database();

  const std::filesystem::path& File() const { return file_; }
  std::filesystem::path Folder() const { return file_.parent_path(); }
  /// Gives an unpublished file its name, after which it is used as any; no transaction may be
  /// open. Throws `StoreError` when the folder has got a history meanwhile, which stays.
  void Publish();

  /// Whether `path` leads to the file or to one of its companions.
  bool Owns(const std::filesystem::path& path) const;

  /// Moves the log into the file and empties it, so that a copy of the file alone is complete and
  /// no deleted text stays in the log. While another connection writes or reads, of this program
  /// or of another, that is left for later, without waiting.
  void EmptyLog();

 private:
  friend class Transaction;

  struct Unpublished {};
  Database(const std::filesystem::path& folder, Unpublished);

  /// Gives the file its log, when it can have one now.
  void UseLog();

  /// An idle connection, or a new one.
  std::unique_ptr<Connection> Borrow();
  /// A new connection, set up as every one of the file is.
  std::unique_ptr<Connection> Connect();
  void GiveBack(std::unique_ptr<Connection> connection);
  std::shared_ptr<const Catalogue> CatalogueSeenBy(Connection& sql);

  std::filesystem::path file_;
  /// Until the file is published.
  std::unique_ptr<PendingFile> pending_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::shared_ptr<const Catalogue> catalogue_;
};

/// One unchanging view of the database, for one thread. What is not committed is undone.
class Transaction {
 public:
  enum Mode { kRead, kWrite };

  /// Writers take turns; one that is kept waiting for seconds fails.
  explicit Transaction(Database& database, Mode mode = kRead);
  ~Transaction();

  Connection& Sql() { return *sql_; }
  /// A writer asks before its first change.
  const std::shared_ptr<const Catalogue>& GetCatalogue();

  /// Deleted rows are overwritten at once, but traces stay in the search index, and in pages from
  /// which a row once moved. Clearing those takes too long to be done before the profile closes.
  void RequestPurge(std::int64_t deletedCount);

  /// Lets the pages that this transaction changes stay in memory until it ends, up to a limit, so
  /// that SQLite need not write a page to the log more than once. Memory is taken only as pages
  /// change, and given back when the transaction ends.
  void KeepChangedPages();

  /// Returns when the changes are on the disk.
  void Commit();
  /// A reader for another thread that sees what this one does, or null when the file has changed
  /// since this one began or no other connection can be had; this thread asks. It is for reading a
  /// share of many rows once, so it has a connection of its own, which keeps few pages in memory
  /// and is closed when it ends.
  std::unique_ptr<Transaction> Beside();

 private:
  Transaction(Database& database, Mode mode, std::unique_ptr<Connection> sql);

  Database& database_;
  Mode mode_;
  bool keepsChangedPages_ = false;
  /// Its connection is given back at the end, to serve later transactions.
  bool givesBack_ = true;
  std::unique_ptr<Connection> sql_;
  std::shared_ptr<const Catalogue> catalogue_;
};

/// The catalogue of what is stored now.
inline std::shared_ptr<const Catalogue> CurrentCatalogue(Database& database) {
  return Transaction(database).GetCatalogue();
}

}  // namespace client
