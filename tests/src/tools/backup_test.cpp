/*
 * Drives the history window's backup command through its controls, then judges the result by the
 * words the progress window ends with, the files on disk and the messages still shown. Messages go
 * into the profile before the window opens; a tree node, or a list of message kinds, picks what to
 * save, and the suffix of the file name picks between a restorable copy, plain text and a web
 * archive. Two small readers take text files and archives apart again. The failing and cancelled
 * cases also look at what is left on the disk or in the log.
 */
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QTimer>

#include <sys/stat.h>

#include "browsing/vocabulary.h"
#include "fixture.h"
#include "foundation/bus.h"
#include "foundation/records.h"
#include "tests/support/base/small_disk.h"

namespace {

namespace fs = std::filesystem;
using namespace ui_test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kKindList[] = "ID_BACKUPMSG_MSGTYPE_LISTVIEW";
constexpr char kAlice[] = "All contacts/Friends/Alice";

QByteArray ReadFile(const std::string& path) {
  QFile file(path.c_str());
  // A file that cannot be opened reads as empty, so two missing files would compare equal; a
  // comparison needs another check that something was there.
  return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

// The decoded parts of a web archive: the page, then its pictures.
QByteArrayList PartsOf(const std::string& path) {
  QByteArrayList parts;
  // mid(1) drops the archive's own header, which stands before the first boundary. Within a part,
  // section(..., 1) skips the part's header up to the first blank line and keeps the base64 body.
  for (const QString& part : QString(ReadFile(path)).split("\r\n--").mid(1)) {
    parts << QByteArray::fromBase64(part.section("\r\n\r\n", 1).toLatin1());
  }
  // A piece without a blank line, such as the closing boundary, decodes to nothing and would
  // otherwise be counted as a part.
  parts.removeAll(QByteArray());
  return parts;
}

class BackupTest : public ToolsTest {
 protected:
  /// The messages that a backup of the node holds, out of `candidates`.
  QStringList BackedUp(const QString& node, const QStringList& candidates) {
    SelectNode(node);
    // With a node selected, the dialog must not offer the list of message kinds. The .txt suffix
    // asks for plain text, and the same file is written anew for each node.
    EXPECT_EQ(Backup(File("node.txt"), [] { EXPECT_FALSE(IsShown(kKindList)); }),
              Text(L"Remind_BackupSuccess"));
    QStringList found;
    for (const QString& line : QString(ReadFile(File("node.txt"))).split('\n')) {
      // A body's lines are indented.
      if (line.startsWith("  ") && candidates.contains(line.mid(2))) found << line.mid(2);
    }
    // The file has its own order, while the expected lists are alphabetical.
    found.sort();
    return found;
  }
};

TEST_F(BackupTest, BackingUpDeletingAndRestoringGivesBackEveryFieldOfEveryMessage) {
  int daysAgo = 0;
  for (const CString type : kStandardTypes) {
    const CString uid = type == L"TM" ? L"1001" : type == L"TTM" ? L"multi-1" : L"cnvelmaralice";
    // The quotes, the Chinese text and the line break at the end must survive the round trip. The
    // step of 500 puts the messages on different days: 500, 1000, 1500 and so on.
    CIMTextMessage message = Message(type, uid, type + L" 你好 'quoted'\n", daysAgo += 500);
    // Alternates between 500 and 0, so both a set and an unset value are stored.
    message.bsend = daysAgo % 1000;
    message.flag = daysAgo;
    GetProfile().AddMessages({message});
  }
  const CIMTextMessageVector before = GetProfile().AllMessages();
  Open();

  ShowDateTree();
  // The path has no suffix here, yet the restore below reads all.wmd: the window must add the
  // suffix itself.
  EXPECT_EQ(Backup(File("all"),
                   [] {
                     TickOnly(kKindList, {0, 1, 2, 3, 4, 5, 6});
                   }),
            Text(L"Remind_BackupSuccess"));
  // The list has no row for them.
  ShowGroupTree();
  SelectNode("Reports");
  Backup(File("reports.wmd"));

  for (const wchar_t* type : kStandardTypes) store->DeleteByType(type);
  // Without this, messages that were never deleted could pass for restored ones.
  ASSERT_THAT(StoredIds(), IsEmpty());
  EXPECT_EQ(Restore(File("all.wmd")), Text(L"Remind_RestoreSuccess"));
  Restore(File("reports.wmd"));
  // Compares whole messages in their order, so the two restored files together must give back
  // exactly what was there.
  EXPECT_EQ(GetProfile().AllMessages(), before);
}

TEST_F(BackupTest, TheSelectedNodeDecidesWhatIsTaken) {
  // The id has parentheses of its own, which makes the tree label Xavier(x(y)); selecting that
  // node must still find the messages of this id.
  GetProfile().AddContact({.uid = L"cnvelmarx(y)", .name = L"Xavier", .groupId = 2});
  const std::array<const wchar_t*, 3> messages[] = {
      {L"IM", L"cnvelmaralice", L"alice"},
      {L"BM", L"cnvelmaralice", L"alice's notice"},
      {L"OM", L"cnvelmarbob", L"bob"},
      {L"IM", L"cnvelmarchen", L"chen"},
      {L"IM", L"cnvelmarx(y)", L"xavier"},
      {L"IM", L"cnkemchndana", L"dana"},
      {L"FM", L"cnvelmaralice", L"file"},
      {L"MM", L"13800138000", L"mobile"},
      {L"TM", L"1001", L"hikers"},
      {L"TM", L"1002", L"old club"},
      {L"TTM", L"multi-1", L"lunch"},
      {L"SM", L"system", L"notice"},
      {L"ACM", L"cnvelmarbob", L"request"},
      {L"SSM", L"news", L"subscription"},
      {L"GM", L"cnvelmarspammer", L"garbage"},
  };
  for (const auto& [type, uid, text] : messages) Add(type, uid, text, 1);
  Open();

  // A message can belong to more than one node: the OM message "bob" is saved under Friends and
  // under Offline messages. The reverse holds too: "file" and "request" come from friends but are
  // missing under Friends, and "dana" is expected nowhere.
  const std::pair<QString, QStringList> cases[] = {
      // First, while School has loaded only one of its members.
      {"All contacts/Friends", {"alice", "alice's notice", "bob", "chen", "xavier"}},
      {"All contacts/Friends/School/Xavier(x(y))", {"xavier"}},
      {"Mobile", {"mobile"}},
      {"Tribes", {"hikers", "old club"}},
      {"Tribes/Hikers", {"hikers"}},
      {"Multi-chats/Lunch", {"lunch"}},
      {"Offline messages", {"bob"}},
      {"File transfers", {"file"}},
      {"System messages", {"notice", "request"}},
      {"System messages/Notices", {"notice"}},
      {"System messages/Contact requests", {"request"}},
      {"Subscriptions", {"subscription"}},
      {"Junk", {"garbage"}},
  };
  for (const auto& [node, expected] : cases) {
    // The candidates are everything stored, so a message that does not belong to the node is
    // noticed as well as one that is lacking.
    EXPECT_EQ(BackedUp(node, StoredIds()), expected) << node.toStdString();
  }
}

TEST_F(BackupTest, TheProposedNameCanBeSavedAsItIs) {
  GetProfile().AddContact({.uid = L"cnvelmarj", .name = L"J. R/2", .groupId = 1});
  Add(L"IM", L"cnvelmarj", L"hello");
  Window()->MimicClickContactNode(L"cnvelmarj", 0);
  Open();
  // The file dialog is answered with an empty path, so no progress window speaks and the result is
  // empty.
  EXPECT_EQ(Backup("",
                   [] {
                     EXPECT_EQ(Caption("ID_BACKUPMSG_DLG"),
                               QString::fromWCharArray(L"Back up messages-\u2068J. R/2\u2069"));
                   }),
            "");
  // The slash would act as a folder separator and becomes an underscore, while the dot and the
  // space stay. The invisible isolate marks of the dialog's title must not get into the file name.
  EXPECT_EQ(FileDialogs().back().fileName,
            "J. R_2(1970-01-02～" + QDate::currentDate().toString(Qt::ISODate) + ").wmd");
}

TEST_F(BackupTest, WithoutMessagesItSaysSoAndWritesNothing) {
  Add(L"IM", L"cnvelmaralice", L"old", 5);
  Open();
  SelectNode("All contacts/Strangers");
  // Nothing to save is told apart from a failure: the words are those of an abort, and no file
  // appears.
  EXPECT_EQ(Backup(File("nobody.wmd")), Text(L"Remind_BackupAbort"));

  SelectNode(kAlice);
  // Alice's message is five days old, so moving only the first day to today leaves the range
  // empty.
  const auto today = [] { SetDate("ID_BAKCUPMSG_STARTTIME_DATETIMEPICKER", QDate::currentDate()); };
  EXPECT_EQ(Backup(File("today.mht"), today), Text(L"Remind_BackupAbort"));
  EXPECT_TRUE(fs::is_empty(files.Path()));
}

// The window says only that it failed; the log says why.
TEST_F(BackupTest, AFullDiskIsReportedWithItsReasonInTheLog) {
  AddMany(L"IM", L"cnvelmaralice", L"a note long enough to fill a small disk soon", 2000);
  Open();
  SelectNode(kAlice);
  // Room for 16384 bytes, while the 2000 notes of more than 40 characters need over 80000. The
  // backup therefore starts to write and runs out midway.
  const SmallDisk disk(16 << 10);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a file system";
  for (const char* name : {"alice.wmd", "alice.txt"}) {
    const std::string path = disk.Path() / name;
    EXPECT_EQ(Backup(path), Text(L"Remind_BackupFail")) << name;
    EXPECT_THAT(log->Take(),
                testing::Contains(testing::AllOf(
                    testing::HasSubstr("CAnnalexWnd::BackupWorker错误: "),
                    testing::HasSubstr(path + " cannot be written: the disk is full"))));
  }
  // The partly written files must be gone again after the failure.
  EXPECT_TRUE(fs::is_empty(disk.Path()));
}

TEST_F(BackupTest, AWebArchiveHoldsTextAndPicturesAndThePageComesBack) {
  fs::create_directories(folder.Path() / "images");
  const std::string picture = folder.Path() / "images" / "dot.png";
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  image.save(picture.c_str());
  CIMTextMessage message = Message(L"IM", L"cnvelmaralice", L"picture");
  message.contentex = L"\\Pdot.png";
  GetProfile().AddMessages({message});
  AddMany(L"IM", L"cnvelmaralice", L"你好", 120);
  Open();
  SelectNode(kAlice);
  // Leaves the page that opened first, so a window that merely went back to its initial page would
  // not pass the last check.
  Click("ID_ANNALEX_PREVIOUSPAGE_BUTTON");
  const QStringList shown = ShownIds();

  // Under this mask an ordinary new file would be readable by group and others, so the owner-only
  // permissions below must come from the writer. The mask belongs to the whole process and is put
  // back at once.
  const mode_t usual = umask(022);
  EXPECT_EQ(Backup(File("alice.MHT")), Text(L"Remind_BackupSuccess"));
  umask(usual);
  EXPECT_EQ(fs::status(File("alice.MHT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  const QByteArrayList parts = PartsOf(File("alice.MHT"));
  ASSERT_THAT(parts, SizeIs(2));
  // The "<" ends the number, so "你好12" cannot pass for "你好1". Finding both the first and the last
  // of 120 messages shows that the archive is not limited to the 50 of one page.
  for (const char* text : {"你好1<", "你好120<"}) EXPECT_TRUE(parts[0].contains(text)) << text;
  EXPECT_EQ(parts[1], ReadFile(picture));
  EXPECT_THAT(shown, SizeIs(50));
  EXPECT_EQ(ShownIds(), shown);
}

TEST_F(BackupTest, AWebArchiveThatCannotBeWrittenIsAFailure) {
  Add(L"TM", L"1001", L"hello");
  Open();
  SelectNode("Tribes/Hikers");
  fs::create_directory(File("gone"));
  // The folder exists while the path is chosen and vanishes once the store task is polled, so the
  // failure comes only when the finished page is written. Removing it again at later polls does no
  // harm, as remove just returns false.
  store->onPoll = [&](IStoreTask& real, std::uint32_t& done, std::uint32_t& total) {
    fs::remove(File("gone"));
    return real.GetProgress(done, total);
  };
  EXPECT_EQ(Backup(File("gone/hikers.mht")), Text(L"Remind_BackupFail"));
  // Where the built page left it.
  EXPECT_EQ(lastBar, 90);
  EXPECT_THAT(log->Take(), testing::Not(IsEmpty()));
  EXPECT_THAT(ShownIds(), ElementsAre("hello"));
}

TEST_F(BackupTest, AnotherSenderOfTheFinishAfterTheWorkerEndedWritesNothing) {
  Add(L"TM", L"1001", L"hello");
  Open();
  SelectNode("Tribes/Hikers");
  // Backup() cannot be used here, because it presses OK as soon as the outcome shows, and this
  // case must act before that.
  InNextDialog("ID_BACKUPMSG_DLG", [](QWidget*) { Click("ID_BACKUPMSG_OK_BUTTON"); });
  AnswerFileDialog(File("hikers.mht"));

  // While the window still shows the outcome, somebody else sends the topic with other messages.
  QByteArray written;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!IsShown(kProgressOk)) return;
    // Stopped first, so that the steps below run only once even if events are handled meanwhile.
    watch.stop();
    written = ReadFile(File("hikers.mht"));
    MsgListRecord stray;
    static_cast<CIMTextMessage&>(stray) = Message(L"TM", L"1001", L"stray");
    // S_OK shows that the bus took the stray message; the window must ignore it because its own
    // worker has already ended.
    EXPECT_EQ(GetMessageBus()->Send(L"im.ui.annalex.backup_finish",
                                    MakeMsgListParam(L"item", {stray}).get()),
              S_OK);
    Click(kProgressOk);
  });
  watch.start(1);
  Click("ID_ANNALEX_BACKUP_BUTTON");
  Settle();

  const QByteArrayList parts = PartsOf(File("hikers.mht"));
  ASSERT_THAT(parts, testing::Not(IsEmpty()));
  EXPECT_TRUE(parts[0].contains("hello"));
  EXPECT_EQ(ReadFile(File("hikers.mht")), written);
  EXPECT_THAT(ShownIds(), ElementsAre("hello"));
}

TEST_F(BackupTest, CancellingWritesNothing) {
  AddMany(L"IM", L"cnvelmaralice", L"note", 200);
  Open();
  SelectNode(kAlice);
  const QStringList shown = ShownIds();
  // The first case cancels while the store is still collecting messages, the second one only after
  // that.
  store->onPoll = CancelAtOnce;
  EXPECT_EQ(Backup(File("alice.wmd")), "");

  // While the page of a web archive is being built: as soon as the bar shows some of that.
  store->onPoll = [](IStoreTask& real, std::uint32_t& done, std::uint32_t& total) {
    CallOnUiThread([] {
      auto* cancel = FindControl(kProgressCancel);
      // The queued connection presses Cancel after the bar has finished its change, not from
      // inside it. Values up to 10 are let pass.
      QObject::connect(
          Find<QProgressBar>("ID_PROGRESS_DLG_PROGRESS"), &QProgressBar::valueChanged, cancel,
          [cancel](int value) { value > 10 ? Click(cancel) : void(); }, Qt::QueuedConnection);
    });
    return real.GetProgress(done, total);
  };
  EXPECT_EQ(Backup(File("alice.mht")), "");
  EXPECT_TRUE(fs::is_empty(files.Path()));
  EXPECT_EQ(ShownIds(), shown);
}

}  // namespace
