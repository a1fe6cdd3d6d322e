/*
 * Drives the message page of the history window through its controls and compares the message ids,
 * page position and enabled buttons that come out. A test first fills the profile, sets a page
 * size if it needs one, and then opens the window, after which it selects nodes, switches tabs or
 * searches. Position joins the page edit and the label beside it, so a wrong page number is seen
 * next to the ids. Failures come from a store that is installed before the window opens.
 */
#include "browsing/vocabulary.h"
#include "browsing_test.h"
#include "platform/desktop/qt_bridge.h"
#include "tests/support/window/faulty_store.h"

namespace {

using namespace ui_test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kFirst[] = "ID_ANNALEX_FIRSTPAGE_BUTTON";
constexpr char kPrevious[] = "ID_ANNALEX_PREVIOUSPAGE_BUTTON";
constexpr char kNext[] = "ID_ANNALEX_NEXTPAGE_BUTTON";
constexpr char kLast[] = "ID_ANNALEX_LASTPAGE_BUTTON";
constexpr char kPageEdit[] = "ID_ANNALEX_CURPAGENUM_EDIT";
constexpr char kByDateBox[] = "ID_ANNALEX_GROUPBYDATE_CHECKBOX";
constexpr char kFoundLabel[] = "ID_MSGHIS_FIND_RESULT_LABEL";

class Pages : public BrowsingTest {
 protected:
  /// Such as "2/3".
  static QString Position() { return Caption(kPageEdit) + Caption("ID_ANNALEX_PAGEINDEX_LABEL"); }

  // ASSERT_EQ needs a function that returns void, and on failure it leaves only this helper: the
  // test that called it runs on.
  static void Search(const QString& contact, const QString& keyword) {
    Type("ID_ANNALEX_CONTACT_EDIT", contact);
    Type("ID_ANNALEX_KEYWORD_EDIT", keyword);
    Click("ID_ANNALEX_SEARCH_BUTTON");
    ASSERT_EQ(SelectedNode(), "Search results");
  }

