/*
 * Checks what clicks inside the message page lead to: web links ask first, the client's own links
 * open its windows, and files and pictures open, copy or save. The tests store messages with
 * prepared bodies, open the window, select the node that shows them and click page elements by CSS
 * selector. ShellOpened() and MessageBoxes() collect the outcomes over a whole test, so the
 * expected lists depend on the order of the clicks.
 */
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMimeData>

#include "client/store/profile.h"
#include "fixture.h"
#include "platform/files.h"

namespace {

using namespace ui_test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

const QString kItem = "ID_ANNALEX_BROWSER_GROUPBYDATE_";
// Thirty-two hexadecimal digits and an extension. Among the names used here, this is the one whose
// picture a plain click opens.
const CString kPictureName = L"0123456789abcdef0123456789abcdef.png";

class PageContentTest : public HistoryTest {
 protected:
  // Builds an ordinary message of the given type and partner, then replaces its body, so that a
  // test can store markup or a file record that the page has to interpret.
  void AddBody(const CString& type, const CString& uid, const CString& id, const CString& body) {
    CIMTextMessage message = Message(type, uid, id);
    message.contentex = body;
    GetProfile().AddMessages({message});
  }

  /// Sends the picture to the tribe, and gives its file.
  QString AddPicture(const CString& name) {
    const std::filesystem::path path = folder.Path() / "images" / name.Utf8();
    create_directories(path.parent_path());
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(path.c_str(), "PNG");
    // The picture's name is also the id of its message, so ClickPicture() can find the picture by
    // the same string.
    AddBody(L"TM", L"1001", name, L"\\P" + name);
    return path.c_str();
  }

  static void ClickPicture(const CString& id, Qt::MouseButton button = Qt::LeftButton) {
    const QString picture = Entry(ToQString(id)) + " img";
    // An image that has not loaded, or cannot be, has a natural width of 0. Waiting for more makes
    // sure that the click lands on a picture with its final size.
    ASSERT_TRUE(WaitFor([&] {
      return InPage("document.querySelector('" + picture + "')?.naturalWidth > 0").toBool();
    }));
    ClickInPage(picture, button);
  }

