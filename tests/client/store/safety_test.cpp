// Crashes, full disks and profiles that cannot be used.
#include <csignal>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include "client/store/database.h"
#include "fixture.h"

namespace {

// While one lives, SQLite's writes after the first few are cut short by a kill or a full disk.
class WriteFault {
 public:
  // kKill ends the process during a write, so no destructor or rollback runs. kFullDisk fails the
  // write and lets the process go on to report the error.
  enum Kind { kKill, kFullDisk };

  // `goodWrites` is how many writes succeed before the fault sets in; 0 hits the very first one.
  // The settings are stored before the call is replaced, because Write reads them.
  WriteFault(Kind kind, int goodWrites) {
    kind_ = kind;
    goodWrites_ = goodWrites;
    Replace(reinterpret_cast<sqlite3_syscall_ptr>(Write));
  }
  // A null pointer makes SQLite put its built-in call back.
  ~WriteFault() { Replace(nullptr); }

 private:
  static void Replace(sqlite3_syscall_ptr call) {
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    // SQLite looks the call up by this name, and the replacement holds for the whole process, not
    // for one connection. Write must keep the signature of pwrite64.
    files->xSetSystemCall(files, "pwrite64", call);
  }

  static ssize_t Write(int file, const void* bytes, size_t size, off64_t offset) {
    // With goodWrites_ at 7, seven calls pass and the eighth fails. The counter then goes on below
    // zero, so later writes fail too and a retry inside SQLite doesn't get through.
    if (goodWrites_-- > 0) return pwrite64(file, bytes, size, offset);
    if (kind_ == kFullDisk) {
      // SQLite reads errno after a failed write: ENOSPC becomes its "full" error, where other
      // values become a general I/O error.
      errno = ENOSPC;
      return -1;
    }
    return pwrite64(file, bytes, size / 2, offset) + raise(SIGKILL);
  }

  // Static because SQLite takes a plain function pointer, which has no object to carry state. Two
  // faults alive at once would therefore share one kind and one counter.
  static inline Kind kind_;
  static inline std::atomic<int> goodWrites_;
};

enum class Change { kRestore, kDeletion };

// Holds one change as three fixed points: the file to start from, the history expected without the
// change and the history expected with it. An interrupted change must end at one of the two
// histories.
class InterruptionTest : public StoreTest, public testing::WithParamInterface<Change> {
 protected:
  // before_ and after_ are already filled when this body runs, so it only has to turn after_ into
  // the result of the change: a restore adds the other profile's messages, a deletion drops those
  // of type "IM".
  InterruptionTest() {
    if (GetParam() == Change::kRestore) {
      const CIMTextMessageVector added = RandomMessages(300, 12);
      source_ = OtherProfile(added);
      after_.insert(after_.end(), added.begin(), added.end());
    } else {
      std::erase_if(after_, [](const CIMTextMessage& message) { return message.msgtype == L"IM"; });
    }
    profile_->AddMessages(before_);
    // Closing comes before reading because SQLite moves its log into the database file when the
    // last connection closes. Read earlier, the file could lack the messages just added.
    Close();
    original_ = ReadFile(database_);
  }

  // Needs an open profile. Both changes report through an HRESULT, so the tests treat them alike.
  HRESULT MakeChange() {
    return GetParam() == Change::kRestore ? Finish(*StartRestore(source_))
                                          : store_->DeleteByType(L"IM");
  }

