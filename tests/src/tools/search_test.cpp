/*
 * Drives the search of the history window as a user would: each test fills the profile, opens the
 * window, types and clicks, then reads back the ids in the page, the selected node, the tab and
 * the labels. The id given to a message is also its text, so a keyword can be looked up in the ids
 * shown. Messages are added before the window opens. The store's poll hook makes a running search
 * stop or fail, and the log and the recorded message boxes show how that was reported.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

#include "fixture.h"
#include "foundation/bus.h"
#include "foundation/param_tree.h"
#include "foundation/records.h"

namespace {

using namespace ui_test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

constexpr char kContactEdit[] = "ID_ANNALEX_CONTACT_EDIT";
constexpr char kKeywordEdit[] = "ID_ANNALEX_KEYWORD_EDIT";
constexpr char kSearchButton[] = "ID_ANNALEX_SEARCH_BUTTON";
constexpr char kContentTabs[] = "ID_ANNALEX_HISMSG_TAB";
constexpr char kKindList[] = "ID_ADVSEARCH_MSGTYPE_LISTVIEW";
constexpr char kAdvancedOk[] = "ID_ADVSEARCH_OK_BUTTON";

class SearchTest : public ToolsTest {
 protected:
  // The contact is typed even when it is empty, which clears what an earlier search left in the
  // box.
  static void Search(const QString& keyword, const QString& contact = {}) {
    Type(kContactEdit, contact);
    Type(kKeywordEdit, keyword);
    Click(kSearchButton);
  }
  static void SearchAdvanced(boost::function<void(QWidget*)> script) {
    // The script has to be in place before the click, which opens the dialog that it drives.
    InNextDialog("ID_ADVSEARCH_DLG", std::move(script));
    Click("ID_ANNALEX_ADVSEARCH_BUTTON");
  }
  static int ContentTab() { return Find<QTabBar>(kContentTabs)->currentIndex(); }
};

TEST_F(SearchTest, AHitOfEachKindIsSeenHighlightedInItsConversation) {
  const struct {
    CString type, uid;
    const char* node;
  } cases[] = {{L"IM", L"cnvelmarchen", "All contacts/Friends/School/陈晨"},
               {L"TM", L"1001", "Tribes/Hikers"},
               {L"SM", L"cnvelmaralice", "System messages/Notices"},
               // Last, since later hits in chats would be shown in the tab that these choose.
               {L"FM", L"cnvelmarbob", "File transfers"},
               {L"MM", L"13800138000", "Mobile/13800138000"}};
  for (const auto& c : cases) {
    // A page holds 50 messages, so the hit, with 60 before it and 60 after, lands on page 2 with
    // room on both sides for the few messages the profile already has.
    AddMany(c.type, c.uid, L"before" + c.type, 60, 1);
    Add(c.type, c.uid, L"a needle" + c.type + L"x", 1);
    AddMany(c.type, c.uid, L"after" + c.type, 60, 1);
  }
  Open();
  Click("ID_ANNALEX_KINDS_BUTTON");
  ChooseMenuItem("ID_ANNALEX_MENUITEM_SYSMSG");

  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    // The keyword differs for each kind, so a search has exactly one hit. The "x" after it in the
    // text shows that the mark covers the keyword and not the whole word.
    const QString keyword = "needle" + ToQString(c.type);
    const QString id = "a " + keyword + "x";
    Search(keyword);
    ASSERT_EQ(ShownIds(), QStringList{id});
    ClickInPage(Entry(id) + " [data-action=context]");
    // The page reacts to the click with a delay. The result list holds one message, so more than
    // one means that the conversation has arrived.
    ASSERT_TRUE(WaitFor([&] { return SelectedNode() == c.node && ShownIds().size() > 1; }));
    EXPECT_EQ(Caption("ID_ANNALEX_CURPAGENUM_EDIT"), "2");
    EXPECT_EQ(InPage("document.querySelector('.found').dataset.id").toString(), id);
    EXPECT_EQ(InPage("document.querySelector('.found mark').textContent").toString(), keyword);
  }
}

TEST_F(SearchTest, TheTabWithHitsIsShownAlsoFromTheByDateTree) {
  Add(L"IM", L"cnvelmaralice", L"chat", 1);
  Add(L"FM", L"cnvelmaralice", L"file", 1);
  Add(L"MM", L"13800138000", L"mobile", 1);
  Open();
  // Chats found leave the tab that shows, with what it found.
  const struct {
    const char* keyword;
    int tab;
    QStringList shown;
  } cases[] = {{"chat", 0, {"chat"}},
               {"mobile", 2, {"mobile"}},
               {"file", 1, {"file"}},
               {"chat", 1, {}}};
  // The rows build on each other, since the tab left by one search is where the next begins. The
  // last row finds a chat while the file tab is in front: that tab stays, and is empty.
  for (const auto& c : cases) {
    ShowDateTree();
    Search(c.keyword);
    EXPECT_EQ(SelectedNode(), "Search results");
    EXPECT_EQ(ContentTab(), c.tab);
    EXPECT_EQ(ShownIds(), c.shown);
  }
  // The label speaks for the tab in front, though the search did find a chat, which the first tab
  // then shows.
  EXPECT_EQ(Caption("ID_MSGHIS_FIND_RESULT_LABEL"), "No message was found.");
  ClickTab(kContentTabs, 0);
  EXPECT_THAT(ShownIds(), ElementsAre("chat"));
}

TEST_F(SearchTest, TheContactAndTheTimeRangeNarrowIt) {
  // The name ends in another contact's name. If its words were looked up separately, "bob" would
  // bring in the message of cnvelmarbob.
  GetProfile().AddContact({.uid = L"cnvelmarann", .name = L"Ann bob", .groupId = 1});
  Add(L"IM", L"cnvelmarann", L"old", 31);
  Add(L"IM", L"cnvelmarann", L"recent", 1);
  Add(L"IM", L"cnvelmarbob", L"another's", 1);
  Open();
  Search("", "Ann bob");
  EXPECT_THAT(ShownIds(), ElementsAre("recent"));

  // Choice 0 has no time limit, so the message from 31 days ago joins the recent one.
  Find<QComboBox>("ID_ANNALEX_COMBO_SEARCH_TIME")->setCurrentIndex(0);
  Click(kSearchButton);
  EXPECT_THAT(ShownIds(), ElementsAre("old", "recent"));
  Search("", "nobody bob");
  EXPECT_THAT(ShownIds(), IsEmpty());
}

TEST_F(SearchTest, EnterSearchesOnlyWhenThereIsSomethingToLookFor) {
  AddMany(L"IM", L"cnvelmaralice", L"note", 60, 1);
  Open();
  EXPECT_FALSE(IsEnabled(kSearchButton));
  Focus(kKeywordEdit);
  PressKey(kKeywordEdit, Qt::Key_Return);
  EXPECT_NE(SelectedNode(), "Search results");

  // The text is in lower case, so this also shows that case is ignored. The 60 hits fill one page
  // of 50 and leave 10 for the last page, which is the one shown first.
  Type(kKeywordEdit, "NOTE");
  PressKey(kKeywordEdit, Qt::Key_Return);
  EXPECT_EQ(Caption("ID_MSGHIS_FIND_RESULT_LABEL"), "Messages found: 60");
  EXPECT_THAT(ShownIds(), SizeIs(10));
  Type("ID_ANNALEX_CURPAGENUM_EDIT", "1");
  PressKey("ID_ANNALEX_CURPAGENUM_EDIT", Qt::Key_Return);
  EXPECT_THAT(ShownIds(), SizeIs(50));
}

TEST_F(SearchTest, ACancelledOrFailedSearchLeavesTheEarlierHitsAndTheirKeyword) {
  Add(L"IM", L"cnvelmaralice", L"first", 1);
  Add(L"IM", L"cnvelmaralice", L"second", 1);
  Open();
  Search("first");

  store->onPoll = CancelAtOnce;
  Search("second");
  EXPECT_THAT(MessageBoxes(), IsEmpty());

  store->onPoll = [](auto&...) { return E_FAIL; };
  // The answer is prepared before the search, because the box opens while the search is being
  // handled.
  AnswerMessageBox();
  Search("second");
  ASSERT_THAT(MessageBoxes(), SizeIs(1));
  EXPECT_EQ(MessageBoxes()[0].text, TextOf(L"HistoryMananger.Remind_SearchError"));
  // The box tells of it, and not the progress window's log.
  EXPECT_THAT(log->Take(), IsEmpty());

  EXPECT_THAT(ShownIds(), ElementsAre("first"));
  // The box now says "second", but the hits come from "first", and that is the word to be marked
  // in the conversation.
  Window()->JS_GetMessageContext(L"first");
  EXPECT_EQ(InPage("document.querySelector('.found mark').textContent").toString(), "first");
}

TEST_F(SearchTest, TheClientCanPutAKnownContactIntoTheBox) {
  Open();
  // The second id belongs to no contact and leaves Bob in the box. A contact alone is enough to
  // enable the button.
  for (const wchar_t* uid : {L"cnvelmarbob", L"cnvelmarnobody"}) {
    GetMessageBus()->Send(L"im.annalex.search", MakeRecordParam(JsSearchArgs{.uid = uid}).get());
    EXPECT_EQ(Caption(kContactEdit), "Bob");
  }
  EXPECT_TRUE(IsEnabled(kSearchButton));
  EXPECT_THAT(log->Take(), SizeIs(1));
}

TEST_F(SearchTest, TheAdvancedSearchTakesWholeDaysAndTheTickedKinds) {
  // The days on either side of the chosen one catch a range that reaches too far, and the chats
  // catch a kind that was not ticked.
  for (int daysAgo : {41, 40, 39}) {
    Add(L"IM", L"cnvelmaralice", L"word chat" + std::to_wstring(daysAgo), daysAgo);
    Add(L"TTM", L"multi-1", L"word multi" + std::to_wstring(daysAgo), daysAgo);
  }
  CIMTextMessage late = Message(L"TTM", L"multi-1", L"word late");
  const QDate day = QDate::currentDate().addDays(-40);
  // The last second of the day, as the first of the day is used for the other message. Both must
  // fall into a range that starts and stops on this day.
  late.dtime = day.endOfDay().toSecsSinceEpoch();
  CIMTextMessage early = Message(L"TTM", L"multi-1", L"word early");
  early.dtime = day.startOfDay().toSecsSinceEpoch();
  GetProfile().AddMessages({early, late});
  Open();

  Type(kKeywordEdit, "proposal");
  SearchAdvanced([&](QWidget*) {
    // The dialog takes over the window's keyword and selects it, so that typing replaces it.
    EXPECT_EQ(Find<QLineEdit>("ID_ADVSEARCH_KEYWORD_EDIT")->selectedText(), "proposal");
    Type("ID_ADVSEARCH_KEYWORD_EDIT", "word");
    SetDate("ID_ADVSEARCH_STARTTIME_DATETIMEPICKER", day);
    SetDate("ID_ADVSEARCH_STOPTIME_DATETIMEPICKER", day);
    TickOnly(kKindList, {4});
    Click(kAdvancedOk);
  });
  EXPECT_THAT(ShownIds(), UnorderedElementsAre("word early", "word multi40", "word late"));
}

TEST_F(SearchTest, TheAdvancedDialogStaysOpenUntilItsInputIsValid) {
  Open();
  SearchAdvanced([&](QWidget* dialog) {
    EXPECT_FALSE(IsEnabled(kAdvancedOk));
    Type("ID_ADVSEARCH_KEYWORD_EDIT", "word");
    TickOnly(kKindList, {});
    // Both rounds have no kind ticked. Tomorrow as the start fails on the time, which is checked
    // first; today passes that check and fails on the kinds.
    for (int daysAhead : {1, 0}) {
      SetDate("ID_ADVSEARCH_STARTTIME_DATETIMEPICKER", QDate::currentDate().addDays(daysAhead));
      AnswerMessageBox();
      Click(kAdvancedOk);
    }
    ASSERT_THAT(MessageBoxes(), SizeIs(2));
    EXPECT_EQ(MessageBoxes()[0].text, TextOf(L"HistoryMananger.Error_InputTime"));
    EXPECT_EQ(MessageBoxes()[1].text, TextOf(L"HistoryMananger.Error_SelectMsgType"));

    // An error while the dialog is read.
    TickOnly(kKindList, {0});
    // Without this control the dialog cannot be read, and OK must then leave it open.
    delete FindControl("ID_ADVSEARCH_STOPTIME_DATETIMEPICKER");
    Click(kAdvancedOk);
    EXPECT_TRUE(dialog->isVisible());
    Click("ID_ADVSEARCH_CANCEL_BUTTON");
  });
  EXPECT_NE(SelectedNode(), "Search results");
}

}  // namespace