  static void ChooseForPicture(const QString& item) {
    ClickPicture(kPictureName, Qt::RightButton);
    ChooseMenuItem(kItem + item);
  }
};

TEST_F(PageContentTest, AWebLinkOpensOnlyWhenTheUserSaysSo) {
  AddBody(L"IM", kBob, L"typed", L"\\Tsee https://example.org/a now");
  AddBody(L"SM", L"system", L"markup", L"<a href='http://example.org/#OpenChatDlg?id=x'>here</a>");
  Open();
  const auto follow = [](const QString& id, const char* button) {
    bool asked = false;
    // The handler is set before the click that raises the dialog. It refers to the local flag, so
    // the wait below must see the flag set before this lambda returns.
    InNextDialog("ID_UNSAFEURLPROMPT_DLG", [&](QWidget*) {
      Click(button);
      asked = true;
    });
    ClickInPage(Entry(id) + " .body a");
    ASSERT_TRUE(WaitFor([&] { return asked; }));
    Settle();
    // The message is still listed, so the link did not replace the page in its own view.
    EXPECT_THAT(ShownIds(), Contains(id));
  };

  SelectNode("All contacts/Friends/Bob");
  // Declining comes first, while the list of opened addresses is still empty; the two later
  // approvals then account for the whole list.
  follow("typed", "ID_UNSAFEURLPROMPT_CANCEL_BUTTON");
  EXPECT_THAT(ShellOpened(), IsEmpty());
  follow("typed", "ID_UNSAFEURLPROMPT_OPEN_BUTTON");
  SelectNode("System messages/Notices");
  follow("markup", "ID_UNSAFEURLPROMPT_OPEN_BUTTON");
  EXPECT_THAT(ShellOpened(),
              ElementsAre("https://example.org/a", "http://example.org/#OpenChatDlg?id=x"));
  // The second link carries the name of a client command, but behind a web address. It must go to
  // the shell like any web link and open no chat window.
  EXPECT_FALSE(IsShown(kClientWindow));
}

TEST_F(PageContentTest, AMessageCannotHideThatALinkMayBeUnsafe) {
  // The first link brings an attribute of its own that claims a result of the check. The second
  // shows one host as its text, but in its address that host is only the user name before the @,
  // and the real host follows.
  AddBody(L"SM", L"system", L"markup",
          L"<a ischecksafe='false' href='https://ok.example/'>ok</a> "
          L"<a href='https://bank.example@evil.example/'>https://bank.example/</a>");
  Open();
  SelectNode("System messages/Notices");
  QString heading;
  InNextDialog("ID_UNSAFEURLPROMPT_DLG", [&](QWidget* dialog) {
    heading = dialog->findChild<QLabel*>("ID_UNSAFEURLPROMPT_HEADING_LABEL")->text();
    Click("ID_UNSAFEURLPROMPT_CANCEL_BUTTON");
  });
  // The selector picks the second link of the message.
  ClickInPage(Entry("markup") + " .body a + a");
  // The heading is copied while the dialog exists; a text that is no longer empty also proves that
  // the dialog came up.
  ASSERT_TRUE(WaitFor([&] { return !heading.isEmpty(); }));
  EXPECT_EQ(heading, ToQString(TextOf(L"UnsafeUrlPrompt.UnsafeHeading")));
  EXPECT_THAT(ShellOpened(), IsEmpty());
}

TEST_F(PageContentTest, TheClientsOwnLinksOpenItsWindows) {
  AddBody(L"SM", L"system", L"chat", L"<a href='#OpenChatDlg?id=cnvelmarbob'>talk</a>");
  AddBody(L"SM", L"system", L"play", L"<a href='#MagicEmotionPlayfireworks'>play</a>");
  Open();
  SelectNode("System messages/Notices");
  // TakeClientWindow() closes what it has read, so the second link cannot pass with the window of
  // the first.
  for (const auto& [id, text] : {std::pair{"chat", "Bob"}, {"play", "fireworks"}}) {
    ClickInPage(Entry(id) + " .body a");
    EXPECT_TRUE(TakeClientWindow().join(' ').contains(text)) << id;
  }
}

TEST_F(PageContentTest, AFilesLinksOpenItOrSayThatItIsGone) {
  // The blank, the semicolon and the $(...) mean something to a command shell. The path has to
  // arrive as one unchanged string.
  const std::filesystem::path file = files.Path() / "a b; $(c).txt";
  WriteFileAtomically(file, "text");
  // The body of a file message is a saved record that holds the path and the partner.
  const auto record = CreateXParam();
  record->Root().Append(L"file_full_path_", FromNativePath(file));
  record->Root().Append(L"contact_id_", CString(kBob));
  AddBody(L"FM", kBob, L"present", record->SaveText());
  Open();
  SelectNode("File transfers");

  for (const char* marker : {"#OpenFile", "#OpenFileDir"}) {
    const QString link = QString(" a[href='%1']").arg(marker);
    // Boxes from the earlier round stay in the list, so the wait below needs the count from before
    // this round's clicks.
    const std::size_t before = MessageBoxes().size();
    ClickInPage(Entry("present") + link);
    AnswerMessageBox();
    ClickInPage(Entry("alice-file") + link);
    ASSERT_TRUE(WaitFor([&] { return MessageBoxes().size() > before; }));
    Settle();
  }
  ASSERT_THAT(ShellOpened(), SizeIs(2));
  EXPECT_EQ(ShellOpened()[0], file.c_str());
  // Compares the folders themselves and not their spelling, so a trailing slash or a symbolic link
  // makes no difference.
  EXPECT_TRUE(equivalent(files.Path(), ShellOpened()[1].toStdString()));
  EXPECT_THAT(BoxTexts(), ElementsAre(TextOf(L"HistoryMananger.Error_CannotOpenFile"),
                                      TextOf(L"HistoryMananger.Error_CannotOpenFileDir")));
}

TEST_F(PageContentTest, AClickMarksAPictureAndOpensOnlyOneThatWasSent) {
  // One digit more than in the name that opens, to show that a nearly right name is not enough.
  const CString longName = L"0" + kPictureName;
  AddBody(L"TM", L"1001", L"emotion", L"\\T/:)");
  AddPicture(longName);
  AddPicture(L"baobei1.png");
  const QString path = AddPicture(kPictureName);
  Open();
  SelectNode("Tribes/Hikers");

  // After each click the page must have exactly one marked picture, the one just clicked, so the
  // mark moves on and does not pile up. All four get marked, but only the last is passed to the
  // shell.
  for (const CString& id : {CString(L"emotion"), longName, CString(L"baobei1.png"), kPictureName}) {
    ClickPicture(id);
    EXPECT_TRUE(WaitFor([&] {
      return InPage(
                 "[...document.querySelectorAll('.visited')]"
                 ".map((picture) => picture.closest('.entry').dataset.id)")
                 .toStringList() == QStringList{ToQString(id)};
    }));
  }
  EXPECT_THAT(ShellOpened(), ElementsAre(path));
}

TEST_F(PageContentTest, APicturesMenuOpensCopiesSavesAndKeepsIt) {
  const QString path = AddPicture(kPictureName);
  AddBody(L"TM", L"1001", L"emotion", L"\\T/:)");
  Open();
  SelectNode("Tribes/Hikers");

  ChooseForPicture("OPEN_IMAGE");
  EXPECT_THAT(ShellOpened(), ElementsAre(path));

  ChooseForPicture("IMAGECOPY_MENUITEM");
  // The clipboard gets the address of the picture's file, which is what a paste into a folder
  // needs.
  EXPECT_THAT(QApplication::clipboard()->mimeData()->urls(),
              ElementsAre(QUrl::fromLocalFile(path)));

  // The answer is lined up before the menu item opens the dialog. It has no extension, and the
  // saved file turns out as copy.png.
  AnswerFileDialog(files.Path() / "copy");
  ChooseForPicture("SAVE_MENUITEM");
  // Compares the decoded pixels, so the copy need not match byte for byte.
  EXPECT_EQ(QImage((files.Path() / "copy.png").c_str()), QImage(path));

  ChooseForPicture("ADDASEMOTION_MENUITEM");
  EXPECT_THAT(GetProfile().Emotions(), SizeIs(1));
  // An emotion's picture still offers saving, but not adding it to the emotions once more.
  ClickPicture(L"emotion", Qt::RightButton);
  ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
  EXPECT_THAT(MenuItems(), Contains(kItem + "SAVE_MENUITEM"));
  EXPECT_THAT(MenuItems(), Not(Contains(kItem + "ADDASEMOTION_MENUITEM")));
  CloseMenu();
}

TEST_F(PageContentTest, APictureThatCannotBeSavedIsReported) {
  AddPicture(kPictureName);
  Open();
  SelectNode("Tribes/Hikers");
  // Nobody can create a file there, whatever their rights.
  AnswerFileDialog("/proc/copy.png");
  // Two questions follow from one menu choice, first the file dialog and then the error box, so
  // both answers must be ready beforehand.
  AnswerMessageBox();
  ChooseForPicture("SAVE_MENUITEM");
  EXPECT_THAT(BoxTexts(), ElementsAre(TextOf(L"HistoryMananger.Error_SavePicture")));
}

}  // namespace
