// The program, started as a person starts it.
#include <QProcess>
#include <csignal>
#include <fstream>
#include <thread>

#include <SQLiteCpp/Database.h>

#include "client/app/import.h"
#include "client/app/options.h"
#include "client/sample/sample.h"
#include "platform/files.h"
#include "tests/support/window/window_test.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The folder of the test executable, where the tests expect the program, the libraries and the
// resources.
fs::path BinFolder() { return fs::path(ToNativePath(GetModuleFileName())).parent_path(); }

struct Outcome {
  /// -1 when it crashed.
  int exitCode;
  // Standard output and standard error together, in the order in which they arrived.
  std::string output;
};

// Runs a program to its end and collects what it printed. DISPLAY is removed, so that `xcb` finds
// no display even when the tests run on a desktop.
Outcome Start(const fs::path& program, const QStringList& arguments,
              const QString& platform = "offscreen") {
  QProcess process;
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", platform);
  environment.remove("DISPLAY");
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program.c_str(), arguments);
  // False after two minutes without an exit as well as after a crash, so a hang is also reported
  // as -1.
  const bool exited =
      process.waitForFinished(120'000) && process.exitStatus() == QProcess::NormalExit;
  return {exited ? process.exitCode() : -1, process.readAll().toStdString()};
}

TEST(Program, SaysInOneSentenceWhyItCannotStart) {
  const TempFolder folder;
  const QString root = folder.Path().c_str();
  fs::create_directory(folder.Path() / "damaged");
  // 4096 bytes of `x` lack the header of an SQLite file. The size is compared again at the end to
  // show that the refusals left the file alone.
  std::ofstream(folder.Path() / "damaged/history.db") << std::string(4096, 'x');
  std::ofstream(folder.Path() / "text.atb") << "This is no zip.";
  {
    // A copy of a profile whose contact list has a value that a restore refuses, made by hand.
    const auto other = client::Profile::Open(folder.Path() / "other");
    other->AddContact({L"cnvelmarbob", L"Bob", 0, L"", L"sign\u00e9Qz7"});
    other->AddMessages({{.uuid = L"id", .msgtype = L"IM", .uid = L"cnvelmarbob"}});
  }
  {
    // The profile was closed with the block above, before its database file is read here.
    std::ifstream in(folder.Path() / "other/history.db", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // `sign` takes bytes 0 to 3 and the accented letter bytes 4 and 5, so offset 5 is the letter's
    // second byte. The byte 0xFE occurs nowhere in UTF-8, and replacing one byte by one keeps the
    // file's layout intact.
    bytes[bytes.find("sign\xc3\xa9Qz7") + 5] = '\xfe';
    std::ofstream(folder.Path() / "copy.bak", std::ios::binary) << bytes;
  }
  // Each row pairs a command line with a part of the message it should cause. Rows run without a
  // display server unless they name another platform, as the last one does.
  const struct {
    QStringList arguments;
    const char* reason;
    QString platform = "offscreen";
  } cases[] = {
      {{"--colour"}, "no option --colour"},
      {{"--profile"}, "needs a value"},
      {{"--sample", "-5"}, "takes a number"},
      {{"--contact", "a", "--tribe", "b"}, "only one"},
      {{"--profile", root + "/damaged"}, "damaged"},
      {{"--profile", root + "/damaged", "--sample", "5"}, "only a new profile"},
      {{"--profile", root + "/a", "--import", root + "/none.wmd"}, "no file"},
      {{"--profile", root + "/a", "--import", root + "/damaged/history.db"},
       "could not be restored, since it is not a message history. The history is unchanged"},
      {{"--profile", root + "/a", "--import", root + "/text.atb"}, "since it is no zip file"},
      {{"--profile", root + "/a", "--import", root + "/copy.bak"},
       "since its column contacts.signature holds a text that is no valid UTF-8. The history is "
       "unchanged"},
      {{"--profile", root + "/a", "--import", root + "/damaged"}, "since it is a folder"},
      {{"--profile", root + "/b"}, "no display", "xcb"},
  };
  for (const auto& [arguments, reason, platform] : cases) {
    const Outcome outcome = Start(BinFolder() / "annalex", arguments, platform);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    // Exactly one line, starting with the program's name and ending in a full stop, so neither a
    // stray library warning nor a second sentence on a new line passes.
    EXPECT_THAT(outcome.output, testing::MatchesRegex("annalex: [^\n]*\\.\n"));
    EXPECT_THAT(outcome.output, HasSubstr(reason));
  }
  EXPECT_EQ(fs::file_size(folder.Path() / "damaged/history.db"), 4096u);

  // Started with `xcb` and no display, so this passes only if the help is printed without needing
  // one.
  const Outcome help = Start(BinFolder() / "annalex", {"--help"}, "xcb");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.output, client::kUsage);
}

