/*
 * Checks the two trees of the history window, by group and by date: which nodes they have, what
 * their captions count, and which messages a node leads to. Messages go into the profile before
 * the window opens, and ShowDateTree then switches to the second tree. Groups may hold few or no
 * nodes until they are opened, so some tests look at the model first and open the group
 * afterwards. A faulty store makes single lists fail or return odd ids, to show how much of a tree
 * survives.
 */
#include "browsing/vocabulary.h"
#include "browsing_test.h"
#include "tests/support/window/faulty_store.h"

namespace {

using namespace ui_test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
using Trees = BrowsingTest;

TEST_F(Trees, AnEmptyHistoryStillHasItsGroupsAndFolders) {
  Open();
  EXPECT_THAT(ChildLabels(""),
              ElementsAre("All contacts(0)", "Mobile(0)", "Tribes(0)", "Multi-chats(0)",
                          "Offline messages", "File transfers", "System messages", "Subscriptions",
                          "Reports", "Junk", "Search results"));
  // Strangers and Blocked are there even when empty, while contact groups such as Friends and Work
  // are left out.
  EXPECT_THAT(ChildLabels("All contacts"), ElementsAre("Strangers(0)", "Blocked(0)"));
}

TEST_F(Trees, TheFoldersDependOnTheUsersSite) {
  IMCU_SetConfig(client::kAccountSetting, L"CNKEMCHNme");
  Open();
  // Skips the four counted groups and the first three folders, which makes seven. For this account
  // Trade messages stands where the test above has Subscriptions and Reports.
  EXPECT_THAT(ChildLabels("").mid(7), ElementsAre("Trade messages", "Junk", "Search results"));
}

TEST_F(Trees, CaptionsCountWhatTheirGroupsShow) {
  for (const wchar_t* uid :
       {kAlice, kBob, L"cnvelmarchen", L"cnkemchndana", L"cnvelmareve", L"cnvelmarzed", L"95555"}) {
    Add(L"IM", uid, uid);
  }
  for (const wchar_t* uid : {kAlice, L"10086", kNumber, L"15000000002"}) {
    Add(L"MM", uid, CString(L"text ") + uid);
  }
  Open();

  // Friends, Work and Strangers give 3 + 1 + 1 = 5; the blocked contact has a count of its own but
  // is not in the total. Mobile counts the two long numbers: Alice's text belongs to her contact,
  // and 10086 is too short. 95555 is missing from the contacts for the same reason.
  EXPECT_THAT(ChildLabels("").mid(0, 2), ElementsAre("All contacts(5)", "Mobile(2)"));
  EXPECT_THAT(ChildLabels("All contacts"),
              ElementsAre("Friends(3)", "Work(1)", "Strangers(1)", "Blocked(1)"));
  EXPECT_THAT(ChildLabels("All contacts/Friends"),
              ElementsAre("School(1)", "Alice(alice)", "Bob(bob)"));
  EXPECT_THAT(ChildLabels("Mobile"), UnorderedElementsAre("13900000001", "15000000002"));

  // A short number has no place among the groups, but its messages can be reached by date.
  ShowDateTree();
  SelectNode("All dates/Today/10086");
  ClickTab(kContentTabs, kMobileTab);
  EXPECT_THAT(ShownIds(), ElementsAre("text 10086"));
}

/// The children that a node has in the tree, without opening it; `path` goes by the start of each
/// node's label.
int ChildCountOf(const QString& path) {
  const QAbstractItemModel& model = *FrontTree()->model();
  QModelIndex node;
  for (const QString& label : path.split('/')) {
    QModelIndex found;
    for (int row = 0; row < model.rowCount(node); ++row) {
      if (model.index(row, 0, node).data().toString().startsWith(label)) {
        found = model.index(row, 0, node);
      }
    }
    // A label that matches nothing leaves an invalid index, which the model takes for its root,
    // and the search would go on from the top. Callers must therefore give a path that exists.
    node = found;
  }
  return model.rowCount(node);
}

TEST_F(Trees, AGroupWhoseFirstListedIdIsNotShownHasNoChildUntilItIsSelected) {
  // Listed by name: the short numbers first.
  Add(L"IM", L"95555", L"short");
  Add(L"IM", L"cnvelmarzed", L"zed");
  Add(L"MM", L"10086", L"text short");
  Add(L"MM", kNumber, L"text number");
  // The tribes are parted between their two groups first.
  GetProfile().AddTribe({.id = L"1003", .name = L"Anglers", .member = false});
  Add(L"TM", L"1003", L"left");
  Add(L"TM", L"1001", L"hike");
  Open();

  EXPECT_THAT(ChildLabels("All contacts"), Contains("Strangers(1)"));
  EXPECT_THAT(ChildLabels("").mid(0, 2), ElementsAre("All contacts(1)", "Mobile(1)"));
  // The caption already counts zed, but the first listed id is 95555, which gets no node. The
  // group stays without a child until it is selected, and Mobile does the same because of 10086.
  EXPECT_EQ(ChildCountOf("All contacts/Strangers"), 0);
  EXPECT_EQ(ChildCountOf("Mobile"), 0);
  EXPECT_EQ(ChildCountOf("Tribes"), 2);

  SelectNode("All contacts/Strangers");
  const QStringList strangers = ChildLabels("All contacts/Strangers");
  // Must be an assertion that ends the test, since front() may not be called on an empty list.
  ASSERT_EQ(strangers.size(), 1);
  EXPECT_TRUE(strangers.front().contains("zed")) << strangers.front().toStdString();
  SelectNode("Mobile");
  EXPECT_THAT(ChildLabels("Mobile"), ElementsAre("13900000001"));
}

// Today counts three blank ids and Alice, 3 + 1 = 4, but has one node. Yesterday counts the three
// blank ids alone and has no node at all.
TEST_F(Trees, ADateGroupCountsEveryIdListedButGivesABlankOneNoNode) {
  const auto store = FaultyStore::Install(GetCore());
  store->blankIdFirst = true;
  Add(L"IM", kAlice, L"alice");
  Open();
  ShowDateTree();
  // Each of the three lists holds the blank id.
  EXPECT_THAT(ChildLabels("All dates").mid(0, 2), ElementsAre("Today(4)", "Yesterday(3)"));
  EXPECT_THAT(ChildLabels("All dates/Today"), ElementsAre("Alice(alice)"));
  EXPECT_EQ(ChildCountOf("All dates/Yesterday"), 0);
}

TEST_F(Trees, TribesShowEveryMemberAfterTheQuittedOnesWereSelected) {
  GetProfile().AddTribe({.id = L"1003", .name = L"Readers"});
  for (const wchar_t* id : {L"1001", L"1002", L"1003"}) Add(L"TM", id, id);
  Open();
  Window()->MimicClickTribeNode(L"1002");
  EXPECT_EQ(SelectedNode(), "Tribes/Tribes you left/1002");

  // The click on 1002 has opened only the way to a tribe that was left. Selecting Tribes must
  // still bring in Readers, in the tree as well as in the start list.
  SelectNode("Tribes");
  EXPECT_THAT(ChildLabels("Tribes"),
              ElementsAre("Hikers(1001)", "Readers(1003)", "Tribes you left(1)"));
  EXPECT_THAT(ColumnTexts(kStartList), ElementsAre("Hikers", "Readers", "Tribes you left"));
}

TEST_F(Trees, ADateGroupListsItsPartnersAndLimitsTheirMessages) {
  for (const int daysAgo : {0, 1, 400}) {
    const CString age = std::to_wstring(daysAgo);
    Add(L"IM", kAlice, L"alice" + age, daysAgo);
    Add(L"IM", kBob, L"bob" + age, daysAgo);
    Add(L"TM", L"1001", L"tribe" + age, daysAgo);
  }
  CIMTextMessage lastSecond = Message(L"IM", kBob, L"before midnight");
  // The messages come oldest first: three from 400 days ago and three from yesterday, so index 6
  // is the first of today, which lies at the very start of the day. One second less is the last of
  // yesterday. This has to happen before the two further messages of yesterday are added, as they
  // would shift the index.
  lastSecond.dtime = GetProfile().AllMessages().at(6).dtime - 1;
  GetProfile().AddMessages({lastSecond});
  Add(L"MM", kNumber, L"text", 1);
  Add(L"TTM", L"multi-1", L"lunch", 1);
  Open();
  ShowDateTree();

  EXPECT_THAT(ChildLabels("All dates").mid(0, 3),
              ElementsAre("Today(3)", "Yesterday(5)", "The day before yesterday(0)"));
  const std::pair<QString, QStringList> cases[] = {
      {"Today/Bob", {"bob0"}},
      {"Yesterday/Hikers", {"tribe1"}},
      {"Yesterday/13900000001", {"text"}},
      {"Yesterday/Lunch", {"lunch"}},
      {"More than a year ago/Bob", {"bob400"}},
      {"Yesterday/Bob", {"bob1", "before midnight"}},
  };
  for (const auto& [path, ids] : cases) {
    SelectNode("All dates/" + path);
    EXPECT_EQ(ShownIds(), ids) << path.toStdString();
  }

  // Bob is found again in his period; once it no longer lists him, where a search from the top
  // meets him first, once the group whose caption sorts first is loaded: Today and Yesterday show
  // only Alice until they are opened.
  Click("ID_ANNALEX_REFRESH_BUTTON");
  EXPECT_EQ(SelectedNode(), "All dates/Yesterday/Bob");
  EXPECT_THAT(ShownIds(), ElementsAre("bob1", "before midnight"));
  for (const wchar_t* id : {L"bob1", L"before midnight"}) Window()->JS_DeleteMsgItem(id);
  Click("ID_ANNALEX_REFRESH_BUTTON");
  EXPECT_EQ(SelectedNode(), "All dates/More than a year ago/Bob");
  EXPECT_THAT(ShownIds(), ElementsAre("bob400"));
}

TEST_F(Trees, ADateTreeThatFailsToBuildKeepsTheGroupsBuiltSoFar) {
  const auto store = FaultyStore::Install(GetCore());
  Add(L"IM", kAlice, L"alice");
  Add(L"IM", kBob, L"bob", 1);
  Open();
  ShowDateTree();
  // Empties the log, so that the record checked below can only come from the refresh that fails.
  log->Take();

  // Three lists for each group: the third group fails at its second.
  store->rangeListsLeft = 7;
  Click("ID_ANNALEX_REFRESH_BUTTON");
  EXPECT_THAT(ChildLabels("All dates"), ElementsAre("Today(1)", "Yesterday(1)"));
  EXPECT_THAT(ChildLabels("All dates/Yesterday"), ElementsAre("Bob(bob)"));
  EXPECT_THAT(log->Take(),
              Contains(HasSubstr("CShowByDateTabItem::ConstructDateNodes错误: 0x80004005")));
}

TEST_F(Trees, AGroupOrAListThatCannotBeReadLeavesTheRestOfTheTree) {
  const auto store = FaultyStore::Install(GetCore());
  store->failingGroup = 1;
  store->failsToListIds = true;
  Add(L"IM", kAlice, L"alice");
  Add(L"IM", L"cnvelmarchen", L"chen");
  Add(L"IM", L"cnkemchndana", L"dana");
  Add(L"TM", L"1001", L"tribe");
  Add(L"SSM", L"shop", L"offer");
  Open();

  EXPECT_THAT(ChildLabels(""),
              ElementsAre("All contacts(2)", "Mobile(0)", "Tribes(1)", "Multi-chats(0)",
                          "Offline messages", "File transfers", "System messages", "Subscriptions",
                          "Reports", "Junk", "Search results"));
  // Friends has lost its count, and Alice, who could not be read, does not turn up under Strangers
  // instead. The total of 2 is made up of Chen in School and Dana in Work.
  EXPECT_THAT(ChildLabels("All contacts"),
              ElementsAre("Friends", "Work(1)", "Strangers(0)", "Blocked(0)"));
  // What could be read of the group is there, but not counted in its caption.
  EXPECT_THAT(ChildLabels("All contacts/Friends"), ElementsAre("School(1)"));
  EXPECT_THAT(log->Take(),
              ElementsAre(HasSubstr("CShowByGroupTabItem::ConstructTree错误: 0x80004005"),
                          HasSubstr("CShowByGroupTabItem::AddSubScriberNodes错误: 0x80004003")));

  // The window must stay usable after both failures: a search still finds its message.
  Type("ID_ANNALEX_KEYWORD_EDIT", "dana");
  Click("ID_ANNALEX_SEARCH_BUTTON");
  EXPECT_EQ(SelectedNode(), "Search results");
  EXPECT_THAT(ShownIds(), ElementsAre("dana"));
}

TEST_F(Trees, ADateGroupIsFilledAlsoFromAListThatDoesNotNameItsFirstId) {
  const auto store = FaultyStore::Install(GetCore());
  Add(L"IM", kAlice, L"alice");
  Add(L"TM", L"1001", L"tribe");
  // An id that is no text, then none at all.
  store->firstOfLists = VARIANT(CreateXParam());
  Open();
  ShowDateTree();
  // The first turn checks the tree built with an object as first id, and the refresh at its end
  // builds the one with an empty value for the second turn. Both must count and show the same two
  // partners.
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_THAT(ChildLabels("All dates").mid(0, 2), ElementsAre("Today(2)", "Yesterday(0)"));
    EXPECT_THAT(ChildLabels("All dates/Today"), ElementsAre("Alice(alice)", "Hikers(1001)"));
    store->firstOfLists = VARIANT();
    Click("ID_ANNALEX_REFRESH_BUTTON");
  }
}

}  // namespace