  const CIMTextMessageVector before_ = RandomMessages(300, 11);
  // Copied from before_, so it must stay declared after it.
  CIMTextMessageVector after_ = before_;
  fs::path source_;
  std::string original_;
};

TEST_P(InterruptionTest, AKillLeavesAllOfItOrNone) {
  std::set<bool> outcomes;
  // Tries a kill after 0, 7, 14 and so on good writes. The loop has no upper bound; it ends with
  // the first child that finishes its change before the fault sets in.
  for (int writes = 0;; writes += 7) {
    SCOPED_TRACE(writes);
    // The child before this one may have committed its change, so each round starts again from the
    // same bytes.
    WriteFile(database_, original_);
    // The profile is closed here in every round, which matters because an SQLite connection must
    // not be carried across a fork.
    const pid_t child = fork();
    if (child == 0) {
      Open();
      // Set after Open, so that the count covers the writes of the change and not those of
      // opening.
      const WriteFault fault(WriteFault::kKill, writes);
      // _exit skips the destructors and the exit handlers of the test program, which belong to the
      // parent.
      _exit(MakeChange() == S_OK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);

    Open();
    // The number of messages only picks which history to expect; ExpectHistory then compares with
    // it. A half-done change, say 450 messages where 300 or 600 are right, counts as changed and
    // then fails against after_.
    const bool changed = profile_->AllMessages().size() != before_.size();
    ExpectHistory(changed ? after_ : before_);
    Close();
    if (!WIFSIGNALED(status)) {
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(changed);
      break;
    }
    // Another signal would mean that the change crashed by itself.
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    outcomes.insert(changed);
  }
  // The set can hold just false and true, so two entries mean that both outcomes came up. Without
  // this check the test could pass although no kill ever fell after the commit.
  EXPECT_THAT(outcomes, testing::SizeIs(2)) << "kills both before and after the commit";
}

TEST_P(InterruptionTest, AFullDiskIsAnErrorThatChangesNothing) {
  Open();
  int writes = 0;
  // The fault ends when the lambda returns, so the checks that follow run with working writes.
  const auto tryChange = [&] {
    const WriteFault fault(WriteFault::kFullDisk, writes);
    return MakeChange();
  };
  // Unlike after a kill, the same open profile is used again for the next try. This also shows
  // that a failed change leaves its connection fit for another.
  for (; FAILED(tryChange()); writes += 7) {
    EXPECT_EQ(FailureReason(), "the disk is full");
    ExpectHistory(before_);
    // Keeps a change that never succeeds from looping forever: writes = 994 still passes, 1001
    // stops the test.
    ASSERT_LT(writes, 1000);
  }
  // Still 0 if the first try succeeded, in which case no full disk was ever met.
  EXPECT_GT(writes, 0);
  Close();
  // Opened afresh, so that the history comes from the file and not from anything the profile kept
  // in memory.
  Open();
  ExpectHistory(after_);
}

INSTANTIATE_TEST_SUITE_P(, InterruptionTest, testing::Values(Change::kRestore, Change::kDeletion),
                         [](const auto& info) {
                           return info.param == Change::kRestore ? "Restore" : "Deletion";
                         });

class ProfileTest : public StoreTest {
 protected:
  /// Runs `work` on a closed profile whose folder everybody may change but whose database nobody
  /// may, as somebody else; then opens the profile again.
  template <class Work>
  auto WithReadOnlyDatabase(Work&& work) {
    Close();
    // Somebody else has to pass through the parent folder to reach the profile, and SQLite has to
    // be able to create its log files beside the database.
    fs::permissions(files_.Path(), fs::perms::all);
    fs::permissions(folder_, fs::perms::all);
    fs::permissions(database_,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The result is kept in a variable, so `work` must return a value, even if just a 0.
    const auto result = AsSomebodyElse(work);
    fs::permissions(database_, fs::perms::owner_read | fs::perms::owner_write);
    Open();
    return result;
  }

  /// Runs `work` as somebody whom permissions bind, which root is not.
  template <class Work>
  static auto AsSomebodyElse(Work&& work) {
    constexpr uid_t kNobody = 65534;
    const uid_t user = geteuid();
    // Only the effective user changes. The real one stays root, which is what permits the way back
    // below. A user who isn't root stays who they are, since file permissions bind them already.
    EXPECT_EQ(seteuid(user == 0 ? kNobody : user), 0);
    const auto result = work();
    EXPECT_EQ(seteuid(user), 0);
    return result;
  }
};

TEST_F(ProfileTest, ADamagedOrForeignFileIsRefusedAndLeftAsItIs) {
  profile_->AddMessages(RandomMessages(300, 13));
  Close();
  const std::string good = ReadFile(database_);
  RunSql(database_, "PRAGMA user_version = 2");
  const std::string newer = ReadFile(database_);
  // Sets the version back to 1 so that the version check passes and the times are the one thing
  // left to refuse.
  RunSql(database_,
         "PRAGMA user_version = 1; UPDATE timelines SET times = x'ffffffffffffffffff01'");
  const std::string badTimes = ReadFile(database_);

  const std::pair<std::string, const char*> cases[] = {
      {"", "empty"},
      {std::string(5000, 'x'), "not a database"},
      {good.substr(0, good.size() / 2), "malformed"},
      {newer, "newer version"},
      {badTimes, "damaged"},
  };
  // The empty file matters because SQLite by itself would take it for a new, empty database.
  for (const auto& [bytes, reason] : cases) {
    WriteFile(database_, bytes);
    EXPECT_THAT([&] { client::Profile::Open(folder_); },
                testing::ThrowsMessage<client::StoreError>(testing::HasSubstr(reason)));
    // Compared inside EXPECT_TRUE so that a failure prints the reason and not two whole binary
    // files.
    EXPECT_TRUE(ReadFile(database_) == bytes) << reason;
  }
}

TEST_F(ProfileTest, AReadOnlyProfileCannotBeChanged) {
  const CIMTextMessageVector messages = RandomMessages(20, 14);
  profile_->AddMessages(messages);
  WithReadOnlyDatabase([&] {
    // "readonly" in one word is SQLite's own wording for a refused write. The folder can be
    // written here, unlike in the next test, where opening itself is refused with the profile's
    // own message.
    EXPECT_THAT([&] { client::Profile::Open(folder_)->AddMessages(RandomMessages(1, 15)); },
                testing::ThrowsMessage<client::StoreError>(testing::HasSubstr("readonly")));
    return 0;
  });
  ExpectHistory(messages);
}

// Its connection cannot be set back for later transactions when memory runs out.
// By permissions, which bind somebody else, and by a file system that is mounted so, which binds
// root too.
TEST_F(ProfileTest, AProfileThatCannotBeWrittenSaysSo) {
  profile_->AddMessages(RandomMessages(20, 19));
  Close();
  // Turns the exception into text, so that AsSomebodyElse gets a normal return and reaches the
  // line that sets the user back.
  const auto open = [&] {
    try {
      client::Profile::Open(folder_);
      return std::string("opened");
    } catch (const client::StoreError& error) {
      return std::string(error.what());
    }
  };
  fs::permissions(files_.Path(), fs::perms::all);
  fs::permissions(folder_, fs::perms(0555));
  fs::permissions(database_, fs::perms(0444));
  EXPECT_THAT(AsSomebodyElse(open), testing::HasSubstr("the profile is read-only"));
  // Writable again before the mount, so that the mount is the only thing left that can make the
  // profile read-only.
  fs::permissions(folder_, fs::perms(0700));
  fs::permissions(database_, fs::perms(0600));

  const TempFolder mountPoint;
  // Mounting needs privileges; without them this half is skipped and not failed.
  if (mount(folder_.c_str(), mountPoint.Path().c_str(), nullptr, MS_BIND, nullptr) == 0) {
    // Linux ignores the read-only flag on the first bind mount, so a second call has to set it.
    const bool readOnly = mount(nullptr, mountPoint.Path().c_str(), nullptr,
                                MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    std::string opened;
    if (readOnly) {
      try {
        client::Profile::Open(mountPoint.Path());
        opened = "opened";
      } catch (const client::StoreError& error) {
        opened = error.what();
      }
    }
    // Unmounted before the result is checked and before mountPoint is destroyed, since the
    // profile's own files are visible through that folder. Detaching works even while something
    // still uses the mount.
    umount2(mountPoint.Path().c_str(), MNT_DETACH);
    if (readOnly) {
      EXPECT_THAT(opened, testing::HasSubstr("the profile is read-only"));
    }
  }
  Open();
}

TEST_F(ProfileTest, ATransactionEndsQuietlyWithoutMemory) {
  // Runs in a child process, so the memory limit can't reach other tests. With a limit of one byte
  // SQLite's allocations fail while `writing` is destroyed; an exception leaving that destructor
  // would end the child with a signal and not with code 0. A limit of 0 lifts it again for the
  // check that the profile still opens.
  EXPECT_EXIT(
      {
        {
          client::Transaction writing(profile_->GetDatabase(), client::Transaction::kWrite);
          writing.KeepChangedPages();
          writing.Commit();
          sqlite3_hard_heap_limit64(1);
        }
        sqlite3_hard_heap_limit64(0);
        std::_Exit(client::Profile::Open(folder_)->AllMessages().empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// Runs `work` in a child process that the system kills once it writes past `limit` bytes into a
// file; whether it was killed so.
template <typename Work>
bool KilledWritingPast(rlim_t limit, const Work& work) {
  const pid_t child = fork();
  if (child == 0) {
    // If the signal were ignored, a state that children inherit, the write would fail with an
    // error and the process would live on.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit small{.rlim_cur = limit, .rlim_max = limit};
    setrlimit(RLIMIT_FSIZE, &small);
    work();
    // Reached when no file grew past the limit; the parent then sees a normal exit and returns
    // false.
    _exit(0);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

// Here the kill comes while it creates the database.
TEST_F(ProfileTest, AKillWhileAProfileIsCreatedLeavesNothing) {
  const fs::path folder = files_.Path() / "new";
  fs::create_directory(folder);
  ASSERT_TRUE(KilledWritingPast(8192, [&] { client::Profile::Open(folder); }));
  // A killed process can't tidy up, so an empty folder means that the unfinished database had no
  // name there when the kill came.
  EXPECT_THAT(ListFolder(folder), testing::IsEmpty());

  const CIMTextMessageVector messages = RandomMessages(20, 18);
  client::Profile::Open(folder)->AddMessages(messages);
  EXPECT_EQ(client::Profile::Open(folder)->AllMessages(), ByTime(messages));
  // Also when the creator was killed before the file had its log.
  const auto logMode = [&] {
    // Asks through a connection of its own, which reports the mode stored in the file.
    return SQLite::Database(folder / "history.db").execAndGet("PRAGMA journal_mode").getString();
  };
  EXPECT_EQ(logMode(), "wal");
  RunSql(folder / "history.db", "PRAGMA journal_mode = DELETE");
  {
    // While another program reads it, it works without.
    SQLite::Database other(folder / "history.db");
    // The SELECT inside the open transaction keeps a read lock. Switching to the "wal" mode needs
    // the database for itself, so Open has to leave the mode as it is and still work.
    other.exec("BEGIN; SELECT count(*) FROM messages");
    EXPECT_EQ(client::Profile::Open(folder)->AllMessages(), ByTime(messages));
  }
  EXPECT_EQ(logMode(), "delete");
  EXPECT_EQ(client::Profile::Open(folder)->AllMessages(), ByTime(messages));
  // With the reader gone, the Open just before could make the switch.
  EXPECT_EQ(logMode(), "wal");
}

// A history that is filled before it takes its name is whole or absent.
TEST_F(ProfileTest, AHistoryFilledBeforeItHasItsNameIsWholeOrAbsent) {
  const fs::path folder = files_.Path() / "new";
  const CIMTextMessageVector messages = RandomMessages(2000, 19);
  const auto fill = [&](const std::shared_ptr<client::Profile>& profile) {
    profile->AddContact({L"cnvelmarbob", L"Bob"});
    // 2000 messages go in as 20 calls of 100, so a kill can fall between calls when some messages
    // are already stored.
    for (std::size_t at = 0; at < messages.size(); at += 100) {
      profile->AddMessages({messages.begin() + at, messages.begin() + at + 100});
    }
  };
  // Killed while the messages go in.
  ASSERT_TRUE(KilledWritingPast(256 << 10, [&] { client::Profile::Create(folder, fill); }));
  EXPECT_THAT(ListFolder(folder), testing::IsEmpty());

  // An error thrown by the filling code must come out of Create and leave as little behind as a
  // kill does.
  EXPECT_THROW(client::Profile::Create(folder, [](const auto&) { throw client::StoreError("no"); }),
               client::StoreError);
  EXPECT_THAT(ListFolder(folder), testing::IsEmpty());

  // The same folder serves again after the kill and the error, so neither left anything that
  // blocks a new history.
  EXPECT_EQ(client::Profile::Create(folder, fill)->AllMessages(), ByTime(messages));
  const auto reopened = client::Profile::Open(folder);
  EXPECT_EQ(reopened->AllMessages(), ByTime(messages));
  EXPECT_EQ(reopened->FindContact(L"cnvelmarbob")->name, L"Bob");
  EXPECT_EQ(SQLite::Database(folder / "history.db").execAndGet("PRAGMA journal_mode").getString(),
            "wal");
  EXPECT_THAT([&] { client::Profile::Create(folder, fill); },
              testing::ThrowsMessage<client::StoreError>(
                  testing::HasSubstr("cannot be created: it holds a history already")));

  // One that another made meanwhile stays.
  const fs::path other = files_.Path() / "other";
  // Makes a history in the same folder while Create is still filling its own. A check at the start
  // of Create can't notice it, so the refusal has to come when the filled one takes its name.
  const auto fillBeside = [&](const std::shared_ptr<client::Profile>& profile) {
    fill(profile);
    client::Profile::Open(other)->AddMessages({messages[0]});
  };
  EXPECT_THROW(client::Profile::Create(other, fillBeside), client::StoreError);
  // The one message of the other history is left, neither replaced by the 2000 nor mixed with
  // them.
  EXPECT_EQ(client::Profile::Open(other)->AllMessages(), CIMTextMessageVector{messages[0]});
}

TEST_F(ProfileTest, WhatAKilledRestoreUnpackedGoesOnOpening) {
  Close();
  WriteFile(folder_ / ".unpacking/history.db", "somebody's messages");
  Open();
  EXPECT_FALSE(fs::exists(folder_ / ".unpacking"));
}

// Each reason is a sentence for the person who chose the file.
TEST_F(ProfileTest, ARefusedRestoreSaysWhy) {
  const CIMTextMessageVector own = RandomMessages(20, 16);
  profile_->AddMessages(own);
  const fs::path copy = OtherProfile(RandomMessages(200, 17));
  const std::string good = ReadFile(copy);
  const auto file = [&](const char* name, const std::string& bytes, const char* statements = "") {
    const fs::path path = files_.Path() / name;
    WriteFile(path, bytes);
    if (*statements) RunSql(path, statements);
    return path;
  };
  const auto restore = [&](const fs::path& source) { return Finish(*StartRestore(source)); };
  // Drives the import by asking for progress until it completes or fails. A failure in Start skips
  // the loop, and its result is returned as it is.
  const auto unpack = [&](const fs::path& source) {
    const auto importer = client::NewCoreObject<IArchiveImportService>();
    HRESULT result = importer->Start({}, FromNativePath(source));
    std::uint32_t done = 0, total = 0;
    for (ImportStage stage = ImportStage::kMessages;
         SUCCEEDED(result) && stage != ImportStage::kComplete;) {
      result = importer->GetProgress(done, total, stage);
    }
    return result;
  };

  const fs::path unsafe = files_.Path() / "unsafe.atb";
  zip_t* zip = zip_open(unsafe.c_str(), ZIP_CREATE, nullptr);
  for (const char* name : {"history.db", "../images/out.png"}) {
    // The final 0 leaves `good` in the test's hands. libzip reads the buffer when the archive is
    // closed, so `good` must live until then.
    zip_file_add(zip, name, zip_source_buffer(zip, good.data(), good.size(), 0), 0);
  }
  ASSERT_EQ(zip_close(zip), 0);

  const struct {
    const char* name;
    boost::function<HRESULT()> refused;
    const char* reason;
  } cases[] = {
      {"read-only",
       [&] {
         // Opens up the backup and its folder, so that the profile is the only obstacle for
         // somebody else.
         fs::permissions(copy.parent_path(), fs::perms::all);
         fs::permissions(copy, fs::perms::all);
         return WithReadOnlyDatabase([&] {
           // WithReadOnlyDatabase has closed the profile, so it is opened here as the other user
           // and closed again before the permissions come back.
           Open();
           const HRESULT result = restore(copy);
           Close();
           return result;
         });
       },
       "the profile is read-only"},
      {"full disk",
       [&] {
         const WriteFault fault(WriteFault::kFullDisk, 0);
         return restore(copy);
       },
       "the disk is full"},
      {"locked",
       [&] {
         SQLite::Database other(database_, SQLite::OPEN_READWRITE);
         // Takes the write lock and holds it until `other` is destroyed, which is after the
         // restore has returned.
         other.exec("BEGIN IMMEDIATE");
         return restore(copy);
       },
       "another program is using the profile"},
      {"damaged", [&] { return restore(file("cut.wmd", good.substr(0, good.size() / 2))); },
       "it is damaged"},
      {"newer", [&] { return restore(file("newer.wmd", good, "PRAGMA user_version = 2")); },
       "newer version"},
      {"unsafe path", [&] { return unpack(unsafe); }, "a path that leads outside the profile"},
      {"no backup", [&] { return restore(file("text.wmd", "Dear Ann, ...")); },
       "it is not a message history"},
      {"no zip", [&] { return unpack(file("text.atb", "Dear Ann, ...")); }, "it is no zip file"},
      {"no file", [&] { return unpack(files_.Path() / "missing.atb"); }, "there is no such file"},
      {"unreadable",
       [&] {
         const fs::path secret = file("secret.wmd", good);
         fs::permissions(secret, fs::perms::none);
         // Root could read the file in spite of its permissions, so the restore runs as somebody
         // else.
         return AsSomebodyElse([&] { return restore(secret); });
       },
       "it cannot be read"},
  };
  // The cases share one profile, so each refusal must also leave it usable for the next. The
  // result is E_FAIL throughout; the reason text is what tells them apart.
  for (const auto& [name, refused, reason] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(refused(), E_FAIL);
    EXPECT_THAT(FailureReason(), testing::HasSubstr(reason));
    ExpectHistory(own);
  }
}

}  // namespace
