#include "client/store/database.h"

#include <sqlite3.h>

#include "client/store/descriptor_vfs.h"
#include "client/store/pending_file.h"
#include "client/store/schema.h"
#include "client/store/text_index.h"

namespace client {
namespace {

namespace fs = std::filesystem;

constexpr int kLockWaitMs = 5000;
constexpr int kLogWaitMs = 50;

std::string CacheSizePragma(int kibibytes) {
  return "PRAGMA cache_size = " + std::to_string(-kibibytes);
}

// In KiB, as SQLite takes a negative size. A large deletion changes most pages of a file of a
// million messages, and those of the search index in between; with too few pages in memory, it
// writes many of them to the log again and again. Measured on a million messages, twice the usual
// size saved a fifth of the time of deleting half of them, and more saved nothing further.
constexpr int kCacheKiB = 32000;
constexpr int kChangedPagesKiB = 64000;
constexpr int kReadOnceKiB = 2000;

void SetCacheSize(Connection& sql, int kibibytes) { sql.Handle().exec(CacheSizePragma(kibibytes)); }

// Writing a large file anew takes seconds. That is worth it only after the deletion of many
// messages, since SQLite moves rows, and may leave copies, only when pages become nearly empty.
constexpr std::uintmax_t kSmallFileBytes = 32 << 20;
constexpr std::int64_t kManyIsOneIn = 100;

// A file without a name has no locks, and is flushed when it takes one. What fails while it is
// written is dropped with it, so it needs no journal.
constexpr char kUnpublishedSetup[] = "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF";

bool Exists(const fs::path& file) { return fs::exists(fs::symlink_status(file)); }

// A new file's companions would be taken for its own.
void RequireNoLog(const fs::path& file) {
  const fs::path log = file.string() + kLogSuffix;
  if (fs::exists(log) && !fs::is_empty(log)) throw StoreError("only its log file is left");
}

// The file takes its name only when it is whole, so an empty one is always a damaged one. Until
// then it has none, so that a kill leaves nothing in the folder; it gets its log once it has one.
void CreateDatabase(const fs::path& file) {
  PendingFile pending(file, PendingFile::Naming::kNoneUntilPublished);
  {
    Connection sql(pending.Path(), SQLite::OPEN_READWRITE, DescriptorVfs());
    sql.Handle().exec(kUnpublishedSetup);
    CreateProfileTables(sql);
  }
  pending.PublishIfAbsent();
}

// The changes are safe in the log already, so a failure here is none of the caller's. While
// another connection writes, or reads what the log holds, this waits `waitMs` at most and then
// moves what it can.
void Checkpoint(Connection& sql, int waitMs = kLogWaitMs) {
  sqlite3* handle = sql.Handle().getHandle();
  sqlite3_busy_timeout(handle, waitMs);
  sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_busy_timeout(handle, kLockWaitMs);
}

}  // namespace

Database::Database(const fs::path& folder) : file_(fs::absolute(folder) / kDatabaseName) {
  fs::create_directories(folder);
  if (!Exists(file_)) {
    RequireNoLog(file_);
    CreateDatabase(file_);
  }
  if (fs::is_empty(file_)) throw StoreError("its file is empty");

  CheckFormatVersion(Transaction(*this).Sql());
  UseLog();
  Transaction(*this).GetCatalogue();
}

Database::Database(const fs::path& folder, Unpublished)
    : file_(fs::absolute(folder) / kDatabaseName) {
  fs::create_directories(folder);
  if (Exists(file_)) throw StoreError("it holds a history already");
  RequireNoLog(file_);
  pending_ = std::make_unique<PendingFile>(file_, PendingFile::Naming::kNoneUntilPublished);
  auto sql = Connect();
  CreateProfileTables(*sql);
  GiveBack(std::move(sql));
  Transaction(*this).GetCatalogue();
}

std::unique_ptr<Database> Database::CreateUnpublished(const fs::path& folder) {
  return std::unique_ptr<Database>(new Database(folder, Unpublished{}));
}

void Database::Publish() {
  {
    const std::lock_guard lock(mutex_);
    // The one connection would go on without locks.
    idle_.clear();
  }
  if (Exists(file_)) throw StoreError("it holds a history already");
  RequireNoLog(file_);
  pending_->PublishIfAbsent();
  pending_.reset();
  UseLog();
}

// A new file, also one whose creator was killed after it took its name. One that cannot have its
// log now, such as while another program reads it, works without and is tried again.
void Database::UseLog() {
  auto sql = Borrow();
  if (sql->Handle().execAndGet("PRAGMA journal_mode").getString() != "wal") {
    sql->Handle().tryExec("PRAGMA journal_mode = WAL");
  }
  GiveBack(std::move(sql));
}

Database::~Database() {
  // An unpublished file goes with its descriptor.
  if (pending_) return;
  try {
    const auto sql = Borrow();
    const std::int64_t deleted = sql->Number("SELECT purge_due FROM state");
    if (deleted == 0) return;
    const std::int64_t revision = sql->Number("SELECT revision FROM state");
    RewriteIndex(*sql);
    if (fs::file_size(file_) <= kSmallFileBytes ||
        deleted * kManyIsOneIn >= sql->Number("SELECT max(id) FROM messages")) {
      sql->Run("VACUUM");
    }
    sql->Run("UPDATE state SET purge_due = 0 WHERE revision = ?", revision);
    Checkpoint(*sql);
  } catch (const std::exception&) {
    // The purge stays due, and is tried again when the profile is next closed.
  }
}

bool Database::Owns(const fs::path& path) const {
  std::error_code missing;
  for (const char* suffix : {"", kLogSuffix, "-shm"}) {
    if (fs::equivalent(path, file_.string() + suffix, missing)) return true;
  }
  return false;
}

void Database::EmptyLog() {
  auto sql = Borrow();
  // A deletion may ask for this once for each of hundreds of partners, on the caller's thread; so
  // another program's lock is not waited for even briefly.
  Checkpoint(*sql, 0);
  GiveBack(std::move(sql));
}

std::unique_ptr<Connection> Database::Borrow() {
  if (const std::lock_guard lock(mutex_); !idle_.empty()) {
    auto sql = std::move(idle_.back());
    idle_.pop_back();
    return sql;
  } else if (pending_) {
    throw StoreError("a new history takes one change at a time");
  }
  return Connect();
}

std::unique_ptr<Connection> Database::Connect() {
  if (pending_) {
    auto sql =
        std::make_unique<Connection>(pending_->Path(), SQLite::OPEN_READWRITE, DescriptorVfs());
    sql->Handle().exec(kUnpublishedSetup);
    sql->Handle().exec("PRAGMA secure_delete = ON");
    SetCacheSize(*sql, kCacheKiB);
    return sql;
  }
  auto sql = std::make_unique<Connection>(file_, SQLite::OPEN_READWRITE);
  sql->Handle().setBusyTimeout(kLockWaitMs);
  sql->Handle().exec(
      "PRAGMA synchronous = FULL; PRAGMA secure_delete = ON; PRAGMA wal_autocheckpoint = 0");
  SetCacheSize(*sql, kCacheKiB);
  return sql;
}

void Database::GiveBack(std::unique_ptr<Connection> connection) {
  const std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

std::shared_ptr<const Catalogue> Database::CatalogueSeenBy(Connection& sql) {
  const std::int64_t revision = sql.Number("SELECT revision FROM state");
  if (const std::lock_guard lock(mutex_); catalogue_ && catalogue_->Revision() == revision) {
    return catalogue_;
  }
  auto loaded = std::make_shared<const Catalogue>(sql, revision);
  const std::lock_guard lock(mutex_);
  if (!catalogue_ || catalogue_->Revision() < revision) catalogue_ = loaded;
  return loaded;
}

Transaction::Transaction(Database& database, Mode mode)
    : Transaction(database, mode, database.Borrow()) {}

Transaction::Transaction(Database& database, Mode mode, std::unique_ptr<Connection> sql)
    : database_(database), mode_(mode), sql_(std::move(sql)) {
  sql_->Run(mode == kWrite ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
  sqlite3* handle = sql_->Handle().getHandle();
  if (!sqlite3_get_autocommit(handle)) sql_->Handle().tryExec("ROLLBACK");
  // A connection that cannot end its transaction is closed, which does end it.
  if (!sqlite3_get_autocommit(handle)) return;
  if (mode_ == kWrite) Checkpoint(*sql_);
  if (!givesBack_) return;
  try {
    // A connection that cannot give back the memory of the changed pages is closed, which does.
    if (keepsChangedPages_ && (sql_->Handle().tryExec(CacheSizePragma(kCacheKiB)) != SQLITE_OK ||
                               sql_->Handle().tryExec("PRAGMA shrink_memory") != SQLITE_OK)) {
      return;
    }
    database_.GiveBack(std::move(sql_));
  } catch (const std::exception&) {
    // So is one that cannot be kept.
  }
}

const std::shared_ptr<const Catalogue>& Transaction::GetCatalogue() {
  if (!catalogue_) catalogue_ = database_.CatalogueSeenBy(*sql_);
  return catalogue_;
}

void Transaction::KeepChangedPages() {
  if (std::exchange(keepsChangedPages_, true)) return;
  SetCacheSize(*sql_, kChangedPagesKiB);
}

std::unique_ptr<Transaction> Transaction::Beside() {
  // An unpublished file has one connection.
  if (database_.pending_) return nullptr;
  // Each commit counts a revision.
  const std::int64_t revision = sql_->Number("SELECT revision FROM state");
  try {
    // A connection of its own, which leaves the idle ones and their pages as they are.
    std::unique_ptr<Transaction> other(new Transaction(database_, kRead, database_.Connect()));
    other->givesBack_ = false;
    if (other->sql_->Number("SELECT revision FROM state") != revision) return nullptr;
    SetCacheSize(*other->sql_, kReadOnceKiB);
    return other;
  } catch (const SQLite::Exception&) {
    // This one can still do the reading.
    return nullptr;
  }
}

void Transaction::RequestPurge(std::int64_t deletedCount) {
  sql_->Run("UPDATE state SET purge_due = purge_due + ?", deletedCount);
}

void Transaction::Commit() {
  sql_->Run("UPDATE state SET revision = revision + 1");
  sql_->Run("COMMIT");
}

}  // namespace client
