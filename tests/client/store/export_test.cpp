#include <csignal>

#include <sys/resource.h>

#include "fixture.h"
#include "platform/calendar.h"

namespace {

class ExportTest : public StoreTest {
 protected:
  ExportTest() { fs::create_directory(out_); }

  const fs::path out_ = files_.Path() / "out";
};

TEST_F(ExportTest, ABackupGivesBackEveryFieldInTheSameOrder) {
  CIMTextMessageVector messages = RandomMessages(300, 5);
  messages[0].content = CString(L"with\0null", 9);
  profile_->AddMessages(messages);
  const fs::path backup = out_ / "all 100%?#.WMD";

  const auto task = StartExport(backup);
  ASSERT_EQ(Finish(*task), S_OK);
  CIMTextMessageVector handedBack(1);
  EXPECT_EQ(task->TakeMessages(handedBack), S_OK);
  EXPECT_THAT(handedBack, testing::IsEmpty());

  store_->DeleteByType(kEveryType);
  ExpectHistory({});
  ASSERT_EQ(Finish(*StartRestore(backup)), S_OK);
  ExpectHistory(messages);
  EXPECT_THAT(ListFolder(out_), testing::ElementsAre(backup.filename()));
}

TEST_F(ExportTest, TextAndWebArchiveTakeTheSelectionByConversation) {
  const std::int64_t noon = CTime(2024, 3, 9, 12, 0, 0).GetTime();
  profile_->AddContact({L"cnvelmarann", L"Ann"});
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
  EXPECT_EQ(ReadFile(out_ / "talk.txt"),
            "==== 501 ====\n\n2024-03-09 12:00:01  王芳\n你好\n\n"
            "==== Ann (cnvelmarann) ====\n\n2024-03-09 12:00:00  Ann\nTea?\n\n"
            "2024-03-09 12:00:02  me\nYes\n\n");

  const auto page = start("talk.mht");
  ASSERT_EQ(Finish(*page), S_OK);
  page->TakeMessages(messages);
  EXPECT_EQ(UuidsOf(messages), (Texts{L"tribe", L"question", L"answer"}));
  EXPECT_THAT(ListFolder(out_), testing::ElementsAre("talk.txt"));
}

TEST_F(ExportTest, AnExistingFileSurvivesAnEmptyACancelledAndAFailedExport) {
  profile_->AddMessages(RandomMessages(1000, 6));
  for (const char* name : {"old.wmd", "old.txt"}) {
    const fs::path target = out_ / name;
    WriteFile(target, "precious");

    EXPECT_EQ(Finish(*StartExport(target, L"nobody")), E_ABORT);
    StartExport(target);

    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small{20'000, usual.rlim_max};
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
  EXPECT_EQ(Finish(*StartExport(out_ / "missing/new.wmd")), E_FAIL);
}

TEST_F(ExportTest, RefusesTheProfilesOwnFilesUnderAnyNameAndAnUnknownFormat) {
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
    EXPECT_EQ(task->SetUp(FromNativePath(target), {}, kEveryType, 0, 0, {}), refusal) << target;
    EXPECT_EQ(task->Run(), E_UNEXPECTED);
  }
}

}  // namespace
