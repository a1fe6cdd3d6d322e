/*
 * Checks the layout files themselves and the geometry and focus order they give the window. One
 * test parses the XML of all layouts without building them; the others load layouts and compare
 * rectangles after resizes, moves and hiding. Positions of controls with different parents are
 * compared through their window rectangles, while Left and Top are relative to the parent.
 */
#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QXmlStreamReader>

#include "client/panelkit/resources.h"
#include "fixture.h"

namespace {

TEST_F(Panelkit, EveryLayoutNamesOnlyTextsAndPicturesThatExist) {
  int references = 0;
  QDirIterator files(panelkit::ResourceFile(L""), {"*.xml"}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    SCOPED_TRACE(file.fileName().toStdString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString property;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      // The name is remembered because the string element comes later, inside the property. It
      // tells whether the text is a picture's name.
      if (xml.name() == u"property") property = xml.attributes().value("name").toString();
      if (xml.name() != u"string") continue;
      const QString text = xml.readElementText();
      if (text.startsWith('@')) {
        // TableText gives back the key itself when the table has no entry, so an unchanged result
        // means a missing text.
        EXPECT_NE(panelkit::TableText(text.mid(1)), text.mid(1));
        ++references;
      } else if (property == "image") {
        EXPECT_FALSE(panelkit::LoadIcon(ToCString(text)).isNull()) << text.toStdString();
      }
    }
    // atEnd() is also true after a parse error, so without this check a broken file would pass
    // with its rest unread.
    EXPECT_FALSE(xml.hasError());
  }
  // Guards against passing because no file or no reference was found.
  EXPECT_GT(references, 0);
  EXPECT_EQ(Caption("ID_ANNALEX_DLG"), "Message History");
}

TEST_F(Panelkit, ALayoutThatIsMissingOrBrokenOrAnotherGivesNothing) {
  const auto widgets = QApplication::allWidgets().size();
  // The three cases are no file, a tag that is never closed, and a sound layout whose root has
  // another id. Each must fail without opening a dialog, and the widget count shows that nothing
  // half built is left behind.
  for (const CString& path : {CString(L"MsgHistory\\None.xml"), WriteLayout("<widget"),
                              CString(L"MsgHistory\\InitPage.xml")}) {
    EXPECT_FALSE(CUIHelper::LoadUIComponent2(path, L"ID_WANTED", nullptr, nullptr));
    EXPECT_EQ(CDialogHelper(window_->GetUIComponent(), path, L"ID_WANTED").DoModal(nullptr), 0);
  }
  EXPECT_EQ(QApplication::allWidgets().size(), widgets);
  UIComponentPtr child;
  EXPECT_EQ(window_->GetUIComponent()->FindChild(L"", child), E_FAIL);
}

TEST_F(Panelkit, APageFillsItsAreaAndKeepsAnUncoveredStripThroughResizes) {
  const auto page = LoadPage(L"ChatMsgPage", L"ID_ANNALEX_CHATMSG_PAGE");
  const CUICallHelper browser(page->Child(L"ID_ANNALEX_CHATMSG_BROWSER"));
  const auto moveBrowser = [&](int top) {
    // The height is worked out before Top changes, so that the lower edge stays put. With a top of
    // 0 and a height of 400, moving to 27 gives 373, and the edge remains at 400.
    const int height = browser.get_Height() + browser.get_Top() - top;
    browser.put_Top(top);
    browser.put_Height(height);
  };
  const auto expectBrowserBelow = [&](int strip) {
    const RECT area = RectOf(window_->Child(L"ID_RightArae"));
    const RECT expected{area.left, RectOf(window_->Child(L"contentTabBox")).bottom + strip,
                        area.right, RectOf(window_->Child(L"pagingBar")).top};
    EXPECT_EQ(GetWindowRect(browser.get_Hwnd()), expected);
    EXPECT_EQ(browser.get_Top(), strip);
    // The browser covers the return button when it starts at 0; the strip above it is what
    // uncovers the button.
    EXPECT_EQ(IsShown("ID_MSGHIS_RETURN_BTN"), strip > 0);
  };

  EXPECT_TRUE(page->IsUIComponentVisible());  // although the window is not
  moveBrowser(27);
  Show();
  expectBrowserBelow(27);
  Resize(1400, 900);
  expectBrowserBelow(27);

  page->ShowUIComponent(ShowCommand::kHide);
  Resize(900, 560);
  // The window was resized while the page was hidden, so the hidden browser must already have its
  // new height here, or the lower edge would be computed from the old one.
  moveBrowser(0);
  page->ShowUIComponent(ShowCommand::kShow);
  expectBrowserBelow(0);
}

TEST_F(Panelkit, AHiddenTreeKeepsTheRectangleOfTheShownOne) {
  const auto hidden =
      LoadPage(L"ShowByGroupPage", L"ID_ANNALEX_SHOWBYGROUP_TREEVIEW", L"ID_LeftArae");
  const auto shown = LoadPage(L"ShowByTimePage", L"ID_ANNALEX_SHOWBYTIME_TREEVIEW", L"ID_LeftArae");
  hidden->ShowUIComponent(ShowCommand::kHide);
  Show();
  Resize(1200, 900);
  const auto splitter = window_->Child(L"ID_ANNALEX_VERSPLITTER");
  CUICallHelper(splitter).SetProperty(L"SplitterPos", 333);

  EXPECT_EQ(IntProperty(splitter, L"SplitterPos"), 333);
  EXPECT_EQ(IntProperty(splitter, L"PanelMinSize2"), 560);
  EXPECT_EQ(RectOf(shown->GetUIComponent()).Width(), 333);
  // A hidden tree has to follow the splitter too, so that it has the right size as soon as it is
  // shown.
  EXPECT_EQ(RectOf(hidden->GetUIComponent()), RectOf(shown->GetUIComponent()));
}

TEST_F(Panelkit, APlugInButtonStaysBesideTheToolbar) {
  const auto bar = window_->Child(L"ID_ANNALEX_WINDOW_TOP");
  const auto last = window_->Child(L"ID_ANNALEX_REPORT_BUTTON");
  const auto param = ParamOf({{L"ParentComponent", bar},
                              {L"ID", L"ID_ADDED"},
                              {L"Left", RectOf(last).left - RectOf(bar).left - 57},
                              {L"Top", 4},
                              {L"Width", 55},
                              {L"Height", 23}});
  UIComponentPtr button;
  ASSERT_EQ(CUIHelper::CreateComponentQI(L"coolbutton", param.get(), button), S_OK);
  for (const auto& [name, value] : Properties{{L"Caption", L"R&D"},
                                              {L"TextColor", L"0x806549"},
                                              {L"Enable", 1},
                                              {L"ResizeCtrlX", 1}}) {
    EXPECT_EQ(CUICallHelper(button).SetProperty(name, value), S_OK) << name.Utf8();
  }

  Show();
  for (const int width : {1060, 1500, 820}) {
    Resize(width, 600);
    EXPECT_EQ(RectOf(button).left, RectOf(last).left - 57) << width;
  }
  // The ampersand must come back as it was put in, not be lost as a shortcut mark.
  EXPECT_EQ(CUICallHelper(button).get_Caption(), L"R&D");
  Click("ID_ADDED");
  EXPECT_THAT(window_->Senders(CommandEvent::Code::kClicked), ElementsAre(L"ID_ADDED"));

  button->Destroy();
  EXPECT_EQ(bar->FindChild(L"ID_ADDED", button), E_FAIL);
}

TEST_F(Panelkit, TabGoesThroughThePagesInTheOrderOfTheScreen) {
  const auto tree =
      LoadPage(L"ShowByGroupPage", L"ID_ANNALEX_SHOWBYGROUP_TREEVIEW", L"ID_LeftArae");
  const auto chat = LoadPage(L"ChatMsgPage", L"ID_ANNALEX_CHATMSG_PAGE");
  Show();
  // As a browser view does when its page has started.
  auto* inner = new QWidget(FindControl("ID_ANNALEX_CHATMSG_BROWSER"));
  inner->setObjectName("inner");
  inner->setFocusPolicy(Qt::StrongFocus);
  // The proxy passes the browser's focus on to the inner widget, so Tab must stop at "inner" and
  // not also at the browser around it.
  inner->parentWidget()->setFocusProxy(inner);
  // A child added to a parent that is already visible stays hidden until it is shown, and a hidden
  // widget can't take the focus.
  inner->show();

  PressKey("ID_ANNALEX_LASTPAGE_BUTTON", Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "ID_ANNALEX_REPORT_BUTTON");
  Focus("ID_ANNALEX_ADVSEARCH_BUTTON");
  for (const QString id : {"ID_ANNALEX_CONTACTS_TAB", "ID_ANNALEX_SHOWBYGROUP_TREEVIEW",
                           "ID_ANNALEX_HISMSG_TAB", "inner", "ID_ANNALEX_GROUPBYDATE_CHECKBOX"}) {
    PressKey(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), id);
  }
  // The loop left the focus on this check box. Disabling it must hand the focus to the next
  // control instead of dropping it.
  CUICallHelper(window_->Child(L"ID_ANNALEX_GROUPBYDATE_CHECKBOX")).put_Enable(false);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "ID_ANNALEX_SELALL_CHECKBOX");
}

}  // namespace
