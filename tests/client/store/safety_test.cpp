// Crashes, full disks and profiles that cannot be used.
#include <csignal>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"

namespace {

// While one lives, SQLite's writes after the first few are cut short by a kill or a full disk.
class WriteFault {
 public:
  enum Kind { kKill, kFullDisk };

  WriteFault(Kind kind, int goodWrites) {
    kind_ = kind;
    goodWrites_ = goodWrites;
    Replace(reinterpret_cast<sqlite3_syscall_ptr>(Write));
  }
  ~WriteFault() { Replace(nullptr); }

 private:
  static void Replace(sqlite3_syscall_ptr call) {
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    files->xSetSystemCall(files, "pwrite64", call);
  }

  static ssize_t Write(int file, const void* bytes, size_t size, off64_t offset) {
    if (goodWrites_-- > 0) return pwrite64(file, bytes, size, offset);
    if (kind_ == kFullDisk) {
      errno = ENOSPC;
      return -1;
    }
    return pwrite64(file, bytes, size / 2, offset) + raise(SIGKILL);
  }

  static inline Kind kind_;
  static inline std::atomic<int> goodWrites_;
};

enum class Change { kRestore, kDeletion };

class InterruptionTest : public StoreTest, public testing::WithParamInterface<Change> {
 protected:
  InterruptionTest() {
    if (GetParam() == Change::kRestore) {
      const CIMTextMessageVector added = RandomMessages(300, 12);
      source_ = OtherProfile(added);
      after_.insert(after_.end(), added.begin(), added.end());
    } else {
      std::erase_if(after_, [](const CIMTextMessage& message) { return message.msgtype == L"IM"; });
    }
    profile_->AddMessages(before_);
    Close();
    original_ = ReadFile(database_);
  }

  HRESULT MakeChange() {
    return GetParam() == Change::kRestore ? Finish(*StartRestore(source_))
                                          : store_->DeleteByType(L"IM");
  }

  const CIMTextMessageVector before_ = RandomMessages(300, 11);
  CIMTextMessageVector after_ = before_;
  fs::path source_;
  std::string original_;
};

TEST_P(InterruptionTest, AKillLeavesAllOfItOrNone) {
  std::set<bool> outcomes;
  for (int writes = 0;; writes += 7) {
    SCOPED_TRACE(writes);
    WriteFile(database_, original_);
    const pid_t child = fork();
    if (child == 0) {
      Open();
      const WriteFault fault(WriteFault::kKill, writes);
      _exit(MakeChange() == S_OK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);

    Open();
    const bool changed = profile_->AllMessages().size() != before_.size();
    ExpectHistory(changed ? after_ : before_);
    Close();
    if (!WIFSIGNALED(status)) {
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(changed);
      break;
    }
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    outcomes.insert(changed);
  }
  EXPECT_THAT(outcomes, testing::SizeIs(2)) << "kills both before and after the commit";
}

TEST_P(InterruptionTest, AFullDiskIsAnErrorThatChangesNothing) {
  Open();
  int writes = 0;
  const auto tryChange = [&] {
    const WriteFault fault(WriteFault::kFullDisk, writes);
    return MakeChange();
  };
  for (; FAILED(tryChange()); writes += 7) {
    ExpectHistory(before_);
    ASSERT_LT(writes, 1000);
  }
  EXPECT_GT(writes, 0);
  Close();
  Open();
  ExpectHistory(after_);
}

INSTANTIATE_TEST_SUITE_P(, InterruptionTest, testing::Values(Change::kRestore, Change::kDeletion),
                         [](const auto& info) {
                           return info.param == Change::kRestore ? "Restore" : "Deletion";
                         });

using ProfileTest = StoreTest;

TEST_F(ProfileTest, ADamagedOrForeignFileIsRefusedAndLeftAsItIs) {
  profile_->AddMessages(RandomMessages(300, 13));
  Close();
  const std::string good = ReadFile(database_);
  RunSql(database_, "PRAGMA user_version = 2");
  const std::string newer = ReadFile(database_);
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
  for (const auto& [bytes, reason] : cases) {
    WriteFile(database_, bytes);
    EXPECT_THAT([&] { client::Profile::Open(folder_); },
                testing::ThrowsMessage<client::StoreError>(testing::HasSubstr(reason)));
    EXPECT_TRUE(ReadFile(database_) == bytes) << reason;
  }
}

TEST_F(ProfileTest, AReadOnlyProfileCannotBeChanged) {
  const CIMTextMessageVector messages = RandomMessages(20, 14);
  profile_->AddMessages(messages);
  Close();
  fs::permissions(files_.Path(), fs::perms::all);
  fs::permissions(folder_, fs::perms::all);
  fs::permissions(database_,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  // Permissions do not bind root.
  constexpr uid_t kNobody = 65534;
  const uid_t user = geteuid();
  ASSERT_EQ(seteuid(user == 0 ? kNobody : user), 0);
  EXPECT_THAT([&] { client::Profile::Open(folder_)->AddMessages(RandomMessages(1, 15)); },
              testing::ThrowsMessage<client::StoreError>(testing::HasSubstr("readonly")));
  ASSERT_EQ(seteuid(user), 0);

  Open();
  ExpectHistory(messages);
}

TEST_F(ProfileTest, WhatAKilledRestoreUnpackedGoesOnOpening) {
  Close();
  WriteFile(folder_ / ".unpacking/history.db", "somebody's messages");
  Open();
  EXPECT_FALSE(fs::exists(folder_ / ".unpacking"));
}

}  // namespace