  // Checks no more than that the call succeeds. It also succeeds for a message without a
  // conversation, which leaves Search results selected, so the caller has to check the node.
  void SeeInConversation(const QString& id) {
    EXPECT_TRUE(SUCCEEDED(Window()->JS_GetMessageContext(ToCString(id))));
  }
};

TEST_F(Pages, EachKindOfNodeShowsItsOwnMessages) {
  // The type doubles as the message id, so a list of ids tells which kinds a node shows. TM and
  // TTM need a tribe and a multi-chat as partner and are added further down.
  for (const wchar_t* type : kStandardTypes) {
    if (type != CString(L"TM") && type != CString(L"TTM")) Add(type, kAlice, type);
  }
  Add(L"FM", kBob, L"FM bob");
  Add(L"SSM", L"shop", L"SSM shop");
  Add(L"MM", kNumber, L"MM number");
  // One id, two partners.
  GetProfile().AddMultiChat({.id = L"1001", .name = L"Twin"});
  Add(L"TM", L"1001", L"TM");
  Add(L"TTM", L"1001", L"TTM");
  Add(L"TM", L"1002", L"TM left");
  Add(L"plugin_note", kAlice, L"note");
  Add(L"plugin_note", kBob, L"note bob");
  Add(L"plugin_order", kAlice, L"order");
  Add(L"plugin_order", kBob, L"order bob");
  OpenWithPlugin(L"plugin_note", L"plugin_order");

  const std::pair<QString, QStringList> cases[] = {
      {"Mobile/13900000001", {"MM number"}},
      {"Tribes/Hikers", {"TM"}},
      {"Tribes/Tribes you left/1002", {"TM left"}},
      {"Multi-chats/Twin", {"TTM"}},
      {"Offline messages", {"OM"}},
      {"File transfers", {"FM", "FM bob"}},
      {"System messages", {}},
      {"System messages/Notices", {"SM"}},
      {"System messages/Contact requests", {"ACM"}},
      {"Subscriptions", {}},
      {"Subscriptions/shop", {"SSM shop"}},
      {"Reports", {"RM"}},
      {"Junk", {"GM"}},
      {"Orders", {"order", "order bob"}},
      {"Search results", {}},
      {"All contacts/Friends/Alice", {"IM", "ARM", "OM", "IBM", "OBM", "OTM", "ATOM", "BM"}},
  };
  for (const auto& [path, ids] : cases) {
    SelectNode(path);
    EXPECT_EQ(ShownIds(), ids) << path.toStdString();
    EXPECT_NE(IsPageShown(), IsShown(kStartList)) << path.toStdString();
    EXPECT_EQ(IsShown(kPageEdit), IsPageShown()) << path.toStdString();
  }
  // Alice is still selected from the last case, so these are her file, mobile and note tabs, in
  // the order of their indexes.
  for (int tab = kFileTab; const char* id : {"FM", "MM", "note"}) {
    ClickTab(kContentTabs, tab++);
    EXPECT_THAT(ShownIds(), ElementsAre(id));
  }
  // The note tab stays current when the contact changes, so Bob opens on his note.
  SelectNode("All contacts/Friends/Bob");
  EXPECT_THAT(ShownIds(), ElementsAre("note bob"));
}

TEST_F(Pages, PagingShowsEachMessageOnceAndOpensOnTheNewest) {
  // 120 messages make pages of 50, 50 and 20; 101 make 50, 50 and 1, which tries a last page with
  // a single message.
  const QStringList chat = AddMany(L"IM", kAlice, L"chat", 120);
  const QStringList tribe = AddMany(L"TM", L"1001", L"tribe", 101);
  // A size of 0 is not used as it stands: the slices below expect pages of 50.
  SetPageSize(L"0");
  Open();

  for (const auto& [path, ids] :
       {std::pair("All contacts/Friends/Alice", chat), std::pair("Tribes/Hikers", tribe)}) {
    SelectNode(path);
    EXPECT_EQ(Position(), "3/3");
    EXPECT_FALSE(IsEnabled(kNext) || IsEnabled(kLast));
    // Starts with the last page and puts the two earlier ones in front, so a message that is
    // skipped, repeated or out of order makes the joined list differ from ids.
    QStringList seen = ShownIds();
    for (int turn = 0; turn < 2; ++turn) {
      Click(kPrevious);
      seen = ShownIds() + seen;
    }
    EXPECT_EQ(seen, ids);
    EXPECT_FALSE(IsEnabled(kFirst) || IsEnabled(kPrevious));

    Click(kNext);
    Click(kByDateBox);
    EXPECT_EQ(ShownIds(), ids.mid(50, 50));
    EXPECT_FALSE(PageText().contains("Date: "));
    Click(kLast);
    EXPECT_EQ(ShownIds(), ids.mid(100));
    Click(kFirst);
    EXPECT_EQ(ShownIds(), ids.mid(0, 50));
  }

  // Hikers is still selected, with 3 pages. A number past the end is cut to 3 and a negative one
  // raised to 1, so -4 does not lead to page 0.
  for (const auto& [typed, position] :
       {std::pair("99", "3/3"), std::pair("2", "2/3"), std::pair("-4", "1/3")}) {
    Type(kPageEdit, typed);
    PressKey(kPageEdit, Qt::Key_Return);
    EXPECT_EQ(Position(), position);
  }
}

// Five messages at two a page give 3 pages. One step back from page 1 ends at 0, where nothing is
// listed but the page count still stands.
TEST_F(Pages, PageZeroShowsNoMessageUntilThePageIsTurned) {
  AddMany(L"TM", L"1001", L"m", 5);
  SetPageSize(L"2");
  Open();
  SelectNode("Tribes/Hikers");
  Click(kFirst);
  // As a caller may, though the button is disabled on page 1.
  FindControl(kPrevious)->setEnabled(true);
  Click(kPrevious);
  EXPECT_EQ(Position(), "0/3");
  EXPECT_THAT(ShownIds(), IsEmpty());
  EXPECT_TRUE(IsEnabled(kFirst) && IsEnabled(kNext) && IsEnabled(kLast));
  EXPECT_FALSE(IsEnabled(kPrevious));

  // Neither the group-by-date box nor a new count leaves page 0 while the pages are there.
  Click(kByDateBox);
  bool empty = false;
  EXPECT_TRUE(SUCCEEDED(Window()->JS_RecalLayout(&empty)));
  EXPECT_EQ(Position(), "0/3");
  EXPECT_THAT(ShownIds(), IsEmpty());

  Click(kNext);
  EXPECT_EQ(Position(), "1/3");
  EXPECT_THAT(ShownIds(), ElementsAre("m1", "m2"));
}

TEST_F(Pages, AStoreThatFailsIsNotTakenForAnEmptyConversation) {
  const auto store = FaultyStore::Install(GetCore());
  AddMany(L"IM", kAlice, L"alice", 3);
  Add(L"IM", kBob, L"bob");
  SetPageSize(L"2");
  Open();
  SelectNode("All contacts/Friends/Alice");

  store->failsToRead = true;
  Click(kFirst);
  EXPECT_THAT(log->Take(), Contains(HasSubstr("CChatMsgTabItem::JumpToPage错误")));
  // The jump to page 1 could not read its messages, so the old page and the old number must both
  // stay. Changing just one would show alice3 under 1/2.
  EXPECT_THAT(ShownIds(), ElementsAre("alice3"));
  EXPECT_EQ(Position(), "2/2");

  store->failsToRead = false;
  store->failsToCount = true;
  SelectNode("All contacts/Friends/Bob");
  EXPECT_THAT(log->Take(), ElementsAre(HasSubstr("CChatMsgTabItem::RecalLayout错误")));
  EXPECT_FALSE(IsPageShown());
  // Bob is selected all the same, and Refresh works from him.
  EXPECT_EQ(Caption("ID_ANNALEX_CONTACT_EDIT"), "Bob");
  store->failsToCount = false;
  Click("ID_ANNALEX_REFRESH_BUTTON");
  EXPECT_EQ(SelectedNode(), "All contacts/Friends/Bob");
  EXPECT_THAT(ShownIds(), ElementsAre("bob"));

  SelectNode("All contacts/Friends/Alice");
  EXPECT_THAT(ShownIds(), ElementsAre("alice3"));
}

TEST_F(Pages, TheLabelAndThePagingBarFollowTheCurrentTab) {
  AddMany(L"IM", kAlice, L"word", 3);
  Add(L"TM", L"1001", L"other");
  Open();
  const QWidget* const browser = FindControl("ID_ANNALEX_CHATMSG_BROWSER");

  Search("", "word");
  EXPECT_EQ(Caption(kFoundLabel), "Messages found: 3");
  EXPECT_FALSE(IsEnabled(kByDateBox));
  // The three hits are chat messages. Label, list and position must turn to the result of the file
  // tab, which has none.
  ClickTab(kContentTabs, kFileTab);
  EXPECT_EQ(Caption(kFoundLabel), "No message was found.");
  EXPECT_THAT(ShownIds(), IsEmpty());
  EXPECT_EQ(Position(), "0/0");
  EXPECT_EQ(browser->y(), 27);

  SelectNode("Tribes/Hikers");
  EXPECT_TRUE(IsEnabled(kByDateBox));
  SelectNode("All contacts/Friends/Alice");
  EXPECT_EQ(browser->geometry(), browser->parentWidget()->rect());
}

TEST_F(Pages, AHitIsFoundOnTheRightPageOfItsConversation) {
  const struct {
    const wchar_t* type;
    const wchar_t* uid;
    int tab;
    QString node;
    QString position;
  } cases[] = {
      {L"OM", kAlice, kChatTab, "All contacts/Friends/Alice", "2/3"},
      {L"MM", kAlice, kMobileTab, "All contacts/Friends/Alice", "2/3"},
      {L"MM", kNumber, kMobileTab, "Mobile/13900000001", "2/3"},
      {L"TM", L"1001", kChatTab, "Tribes/Hikers", "2/3"},
      {L"TTM", L"multi-1", kChatTab, "Multi-chats/Lunch", "2/3"},
      {L"SSM", L"shop", kChatTab, "Subscriptions/shop", "2/3"},
      // A kind that has only a tab has no conversation to show it in.
      {L"plugin_note", kAlice, kFirstPluginTab, "Search results", "0/0"},
      {L"plugin_note", L"cnkemchndana", kChatTab, "Search results", "0/0"},
      // The folders list Bob's messages too.
      {L"FM", kAlice, kFileTab, "File transfers", "4/5"},
      {L"SM", kAlice, kChatTab, "System messages/Notices", "4/5"},
      {L"ACM", kAlice, kChatTab, "System messages/Contact requests", "4/5"},
      {L"GM", kAlice, kChatTab, "Junk", "4/5"},
      {L"plugin_order", kAlice, kChatTab, "Orders", "4/5"},
  };
  const auto prefixOf = [](const auto& c) { return Format(L"%s-%s-", c.type, c.uid); };
  for (const auto& c : cases) {
    // Bob's four are two days old and the partner's six one day old, so Bob's come first where a
    // folder lists both. At two a page, the third of the six is on page 2 of 3 in its own
    // conversation. In a folder it is number 4 + 3 = 7 of ten, on page 4 of 5.
    AddMany(c.type, kBob, L"bob-" + prefixOf(c), 4, 2);
    AddMany(c.type, c.uid, prefixOf(c), 6, 1);
  }
  SetPageSize(L"2");
  OpenWithPlugin(L"plugin_note", L"plugin_order");

  for (const auto& c : cases) {
    const QString id = ToQString(prefixOf(c)) + "3";
    SCOPED_TRACE(id.toStdString());
    // No search was made, so this node is empty and stands at 0/0. Returning to it also keeps the
    // node of the previous case from passing for the result of this one.
    SelectNode("Search results");
    ClickTab(kContentTabs, c.tab);
    SeeInConversation(id);
    EXPECT_EQ(SelectedNode(), c.node);
    EXPECT_EQ(Position(), c.position);
    if (c.node == "Search results") {
      EXPECT_THAT(ShownIds(), IsEmpty());
    } else {
      EXPECT_THAT(ShownIds(), Contains(id));
    }
  }
}

TEST_F(Pages, AMessageThatIsDeletedInAnyWayIsAHitNoLonger) {
  // The first thousand hits fill whole pages, so the last page holds word1001 and whatever remains
  // of the extra messages. Once Dana's is deleted, the label says 1003 and the page shows 3.
  const QStringList kept = AddMany(L"IM", kAlice, L"word", 1001);
  Add(L"IM", kAlice, L"word in page");
  Add(L"IM", kBob, L"word of menu");
  Add(L"FM", kBob, L"word file");
  Add(L"IM", L"cnkemchndana", L"word of start page");
  Open();
  Search("", "word");
  // Selects the node again without a new search, so the deletion itself must have updated the
  // hits. The order on the page is left open.
  const auto expectHits = [](const QStringList& last) {
    SelectNode("Search results");
    EXPECT_EQ(Caption(kFoundLabel), QString("Messages found: %1").arg(1000 + last.size()));
    EXPECT_THAT(ShownIds(), testing::UnorderedElementsAreArray(last));
  };

  SelectNode("All contacts/Work");
  ClickRowCheck(kStartList, 0);
  AnswerMessageBox();
  Click("ID_ANNALEX_DEL_BUTTON");
  expectHits({kept.last(), "word in page", "word of menu"});

  RightClickNode("All contacts/Friends/Bob");
  AnswerMessageBox();
  ChooseMenuItem("ID_ANNALEX_CLEARHISMSG_MENUITEM");
  expectHits({kept.last(), "word in page"});

  SelectNode("All contacts/Friends/Alice");
  AnswerMessageBox();
  Window()->JS_DeleteMsg(L"word in page");
  expectHits({kept.last()});

  // The one file message was Bob's, so clearing his history must have taken it off this tab's hits
  // too.
  ClickTab(kContentTabs, kFileTab);
  EXPECT_THAT(ShownIds(), IsEmpty());
}

TEST_F(Pages, AHitIsFoundAfterASearchWithoutKeyword) {
  AddMany(L"IM", kAlice, L"m", 5);
  SetPageSize(L"2");
  Open();
  Search("alice", "");
  Click(kFirst);
  // A conversation opens on its newest page by itself, so seeing m1 on page 1 proves that the jump
  // went to the hit.
  SeeInConversation("m1");
  EXPECT_EQ(SelectedNode(), "All contacts/Friends/Alice");
  EXPECT_THAT(ShownIds(), ElementsAre("m1", "m2"));
}

}  // namespace