using ProgramTest = WindowTest;

TEST_F(ProgramTest, ImportsAnotherProfilesDatabaseWithItsContacts) {
  {
    // The block closes the source profile before its file is imported.
    const auto other = client::Profile::Open(files.Path());
    other->AddGroup({.id = 1, .name = L"Friends"});
    // `groupId` links Bob to the group above, which is why the tree path below leads through
    // Friends.
    other->AddContact({.uid = L"cnvelmarbob", .name = L"Bob", .groupId = 1});
    other->AddMessages({Message(L"IM", L"cnvelmarbob", L"hello")});
  }
  client::ImportFile(files.Path() / "history.db");
  Open();
  ui_test::SelectNode("All contacts/Friends/Bob");
  EXPECT_EQ(ui_test::ShownIds(), QStringList{"hello"});
}

// A copy of a profile's database that lacks some of the contact list's tables brings those that it
// has; one without any of them brings its messages.
TEST_F(ProgramTest, ImportsWhatACopyHasOfAContactList) {
  // Each pair is a file name and the SQL that removes tables from that copy. The name doubles as
  // the id of the copy's one message, so the checks below can tell which copy a message came from.
  const std::pair<const char*, const char*> copies[] = {
      {"no emotions.bak", "DROP TABLE emotions"},
      {"only contacts_msglog.db",
       "DROP TABLE contact_groups; DROP TABLE tribes; DROP TABLE multi_chats; DROP TABLE emotions"},
      {"none.bak",
       "DROP TABLE contact_groups; DROP TABLE contacts; DROP TABLE tribes; DROP TABLE multi_chats; "
       "DROP TABLE emotions"},
  };
  int made = 0;
  for (const auto& [name, drop] : copies) {
    const TempFolder other;
    {
      const auto profile = client::Profile::Open(other.Path());
      profile->AddGroup({.id = 1, .name = L"Climbing"});
      // Members in braces are evaluated in order, so the uid raises the counter first and the name
      // then uses the same number: the first copy yields cnvelmarfrank1 and Frank 1.
      profile->AddContact({.uid = Format(L"cnvelmarfrank%d", ++made),
                           .name = Format(L"Frank %d", made),
                           .groupId = 1});
      profile->AddMessages(
          {Message(L"IM", Format(L"cnvelmarfrank%d", made), CString::FromUtf8(name))});
    }
    fs::copy_file(other.Path() / "history.db", files.Path() / name);
    // The temporary connection closes at the end of this statement, before the file is imported.
    SQLite::Database(files.Path() / name, SQLite::OPEN_READWRITE).exec(drop);
    client::ImportFile(files.Path() / name);
  }
  Open();
  EXPECT_THAT(StoredIds(),
              testing::ElementsAre("no emotions.bak", "only contacts_msglog.db", "none.bak"));
  ui_test::SelectNode("All contacts/Climbing/Frank 1");
  EXPECT_EQ(ui_test::ShownIds(), QStringList{"no emotions.bak"});
  // The second copy kept its contacts but lost its groups, so Frank 2 has his name and appears
  // among the strangers.
  ui_test::SelectNode("All contacts/Strangers/Frank 2");
  EXPECT_EQ(ui_test::ShownIds(), QStringList{"only contacts_msglog.db"});
  // The third copy had no contacts table, so its message arrives but the name Frank 3 does not.
  EXPECT_FALSE(GetProfile().FindContact(L"cnvelmarfrank3")->name == L"Frank 3");
}

