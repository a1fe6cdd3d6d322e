/*
 * Checks how the window decides which node is selected and which messages are shown after remote
 * clicks, refreshes, tree tabs, search suggestions, page numbers and search hits. The by-group and
 * by-date trees keep separate selections, while the window has one current node that a refresh
 * returns to. SelectedNode() reads the tree in front and ShownIds() the page, so the two are
 * compared together: either can be right while the other is not. Clicks that arrive before the
 * interface is set up wait for it.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

#include "fixture.h"

namespace {

using namespace ui_test;
using testing::ElementsAre;
using testing::SizeIs;
using NavigationTest = HistoryTest;

constexpr char kPageEdit[] = "ID_ANNALEX_CURPAGENUM_EDIT";
constexpr char kContentTabs[] = "ID_ANNALEX_HISMSG_TAB";

int ContentTab() { return Find<QTabBar>(kContentTabs)->currentIndex(); }

TEST_F(NavigationTest, ARemoteClickBringsItsNodeToTheFrontFromEitherTree) {
  Open();
  IAnnalexWnd& window = *Window();
  // The rows run one after the other, each from the state the last one left. A mobile click on a
  // known partner leads to that partner's text messages, while an unknown number ends at the
  // Mobile folder with an empty page.
  const struct {
    boost::function<HRESULT()> click;
    QString node;
    QStringList shown;
  } cases[] = {
      {[&] { return window.MimicClickContactNode(kChen, 0); },
       "All contacts/Friends/School/陈晨",
       {"chen"}},
      {[&] { return window.MimicClickContactNode(kAlice, kFileTab); },
       "All contacts/Friends/Alice",
       {"alice-file"}},
      {[&] { return window.MimicClickMobileNode(kAlice); },
       "All contacts/Friends/Alice",
       {"alice-text"}},
      {[&] { return window.MimicClickMobileNode(kNumber); },
       "Mobile/13900000002",
       {"second-number"}},
      {[&] { return window.MimicClickMobileNode(L"13999999999"); }, "Mobile", {}},
      {[&] { return window.MimicClickTribeNode(L"1002"); },
       "Tribes/Tribes you left/1002",
       {"old-club"}},
      {[&] { return window.MimicClickTribeNode(L"multi-1"); }, "Multi-chats/Lunch", {"lunch"}},
  };
  // The second pass puts the by-date tree in front before each click, so each click must bring the
  // by-group tree forward by itself.
  for (const bool fromDateTree : {false, true}) {
    SelectNode("All contacts/Friends/Bob");
    ClickTab("ID_ANNALEX_HISMSG_TAB", kChatTab);
    for (const auto& [click, node, shown] : cases) {
      if (fromDateTree) ShowDateTree();
      EXPECT_EQ(click(), S_OK);
      EXPECT_EQ(SelectedNode(), node);
      EXPECT_EQ(ShownIds(), shown) << node.toStdString();
    }
  }
}

TEST_F(NavigationTest, ARemoteClickOnAFolderShowsItAndLeavesTheByDateTreeInFront) {
  Open();
  ShowDateTree();
  SelectNode("All dates/Yesterday/Alice");
  Window()->MimicClickSpecialGroupNode(kGarbageFolder);
  EXPECT_THAT(ShownIds(), ElementsAre("junk"));
  // The folder's messages are shown, but the tree in front has no node for the folder, so nothing
  // is selected in it.
  EXPECT_EQ(SelectedNode(), "");

  Click(kRefreshButton);
  EXPECT_THAT(ShownIds(), ElementsAre("junk"));
  EXPECT_EQ(FrontTree()->objectName(), "ID_ANNALEX_SHOWBYTIME_TREEVIEW");
  // The by-group tree had the folder selected behind the other tree, which becomes visible only
  // now.
  ShowGroupTree();
  EXPECT_EQ(SelectedNode(), "Junk");
}

TEST_F(NavigationTest, ARemoteClickOnNobodyChangesNothing) {
  Open();
  ShowDateTree();
  SelectNode("All dates/Yesterday/Alice");
  // The unknown ids and the null pointer all give S_OK. The result therefore does not tell whether
  // a node was found; the unchanged selection and page do.
  EXPECT_EQ(Window()->MimicClickContactNode(L"cnvelmarnobody", kFileTab), S_OK);
  EXPECT_EQ(Window()->MimicClickContactNode(nullptr, 0), S_OK);
  EXPECT_EQ(Window()->MimicClickTribeNode(L"9"), S_OK);
  EXPECT_EQ(Window()->MimicClickSpecialGroupNode(L"no folder"), S_OK);
  EXPECT_EQ(Window()->MimicClickPluginGroupNodeByMsgType(L"plugin_none"), S_OK);
  EXPECT_EQ(SelectedNode(), "All dates/Yesterday/Alice");
  EXPECT_THAT(ShownIds(), ElementsAre("alice-old"));
}

TEST_F(NavigationTest, AContentTabThatIsNotThereIsToldAndTheOfflineMessagesShowInstead) {
  Open();
  // The box has to be answered from within the click, so the answer is prepared before it.
  AnswerMessageBox();
  // No plugin is set up, so the first plugin tab does not exist. The click still gives S_OK, after
  // one box and one line in the log.
  EXPECT_EQ(Window()->MimicClickContactNode(kBob, kFirstPluginTab), S_OK);
  EXPECT_EQ(BoxTexts(), std::vector{TextOf(L"HistoryMananger.Error_ReadFileRecord")});
  EXPECT_EQ(SelectedNode(), "Offline messages");
  EXPECT_THAT(ShownIds(), ElementsAre("bob-offline"));
  EXPECT_THAT(log->Take(), SizeIs(1));
}

TEST_F(NavigationTest, AMobileClickOnWhatIsNoNumberTurnsToTheMobileTabForAnyNodeItFinds) {
  Open();
  // A tribe or a multi-chat is found by its id although the click asks for a mobile number, and
  // the content tab turns to mobile all the same. An id that matches nothing leaves the chat tab
  // as it was.
  const std::tuple<const wchar_t*, QString, QStringList, int> cases[] = {
      {L"1001", "Tribes/Hikers", {"hikers"}, kMobileTab},
      {L"multi-1", "Multi-chats/Lunch", {"lunch"}, kMobileTab},
      {L"cnvelmarnobody", "Mobile", {}, kChatTab},
  };
  for (const auto& [uid, node, shown, tab] : cases) {
    SelectNode("All contacts/Friends/Bob");
    ClickTab(kContentTabs, kChatTab);
    EXPECT_EQ(Window()->MimicClickMobileNode(uid), S_OK);
    EXPECT_EQ(SelectedNode(), node);
    EXPECT_EQ(ShownIds(), shown) << node.toStdString();
    EXPECT_EQ(ContentTab(), tab) << node.toStdString();
  }
  SelectNode("All contacts/Friends/Alice");
  ClickTab(kContentTabs, kChatTab);
  // The mobile tab stays chosen after this click, so selecting Alice by hand then shows her text
  // message and not her chat.
  Window()->MimicClickMobileNode(L"1001");
  SelectNode("All contacts/Friends/Alice");
  EXPECT_THAT(ShownIds(), ElementsAre("alice-text"));
}

TEST_F(NavigationTest, TheLastClickBeforeSetUpRunsOnItsOwnCopyOfTheId) {
  Window()->MimicClickContactNode(kAlice, 0);
  CString uid = kBob;
  Window()->MimicClickContactNode(uid.c_str(), 0);
  // Overwrites the text that the click was given while the click is still waiting. Had it kept the
  // pointer, it would now look for a row of x's.
  uid.assign(uid.size(), L'x');
  Open();
  EXPECT_THAT(ShownIds(), ElementsAre("bob", "bob-offline"));

  host->CloseWindow();
  // Again two clicks before the window opens, now of different sorts: the later one alone takes
  // effect.
  Window()->MimicClickTribeNode(L"1001");
  Window()->MimicClickMobileNode(kNumber);
  Open();
  EXPECT_THAT(ShownIds(), ElementsAre("second-number"));
}

TEST_F(NavigationTest, AClickThatStillWaitsDoesNotUndoALaterOne) {
  Window()->MimicClickContactNode(kAlice, 0);
  // Starts opening without waiting for the pages, so the next click arrives while the first may
  // still be waiting. The later one has to win.
  host->OpenWindow();
  Window()->MimicClickTribeNode(L"1001");
  WaitForPages();
  EXPECT_THAT(ShownIds(), ElementsAre("hikers"));
}

TEST_F(NavigationTest, RefreshStaysOnTheNodeInItsOwnTree) {
  Open();
  for (const QString node :
       {"All contacts/Friends/Bob", "All contacts/Friends/School", "Mobile/13900000002",
        "Tribes/Hikers", "Subscriptions/shop", "System messages/Notices", "All dates",
        "All dates/Yesterday", "All dates/Today/Alice", "All dates/Today/Lunch"}) {
    // From this row on the nodes belong to the by-date tree, so the order of the list matters.
    if (node == "All dates") ShowDateTree();
    SelectNode(node);
    // The ids are taken before the refresh and compared after it, so folders and periods need no
    // expected list of their own.
    const QStringList shown = ShownIds();
    Click(kRefreshButton);
    EXPECT_EQ(SelectedNode(), node);
    EXPECT_EQ(ShownIds(), shown) << node.toStdString();
  }
  // A partner of several periods is found again in the one that showed it, while it is there;
  // then in the one whose caption sorts first.
  SelectNode("All dates/Yesterday/Alice");
  Click(kRefreshButton);
  EXPECT_EQ(SelectedNode(), "All dates/Yesterday/Alice");
  EXPECT_THAT(ShownIds(), ElementsAre("alice-old"));
  // This was Alice's only message of yesterday, so the refresh finds no node for her there and
  // goes on to Today.
  EXPECT_EQ(Window()->JS_DeleteMsgItem(L"alice-old"), S_OK);
  Click(kRefreshButton);
  EXPECT_EQ(SelectedNode(), "All dates/Today/Alice");
  EXPECT_THAT(ShownIds(), ElementsAre("alice-new"));
  // A mobile number is looked for in the by-group tree only.
  SelectNode("All dates/Today/13900000002");
  Click(kRefreshButton);
  EXPECT_EQ(SelectedNode(), "Mobile/13900000002");
  EXPECT_THAT(ShownIds(), ElementsAre("second-number"));
}

TEST_F(NavigationTest, ATreeTabShowsItsOwnSelectionOrTheEmptyPageAndLeavesTheCurrentNode) {
  Open();
  SelectNode("All contacts/Friends/Bob");
  ShowDateTree();
  EXPECT_EQ(SelectedNode(), "");
  EXPECT_TRUE(IsShown(kEmptyPage));
  ShowGroupTree();
  EXPECT_EQ(SelectedNode(), "All contacts/Friends/Bob");
  EXPECT_THAT(ShownIds(), ElementsAre("bob", "bob-offline"));

  // Bob stays the current node, and a refresh selects him again in his own tree.
  ShowDateTree();
  // Added while the window is open, so its id on the page proves that the refresh read the store
  // again.
  Add(L"IM", kBob, L"bob-later");
  Click(kRefreshButton);
  EXPECT_EQ(FrontTree()->objectName(), "ID_ANNALEX_SHOWBYGROUP_TREEVIEW");
  EXPECT_EQ(SelectedNode(), "All contacts/Friends/Bob");
  EXPECT_THAT(ShownIds(), ElementsAre("bob", "bob-offline", "bob-later"));
}

TEST_F(NavigationTest, AClickedTreeTabTakesTheFocusToItsTree) {
  Open();
  // Where the focus is, or goes once the window is active again.
  const auto focused = [] { return FindControl(kRoot)->focusWidget(); };
  QWidget* byGroup = FindControl("ID_ANNALEX_SHOWBYGROUP_TREEVIEW");
  QWidget* byDate = FindControl("ID_ANNALEX_SHOWBYTIME_TREEVIEW");
  SelectNode("All contacts/Friends");
  ASSERT_EQ(focused(), byGroup);
  ShowDateTree();
  EXPECT_EQ(focused(), byDate);
  ShowGroupTree();
  EXPECT_EQ(focused(), byGroup);
  // From the start page's rows, which a tree with nothing selected hides, and from an edit.
  ClickRowCheck("ID_ANNALEX_GROUP_LISTVIEW", 0);
  // Makes sure that the focus really sits in the list that is about to be hidden; otherwise the
  // next check would prove nothing.
  ASSERT_EQ(focused(), FindControl("ID_ANNALEX_GROUP_LISTVIEW"));
  ShowDateTree();
  EXPECT_EQ(focused(), byDate);
  Focus(kKeywordEdit);
  ShowGroupTree();
  EXPECT_EQ(focused(), byGroup);

  // A tree that the window brings to the front takes the focus only from the other one.
  ShowDateTree();
  SelectNode("All dates/Today/Bob");
  EXPECT_EQ(Window()->MimicClickContactNode(kAlice, 0), S_OK);
  EXPECT_EQ(FrontTree(), byGroup);
  EXPECT_EQ(focused(), byGroup);
  ShowDateTree();
  // The focus is now in an edit and not in the other tree, so the remote click may change the tree
  // but must leave the user's typing alone.
  Focus(kKeywordEdit);
  EXPECT_EQ(Window()->MimicClickTribeNode(L"1001"), S_OK);
  EXPECT_EQ(FrontTree(), byGroup);
  EXPECT_EQ(focused(), FindControl(kKeywordEdit));
}

TEST_F(NavigationTest, OnlyTheHintOfTheKeywordEditIsGrey) {
  Open();
  auto* edit = Find<QLineEdit>(kKeywordEdit);
  const auto shownIn = [&] {
    // Applies a pending style first, as the palette might otherwise still hold the old colour.
    edit->ensurePolished();
    return edit->palette().color(QPalette::Text);
  };
  const QColor hint = shownIn();
  // The hint is the edit's real text while nothing is typed, so its colour is what sets it apart
  // from input.
  EXPECT_EQ(Caption(kKeywordEdit), ToQString(TextOf(L"HistoryMananger.Tip_KeywordEdit")));
  Type(kKeywordEdit, "Lisbon");
  const QColor typed = shownIn();
  EXPECT_NE(typed, hint);
  // Leaving the edit is the moment at which an empty one gets its hint back. Typed text must pass
  // that moment unchanged.
  Focus(kContactEdit);
  EXPECT_EQ(Caption(kKeywordEdit), "Lisbon");
  EXPECT_EQ(shownIn(), typed);
  Type(kKeywordEdit, "");
  Focus(kContactEdit);
  EXPECT_EQ(shownIn(), hint);
}

TEST_F(NavigationTest, ASelectedPartnerGoesIntoTheSearchBoxAndAFolderLeavesThatAlone) {
  Open();
  SelectNode("All contacts/Friends/Alice");
  EXPECT_EQ(Caption(kContactEdit), "Alice");
  EXPECT_TRUE(IsEnabled("ID_ANNALEX_SEARCH_BUTTON"));
  // The name was put into the edit by the program and not typed, so no suggestions open for it.
  EXPECT_FALSE(IsShown("suggestions"));

  SelectNode("Junk");
  EXPECT_EQ(Caption(kContactEdit), "Alice");
  Type(kContactEdit, "");
  EXPECT_FALSE(IsEnabled("ID_ANNALEX_SEARCH_BUTTON"));
}

TEST_F(NavigationTest, AChosenSuggestionPutsItsNameIntoTheSearchBox) {
  Open();
  for (const auto& [typed, name] :
       {std::pair{"che", "陈晨"}, {"hik", "Hikers"}, {"lun", "Lunch"}}) {
    // Each text is only the beginning of a name and matches one partner, one tribe and one
    // multi-chat in turn, so the single row is known to be the right one.
    Type(kContactEdit, typed);
    ASSERT_TRUE(IsShown("suggestions"));
    auto* rows = FindControl("suggestions")->findChild<QListWidget*>();
    ASSERT_EQ(rows->count(), 1) << typed;
    // visualItemRect() gives the place of the row within the list's viewport, whose centre is then
    // clicked.
    Click(rows, rows->visualItemRect(rows->item(0)).center());
    EXPECT_TRUE(WaitFor([&] { return Caption(kContactEdit) == name; })) << typed;
    EXPECT_FALSE(IsShown("suggestions"));
    // The window itself takes the focus, and the search button follows the edit.
    EXPECT_EQ(QApplication::focusWidget(), FindControl(kRoot)) << typed;
    EXPECT_TRUE(IsEnabled("ID_ANNALEX_SEARCH_BUTTON")) << typed;
  }
}

TEST_F(NavigationTest, LeavingThePageNumberTurnsThePageOrComplainsOnce) {
  // With the message from the fixture this makes 121, enough for more than one page.
  AddMany(L"TM", L"1001", L"walk", 120);
  Open();
  SelectNode("Tribes/Hikers");
  Type(kPageEdit, "1");
  Focus(kKeywordEdit);
  // Page 1 starts with the oldest message. value(0) gives an empty string for an empty list, so a
  // blank page fails the check and does not crash.
  EXPECT_EQ(ShownIds().value(0), "hikers");

  std::size_t complaints = 0;
  // None of these is a plain number: empty, with a blank, with a letter, too large, with two
  // signs, or a sign alone. Each time the edit has to return to the last valid page.
  for (const char* text : {"", " 2", "2 ", "2a", "99999999999", "+-2", "-+2", "++2", "+"}) {
    AnswerMessageBox();
    Type(kPageEdit, text);
    Focus(kKeywordEdit);
    ASSERT_TRUE(WaitFor([&] { return MessageBoxes().size() > complaints; })) << text;
    // Leaves time for a second box to appear, so that the exact count below proves one complaint
    // for each wrong entry.
    Settle();
    EXPECT_EQ(MessageBoxes().size(), ++complaints);
    EXPECT_EQ(Caption(kPageEdit), "1");
  }

  // One sign is part of a number; the page keeps a number below 1 at the first page.
  for (const auto& [text, page] : {std::pair{"+2", "2"}, {"-3", "1"}}) {
    Type(kPageEdit, text);
    Focus(kKeywordEdit);
    EXPECT_EQ(Caption(kPageEdit), page) << text;
  }
  Settle();
  EXPECT_EQ(MessageBoxes().size(), complaints);

  // Closing the window also takes the focus from the edit, but a wrong number must not raise a box
  // then.
  Type(kPageEdit, "x");
  FindControl(kRoot)->close();
  Settle();
  EXPECT_EQ(MessageBoxes().size(), complaints);
}

/// Searches every kind of message for "needle".
class FoundMessageTest : public HistoryTest {
 protected:
  void Search() {
    // These kinds are off when the window opens. The clicks toggle them, so a second call in the
    // same window would switch them off again.
    for (const char* kind : {"MULTICHAT", "SYSMSG", "GARBAGEMSG"}) {
      Click("ID_ANNALEX_KINDS_BUTTON");
      ChooseMenuItem(QString("ID_ANNALEX_MENUITEM_") + kind);
    }
    // An empty contact edit makes the search cover all partners; selecting a node earlier may have
    // left a name in it.
    Type(kContactEdit, "");
    Type(kKeywordEdit, "needle");
    Find<QComboBox>("ID_ANNALEX_COMBO_SEARCH_TIME")->setCurrentIndex(0);
    Click("ID_ANNALEX_SEARCH_BUTTON");
    ASSERT_EQ(SelectedNode(), "Search results");
  }
};

TEST_F(FoundMessageTest, EveryKindOfHitIsShownHighlightedInItsConversation) {
  // The tab is the one that lists the hit among the search results, and the node is where its
  // conversation must open. A file hit leads to the File transfers folder and not to Alice.
  const struct {
    CString type;
    CString uid;
    int hitTab;
    QString node;
  } cases[] = {
      {L"FM", kAlice, kFileTab, "File transfers"},
      {L"MM", kAlice, kMobileTab, "All contacts/Friends/Alice"},
      {L"MM", kNumber, kMobileTab, "Mobile/13900000002"},
      {L"OM", kChen, kChatTab, "All contacts/Friends/School/陈晨"},
      {L"TM", L"1002", kChatTab, "Tribes/Tribes you left/1002"},
      {L"TTM", L"multi-1", kChatTab, "Multi-chats/Lunch"},
      {L"SM", L"system", kChatTab, "System messages/Notices"},
      {L"ACM", L"cnvelmarzoe", kChatTab, "System messages/Contact requests"},
      {L"SSM", L"shop", kChatTab, "Subscriptions/shop"},
      {L"GM", L"cnvelmarspam", kChatTab, "Junk"},
  };
  // Each hit is on neither the first nor the last page, and a folder's has others' messages before.
  for (const auto& hit : cases) {
    // Type and partner together keep the ids apart where Alice or a type occurs in more than one
    // row.
    const CString name = hit.type + hit.uid;
    // Messages are stored in the order of their age, so the hit sits between two blocks of 60 from
    // its own partner.
    AddMany(hit.type, hit.uid, name + L"-before", 60);
    // Messages of the same type but from someone else: another tribe for tribes and multi-chats,
    // Bob for the rest. They show up if the hit's page is counted over the wrong set of messages.
    AddMany(hit.type, hit.type == L"TM" || hit.type == L"TTM" ? L"7" : kBob, name + L"-other", 50);
    Add(hit.type, hit.uid, L"needle-" + name);
    AddMany(hit.type, hit.uid, name + L"-after", 60);
  }
  Open();
  Search();

  for (const auto& hit : cases) {
    const QString id = ToQString(L"needle-" + hit.type + hit.uid);
    SCOPED_TRACE(id.toStdString());
    SelectNode("Search results");
    ClickTab("ID_ANNALEX_HISMSG_TAB", hit.hitTab);
    ClickInPage(Entry(id) + " .context");
    // The page passes the click on in its own time, so the selection has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return SelectedNode() == hit.node; }))
        << SelectedNode().toStdString();
    // The class marks the one message that was clicked, and the mark within it must cover the
    // keyword alone and not the rest of the id.
    EXPECT_EQ(InPage("document.querySelector('.found')?.dataset.id").toString(), id);
    EXPECT_EQ(InPage("document.querySelector('.found mark')?.textContent").toString(), "needle");
  }
}

TEST_F(FoundMessageTest, TheKeywordShowsWhereverItOccursInTheConversationOfAHit) {
  Add(L"IM", kBob, L"needle-one");
  Add(L"IM", kBob, L"no match");
  Add(L"IM", kBob, L"needle-two");
  Open();
  SelectNode("All contacts/Friends/Bob");
  Click("ID_ANNALEX_GROUPBYDATE_CHECKBOX");
  Search();
  ClickInPage(Entry("needle-one") + " .context");
  ASSERT_TRUE(WaitFor([] { return SelectedNode() == "All contacts/Friends/Bob"; }));
  // Collects the message around each highlighted keyword. Both needles are listed and the message
  // between them is not, while only the clicked one counts as found.
  EXPECT_EQ(InPage("[...document.querySelectorAll('mark')].map(m => m.closest('.entry').dataset.id)"
                   ".join()")
                .toString(),
            "needle-one,needle-two");
  EXPECT_EQ(InPage("document.querySelector('.found')?.dataset.id").toString(), "needle-one");
}

TEST_F(FoundMessageTest, AReportOrAMessageThatIsGoneSelectsNothing) {
  Add(L"RM", kAlice, L"report");
  Add(L"IM", kBob, L"needle");
  Open();
  Search();
  // The report is stored but belongs to no conversation that a node shows, and the other id is not
  // stored at all. In both cases the results stay on the page.
  for (const wchar_t* id : {L"report", L"gone"}) {
    Window()->JS_GetMessageContext(id);
    EXPECT_EQ(SelectedNode(), "Search results");
    EXPECT_THAT(ShownIds(), ElementsAre("needle"));
  }
}

TEST_F(FoundMessageTest, ReturnLeadsToTheNodeBeforeTheSearch) {
  Add(L"IM", kBob, L"needle");
  Open();
  ShowDateTree();
  SelectNode("All dates/Yesterday/Alice");
  Search();
  // A refresh during the search must not replace the remembered node with the search results, or
  // Return would lead nowhere.
  Click(kRefreshButton);
  Click("ID_MSGHIS_RETURN_BTN");
  EXPECT_EQ(SelectedNode(), "All dates/Yesterday/Alice");
  EXPECT_THAT(ShownIds(), ElementsAre("alice-old"));
}

TEST_F(FoundMessageTest, AClickedContentTabGivesTheFocusToItsMessagesAndNotToReturn) {
  Add(L"IM", kBob, L"needle");
  Open();
  Search();
  const QWidget* messages = FindControl("ID_ANNALEX_CHATMSG_BROWSER");
  // The chat tab comes last, so that each click really changes the tab.
  for (const int tab : {kMobileTab, kFileTab, kChatTab}) {
    ClickTab(kContentTabs, tab);
    const QWidget* focused = FindControl(kRoot)->focusWidget();
    EXPECT_TRUE(focused == messages || messages->isAncestorOf(focused)) << tab;
    // Else a Space or Enter that follows leaves the search results.
    EXPECT_NE(focused, FindControl("ID_MSGHIS_RETURN_BTN")) << tab;
  }
  EXPECT_EQ(SelectedNode(), "Search results");
}

TEST_F(FoundMessageTest, ReturnWithoutANodeBeforeLeadsToTheEmptyPage) {
  Open();
  Search();
  // Nothing was selected before the search, so there is no node to go back to.
  Click("ID_MSGHIS_RETURN_BTN");
  EXPECT_EQ(SelectedNode(), "");
  EXPECT_TRUE(IsShown(kEmptyPage));
}

}  // namespace
