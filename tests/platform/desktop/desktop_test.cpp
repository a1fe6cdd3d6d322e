/*
 * Checks the Windows-style calls for windows, shell, clipboard and file dialogs as they are
 * carried out on Qt. The window tests drive a QWidget through its handle and then look at the
 * widget itself. The shell tests work on a file with an awkward name in a temporary folder. What
 * was opened and which dialogs were shown is read back from the test support's records, and a
 * dialog's answer has to be set before DoModal is called.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <fstream>

#include <gmock/gmock.h>

#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "tests/support/base/temp_folder.h"
#include "tests/support/ui/controls.h"
#include "tests/support/ui/dialogs.h"

namespace {

using namespace ui_test;
using testing::ElementsAre;

TEST(Windows, AStaleHandleNeverMeansAnotherWindow) {
  // An optional builds its value in its own storage, so the second widget takes the address of the
  // first, and a handle derived from the address alone would match both.
  std::optional<QWidget> widget(std::in_place);
  const HWND stale = HandleOf(&*widget);
  EXPECT_EQ(HandleOf(&*widget), stale);

  widget.emplace();  // at the same address
  EXPECT_NE(HandleOf(&*widget), stale);
  ShowWindow(stale, ShowCommand::kShow);
  PostClose(stale);
  Settle();
  EXPECT_FALSE(IsWindow(stale));
  // The stale handle was told to show its window, and the new widget must not have taken that for
  // itself.
  EXPECT_FALSE(widget->isVisible());
  EXPECT_EQ(GetWindowRect(stale), RECT{});
}

TEST(Windows, SuspensionsOfPaintingNest) {
  QWidget widget;
  // The suspensions in force after each step are 0, 1, 2, 1 and 0. Enabling with none in force is
  // not saved up, and painting returns only with the second enabling.
  for (const auto& [enable, paints] :
       {std::pair(true, true), {false, false}, {false, false}, {true, false}, {true, true}}) {
    SetRedraw(HandleOf(&widget), enable);
    EXPECT_EQ(widget.updatesEnabled(), paints);
  }
}

TEST(Windows, PaintingResumesAlsoWhenEventsWereServedDuringTheSuspension) {
  struct Canvas : QWidget {
    void paintEvent(QPaintEvent*) override { painted = true; }
    bool painted = false;
  } canvas;
  canvas.show();
  // The first painting must be over, or it could be mistaken later for the one that follows the
  // suspension.
  ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.painted; }));

  canvas.update();
  SetRedraw(HandleOf(&canvas), false);
  // This serves the update requested above while painting is off, so that request is used up and
  // resuming has to cause a painting of its own.
  PumpMessages();
  canvas.painted = false;
  SetRedraw(HandleOf(&canvas), true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return canvas.painted; }));
}

TEST(Windows, RestoringBringsBackTheStateBeforeMinimising) {
  QWidget widget;
  widget.showMaximized();
  widget.showMinimized();
  EXPECT_TRUE(IsIconic(HandleOf(&widget)));
  ShowWindow(HandleOf(&widget), ShowCommand::kRestore);
  // The widget was maximised before it was minimised, so restoring must not give a window of
  // normal size.
  EXPECT_EQ(widget.windowState(), Qt::WindowMaximized);
}

class Shell : public testing::Test {
 protected:
  Shell() { std::ofstream(file_) << "content"; }

  std::string In(const std::string& name) const { return folder_.Path() / name; }

  // The folder must be declared before the file name, whose initialiser calls In and so reads the
  // folder's path.
  TempFolder folder_;
  // The name holds a space, quotes and characters with a meaning in shells and addresses, so wrong
  // quoting anywhere shows up as a different path.
  const std::string file_ = In("a \"b\" #1; $(c) 图.txt");
};

TEST_F(Shell, OpensOnlyExistingPathsAndWebAddresses) {
  EXPECT_TRUE(ShellOpenPath(FromNativePath(file_)));
  EXPECT_TRUE(ShellOpenUrl(L"HTTPS://example.org/a?b=c#d"));
  for (const CString& path : {CString(), FromNativePath(In("none")), CString(L"http://a.org")}) {
    EXPECT_FALSE(ShellOpenPath(path)) << path.Utf8();
  }
  // Refused are an empty text, other schemes, an address without a scheme, and "http:--help",
  // which has no host.
  for (const CString url : {L"", L"file:///etc/passwd", L"javascript:alert(1)", L"example.org",
                            L"http:--help", L"ftp://example.org"}) {
    EXPECT_FALSE(ShellOpenUrl(url)) << url.Utf8();
  }
  // The list is compared whole, so none of the refused calls may have opened anything. The scheme
  // comes out in lower case.
  EXPECT_THAT(ShellOpened(), ElementsAre(file_.c_str(), "https://example.org/a?b=c#d"));
}

TEST_F(Shell, PutsFilesAndMarksOnTheClipboard) {
  const unsigned format = RegisterClipboardFormat(L"Mark");
  EXPECT_NE(RegisterClipboardFormat(L"Other"), format);
  EXPECT_EQ(RegisterClipboardFormat(L"Mark"), format);

  ASSERT_TRUE(SetClipboardFiles({FromNativePath(file_)}, {{format, 1}}));
  // Both refused calls must leave the clipboard alone, since the checks below still expect the
  // content of the first call.
  EXPECT_FALSE(SetClipboardFiles({L""}, {}));
  EXPECT_FALSE(SetClipboardFiles({L"\\other"}, {{0, 1}}));

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QUrl url = QUrl::fromLocalFile(file_.c_str());
  EXPECT_EQ(data->urls(), QList<QUrl>{url});
  EXPECT_EQ(data->data("x-special/gnome-copied-files"), "copy\n" + url.toEncoded());
  // The value 1 is stored as four bytes, lowest first. The length is given because the text would
  // otherwise end at the first zero byte.
  EXPECT_EQ(data->data("application/x-qt-windows-mime;value=\"Mark\""), QByteArray("\1\0\0\0", 4));
}

TEST_F(Shell, ASavedNameGetsTheExtensionOfItsFilter) {
  const CFileDialog dialog{
      .mode = CFileDialog::Mode::kSave,
      .defaultExtension = L"*.bak",
      .fileName = L"Proposal",
      .filters = ParseFileFilters(L"Backup (*.wmd)|*.wmd|Text|*.txt;*.log|All Files (*.*)|*.*|")};
  const struct {
    const char* typed;
    int filter;
    // With -1 the first filter's extension is added. Filter 1 has two patterns and gives the
    // first, .txt. Filter 2 matches everything, so the default extension .bak is used. A typed
    // extension such as .mht is kept.
    const char* saved;
  } cases[] = {{"a", -1, "a.wmd"}, {"a", 1, "a.txt"}, {"a", 2, "a.bak"}, {"a.mht", 0, "a.mht"}};
  for (const auto& [typed, filter, saved] : cases) {
    AnswerFileDialog(In(typed), filter);
    EXPECT_EQ(dialog.DoModal(), FromNativePath(In(saved)));
  }
  EXPECT_EQ(FileDialogs().front().fileName, "Proposal");
  // Patterns are added to a caption that lacks them, as for "Text", and are not repeated where the
  // caption has them already.
  EXPECT_THAT(FileDialogs().front().filters,
              ElementsAre("Backup (*.wmd)", "Text (*.txt *.log)", "All Files (*)"));

  // The name that is asked about is the one with the extension.
  std::ofstream(In("a.wmd")) << "content";
  EXPECT_FALSE(FileDialogs().back().askedToOverwrite);
  // What is typed is "a", which does not exist, but "a.wmd" does by now, so the question must
  // come.
  AnswerFileDialog(In("a"));
  EXPECT_TRUE(dialog.DoModal());
  EXPECT_TRUE(FileDialogs().back().askedToOverwrite);
}

TEST_F(Shell, OpeningTakesOnlyAFileThatExists) {
  std::ofstream(In("备份 1.wmd")) << "content";
  // A missing file and an empty answer both end as no file at all.
  for (const std::string& refused : {In("none.wmd"), std::string()}) {
    AnswerFileDialog(refused);
    EXPECT_EQ(CFileDialog{}.DoModal(), std::nullopt);
  }
  AnswerFileDialog(In("备份 1.wmd"));
  EXPECT_EQ(CFileDialog{}.DoModal(), FromNativePath(In("备份 1.wmd")));
}

}  // namespace
