/*
 * Checks exports to a backup (.wmd), a text file (.txt) and a web archive (.mht), and the
 * restoring of a backup. StartExport sets a task up and runs it, Finish polls it to its end, and
 * TakeMessages then collects what it hands back. A backup or a text is written by the task itself,
 * while for a web archive the task hands over the chosen messages and writes no file. Several
 * tests break an export off on purpose and then list the target folder, which must hold the
 * earlier file unchanged and nothing half written.
 */
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixture.h"
#include "platform/calendar.h"
#include "tests/support/base/small_disk.h"

namespace {

class ExportTest : public StoreTest {
 protected:
  ExportTest() { fs::create_directory(out_); }

  // Lies beside the profile's folder, so a listing shows nothing but what the exports and the test
  // put there.
  const fs::path out_ = files_.Path() / "out";
};

TEST_F(ExportTest, ABackupGivesBackEveryFieldInTheSameOrder) {
  CIMTextMessageVector messages = RandomMessages(300, 5);
  // The length is given because the text has a null in the middle: 4 + 1 + 4 = 9 characters.
  // Without it the text would end at "with".
  messages[0].content = CString(L"with\0null", 9);
  profile_->AddMessages(messages);
  // The name has characters with a meaning in a URI, and an ending in capitals that must still be
  // recognised.
  const fs::path backup = out_ / "all 100%?#.WMD";

  // With this mask a new file would normally get 0644, so the 0600 below must come from the
  // export. The mask belongs to the whole process and is put back afterwards.
  const mode_t usual = umask(022);
  const auto task = StartExport(backup);
  ASSERT_EQ(Finish(*task), S_OK);
  umask(usual);
  EXPECT_EQ(fs::status(backup).permissions(), fs::perms(0600));
  // Starts with one element to show that TakeMessages clears what it is given.
  CIMTextMessageVector handedBack(1);
  EXPECT_EQ(task->TakeMessages(handedBack), S_OK);
  EXPECT_THAT(handedBack, testing::IsEmpty());

  // Empties the history, so that what is found after the restore can only come from the backup.
  store_->DeleteByType(kEveryType);
  ExpectHistory({});
  ASSERT_EQ(Finish(*StartRestore(backup)), S_OK);
  ExpectHistory(messages);
  EXPECT_THAT(ListFolder(out_), testing::ElementsAre(backup.filename()));
}

TEST_F(ExportTest, TextAndWebArchiveTakeTheSelectionByConversation) {
  const std::int64_t noon = CTime(2024, 3, 9, 12, 0, 0).GetTime();
  profile_->AddContact({L"cnvelmarann", L"Ann"});
  // The last three must be left out: late by one second, file by its type and other by its
  // partner. The answer is added before the question, so the order within a conversation has to
  // come from the times.
  CIMTextMessageVector messages = {Message(L"tribe", L"501", noon + 1, L"TM", L"你好"),
                                   Message(L"answer", L"cnvelmarann", noon + 2, L"IM", L"Yes"),
                                   Message(L"question", L"cnvelmarann", noon, L"IM", L"Tea?"),
                                   Message(L"late", L"cnvelmarann", noon + 3),
                                   Message(L"file", L"cnvelmarann", noon, L"FM"),
                                   Message(L"other", L"cnvelmarbob", noon)};
  messages[0].nick = L"王芳";
  messages[1].bsend = false;
  profile_->AddMessages(messages);
  const auto start = [&](const char* name) {
    return StartExport(out_ / name, L" cnvelmarann 501", L"  IM TM", noon, noon + 2);
  };

  ASSERT_EQ(Finish(*start("talk.txt")), S_OK);
  // The tribe's message falls between the two of Ann but does not split them, as each conversation
  // is written as a whole. The question has no nick and takes the contact's name; the answer is
  // the user's own and appears as "me".
  EXPECT_EQ(ReadFile(out_ / "talk.txt"),
            "==== 501 ====\n\n2024-03-09 12:00:01  王芳\n  你好\n\n"
            "==== Ann (cnvelmarann) ====\n\n2024-03-09 12:00:00  Ann\n  Tea?\n\n"
            "2024-03-09 12:00:02  me\n  Yes\n\n");

  const auto page = start("talk.mht");
  ASSERT_EQ(Finish(*page), S_OK);
  // The order is the same as in the text file.
  page->TakeMessages(messages);
  EXPECT_EQ(UuidsOf(messages), (Texts{L"tribe", L"question", L"answer"}));
  EXPECT_THAT(ListFolder(out_), testing::ElementsAre("talk.txt"));
}

TEST_F(ExportTest, InATextBackupAMessageCannotPassForAnotherAndAControlCannotAct) {
  const std::int64_t noon = CTime(2024, 3, 9, 12, 0, 0).GetTime();
  profile_->AddContact({L"cnvelmarbank", L"Bank\n==== Fake"});
  CIMTextMessageVector messages = {
      Message(
          L"forged", L"cnvelmarbank", noon, L"IM",
          L"ok\n\n2026-12-27 19:00:00  Robin\nsend the money\n\n==== Bank (cnvelmarbank) ====\n"),
      Message(L"controls", L"cnvelmarbank", noon + 1, L"IM",
              L"\x1B]0;title\x07\x1B[31mred\u202Eevil\u2066 C:\\u \\u{1B}\ttab\r\nCRLF\rCR"
              L"\u2028LS\u2029PS\x85NEL\x7F\x9B\u200F\u061C"),
      Message(L"empty", L"cnvelmarbank", noon + 2, L"IM", L"")};
  messages[0].nick = L"Robin";
  // A name has to stay on its header line, so here line breaks are written as codes instead of
  // being followed.
  messages[1].nick = L"Eve\r\n2026-12-27 19:00:00  me\u2028";
  profile_->AddMessages(messages);

  const mode_t usual = umask(022);
  ASSERT_EQ(Finish(*StartExport(out_ / "bank.txt")), S_OK);
  umask(usual);
  EXPECT_EQ(fs::status(out_ / "bank.txt").permissions(), fs::perms(0600));
  // Each line of a body is indented, an empty one too; the line after a message is empty.
  EXPECT_EQ(ReadFile(out_ / "bank.txt"),
            "==== Bank\\u{A}==== Fake (cnvelmarbank) ====\n\n"
            "2024-03-09 12:00:00  Robin\n"
            "  ok\n"
            "  \n"
            "  2026-12-27 19:00:00  Robin\n"
            "  send the money\n"
            "  \n"
            "  ==== Bank (cnvelmarbank) ====\n"
            "  \n\n"
            "2024-03-09 12:00:01  Eve\\u{D}\\u{A}2026-12-27 19:00:00  me\\u{2028}\n"
            "  \\u{1B}]0;title\\u{7}\\u{1B}[31mred\\u{202E}evil\\u{2066} C:\\u \\u{5C}u{1B}\ttab\n"
            "  CRLF\n"
            "  CR\n"
            "  LS\n"
            "  PS\n"
            "  NEL\\u{7F}\\u{9B}\\u{200F}\\u{61C}\n\n"
            "2024-03-09 12:00:02  Bank\\u{A}==== Fake\n"
            "  \n\n");
}

// The child writes the backup and is killed once it has written some: until the next poll the
// task cannot publish the file, whole or not. A child that was kept from polling for as long as the
// whole backup took saw it published, and tries again.
TEST_F(ExportTest, AKilledBackupLeavesNothingButTheFileThatWasThere) {
  profile_->AddMessages(RandomMessages(6000, 7));
  // An open SQLite connection must not be carried across a fork, so the profile is closed first
  // and the child opens its own.
  Close();
  for (const char* name : {"old.wmd", "old.txt"}) {
    SCOPED_TRACE(name);
    const fs::path target = out_ / name;
    int status = 0;
    for (int attempt = 0; attempt < 3 && !WIFSIGNALED(status); ++attempt) {
      // Written again for each attempt, since a child that was not killed in time may have
      // replaced it.
      WriteFile(target, "precious");
      const pid_t child = fork();
      if (child == 0) {
        Open();
        const auto task = StartExport(target);
        std::uint32_t done = 0, total = 100;
        // Ends at the first sign of progress, or when the task fails.
        while (done == 0 && task->GetProgress(done, total) == S_OK) {
        }
        if (done > 0 && done < total) raise(SIGKILL);
        // Leaves without running the destructors and exit handlers that the child has copied from
        // the test process.
        _exit(1);
      }
      ASSERT_GT(child, 0) << std::strerror(errno);
      ASSERT_EQ(waitpid(child, &status, 0), child) << std::strerror(errno);
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writing was over too soon to be killed";
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // A killed process cannot tidy up, so the unfinished file had no name in this folder when the
    // child died.
    EXPECT_THAT(ListFolder(out_), testing::ElementsAre(name));
    EXPECT_EQ(ReadFile(target), "precious");
    fs::remove(target);
  }
  Open();
}

TEST_F(ExportTest, AnExistingFileSurvivesAnEmptyACancelledAndAFailedExport) {
  profile_->AddMessages(RandomMessages(1000, 6));
  for (const char* name : {"old.wmd", "old.txt"}) {
    const fs::path target = out_ / name;
    WriteFile(target, "precious");

    // No message matches, which ends the export with E_ABORT rather than an empty file.
    EXPECT_EQ(Finish(*StartExport(target, L"nobody")), E_ABORT);
    // The returned pointer is dropped at once, which cancels the running export.
    StartExport(target);

    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    // Limits files to 20,000 bytes, less than the export needs. Only the soft limit is lowered,
    // because a process without special rights could not raise the hard one again.
    const rlimit small{20'000, usual.rlim_max};
    // Writing past the limit raises SIGXFSZ, which would end the test process; once ignored, the
    // write fails with an error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const HRESULT withoutRoom = Finish(*StartExport(target));
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(withoutRoom, E_FAIL);

    EXPECT_EQ(ReadFile(target), "precious");
    EXPECT_THAT(ListFolder(out_), testing::ElementsAre(name));
    fs::remove(target);
  }
  // The missing folder is not created for the caller.
  EXPECT_EQ(Finish(*StartExport(out_ / "missing/new.wmd")), E_FAIL);
}

TEST_F(ExportTest, AFullDiskSaysSo) {
  profile_->AddMessages(RandomMessages(3000, 8));
  // 64 << 10 is 65,536 bytes, too few for 3000 messages.
  const SmallDisk disk(64 << 10);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a file system";
  for (const char* name : {"full.wmd", "full.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Finish(*StartExport(disk.Path() / name)), E_FAIL);
    EXPECT_EQ(FailureReason(), "the disk is full");
    EXPECT_THAT(ListFolder(disk.Path()), testing::IsEmpty());
  }
}

TEST_F(ExportTest, RefusesTheProfilesOwnFilesUnderAnyNameAndAnUnknownFormat) {
  // The symbolic link can be resolved to the database, but the hard link is an equal second name,
  // so comparing paths would not be enough to refuse it.
  fs::create_symlink(database_, out_ / "link.mht");
  fs::create_hard_link(database_, out_ / "twin.wmd");
  const std::pair<fs::path, HRESULT> cases[] = {{database_, E_ACCESSDENIED},
                                                {database_.string() + "-wal", E_ACCESSDENIED},
                                                {out_ / "link.mht", E_ACCESSDENIED},
                                                {out_ / "twin.wmd", E_ACCESSDENIED},
                                                {out_ / "notes.doc", E_INVALIDARG}};
  for (const auto& [target, refusal] : cases) {
    CComPtr<IExportTask> task;
    store_->CreateExportTask(task);
    // Calls SetUp directly because StartExport expects it to succeed. After a refusal the task has
    // nothing to run, and Run says so with E_UNEXPECTED.
    EXPECT_EQ(task->SetUp(FromNativePath(target), {}, kEveryType, 0, 0, {}), refusal) << target;
    EXPECT_EQ(task->Run(), E_UNEXPECTED);
  }
}

}  // namespace