// Optional libraries are looked for beside the executable, so this runs a copy of the test program.
TEST(Program, BrowsesWithoutTheLogAndThePluginLibraries) {
  const TempFolder folder;
  // Only these two libraries are linked into the new folder; others beside the test program are
  // left out.
  for (const char* name : {"libannalex.so", "libDERURevur.so"}) {
    fs::create_symlink(BinFolder() / name, folder.Path() / name);
  }
  fs::copy(BinFolder() / "resources", folder.Path() / "resources", fs::copy_options::recursive);
  // A copy rather than a link, so that the program really lies in the new folder.
  fs::copy(BinFolder() / "app_test", folder.Path());

  // The filter limits the child process to the Browses test at the end of this file, so this test
  // does not start itself again.
  const Outcome outcome = Start(folder.Path() / "app_test", {"--gtest_filter=Program.Browses"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  // A filter that matches nothing also exits with 0, so the count shows that the test really ran.
  EXPECT_THAT(outcome.output, HasSubstr("[  PASSED  ] 1 test."));
}

// A new profile's sample is whole or absent, wherever the program is killed.
TEST(Program, AKilledSampleLeavesAWholeSampleOrNone) {
  constexpr int kMessages = 3000;
  const TempFolder folder;
  // An undisturbed sample, which supplies the number of contacts that the killed runs are compared
  // with.
  client::CreateSample(folder.Path() / "whole", kMessages);
  // A kill while the file takes its log may leave a journal, which only a writer rolls back.
  const auto count = [](const fs::path& history, const char* table) {
    return SQLite::Database(history, SQLite::OPEN_READWRITE)
        .execAndGet(std::string("SELECT count(*) FROM ") + table)
        .getInt64();
  };
  const std::int64_t contacts = count(folder.Path() / "whole/history.db", "contacts");

  const fs::path profile = folder.Path() / "new";
  const fs::path history = profile / "history.db";
  // Starts the program on the shared profile folder and kills it soon after the given file
  // appears. If a history exists afterwards, it has to be complete.
  const auto killWhen = [&](const fs::path& appears) {
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start((BinFolder() / "annalex").c_str(),
                  {"--profile", profile.c_str(), "--sample", QString::number(kMessages)});
    ASSERT_TRUE(process.waitForStarted());
    // Polls every 200 microseconds to kill as close as possible to the file's appearance. The
    // second condition ends the wait if the program exits before creating it.
    while (!exists(appears) && process.state() != QProcess::NotRunning) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // SIGKILL cannot be caught, so the program gets no chance to tidy up or finish writing.
    kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished();
    // Having no history is a valid outcome here; the callers decide which outcome each moment
    // should give.
    if (exists(history)) {
      EXPECT_EQ(count(history, "messages"), kMessages);
      EXPECT_EQ(count(history, "contacts"), contacts);
    }
  };
  // The profile's settings are written while the sample is made.
  killWhen(profile / "settings.ini");
  // The first kill comes before the history appears, so the sample has to be absent altogether.
  EXPECT_FALSE(exists(history));
  // Runs in the folder that the first kill left behind, so it also shows that such leftovers do
  // not prevent a new sample.
  killWhen(history);
  EXPECT_TRUE(exists(history));
  // The surviving sample counts as a full history, so another one is refused.
  const Outcome again =
      Start(BinFolder() / "annalex", {"--profile", profile.c_str(), "--sample", "5"});
  EXPECT_THAT(again.output, HasSubstr("already holds a history"));
}

// Also run on its own by BrowsesWithoutTheLogAndThePluginLibraries, which names it in a filter; a
// new name has to be changed there too.
TEST(Program, Browses) {
  const TempFolder folder;
  client::Host host(folder.Path());
  host.GetProfile()->AddMessages(
      {{.uuid = L"id", .msgtype = L"IM", .uid = L"cnvelmarbob", .contentex = L"\\Thello"}});
  // The click comes before the window is opened, so it has to be remembered and carried out once
  // the page can show the message.
  host.Window()->MimicClickContactNode(L"cnvelmarbob", 0);
  host.OpenWindow();
  EXPECT_TRUE(ui_test::WaitFor([] { return ui_test::ShownIds() == QStringList{"id"}; }));
  host.CloseWindow();
  // Waits instead of checking once, since the last objects may be released some time after the
  // window closes.
  EXPECT_TRUE(ui_test::WaitFor([&] { return host.Library().CanUnloadNow(); }));
}

}  // namespace
