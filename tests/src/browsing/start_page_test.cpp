/*
 * Checks the list that the window shows for a node with children: what its rows say, how the tick
 * boxes steer the select-all box and the delete button, and which messages a deletion takes. The
 * fixture fills one profile with partners of many kinds before the window opens. Tick marks rows
 * by name, and Delete then answers the question, clicks the button and compares the profile before
 * and after. The parameterized test runs this sequence over a table of nodes and ticked rows.
 */
#include <QCheckBox>

#include "browsing_test.h"
#include "tests/support/window/faulty_store.h"

namespace {

using namespace ui_test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kSelectAll[] = "ID_ANNALEX_SELALL_CHECKBOX";
constexpr char kDelete[] = "ID_ANNALEX_DEL_BUTTON";

class StartPage : public BrowsingTest {
 protected:
  StartPage() {
    GetProfile().AddContact({.uid = L"cnvelmarfay", .name = L"Fay", .groupId = 2});
    GetProfile().AddTribe({.id = L"1003", .name = L"Gone", .member = false});
    // It shares its id with a tribe.
    GetProfile().AddMultiChat({.id = L"1001", .name = L"Twin"});
    // The ids name the messages in the expected sets. Age 0 falls under Today and 1 under
    // Yesterday; those 5 days old are in neither, so deleting through these two groups must leave
    // them.
    const struct {
      const wchar_t *type, *uid, *id;
      int daysAgo = 0;
    } messages[] = {
        {L"IM", kAlice, L"alice"},
        {L"FM", kAlice, L"alice file"},
        {L"MM", kAlice, L"alice text"},
        {L"plugin_note", kAlice, L"alice note"},
        {L"plugin_order", kAlice, L"alice order"},
        {L"RM", kAlice, L"alice report"},
        {L"IM", kAlice, L"alice old", 1},
        {L"IM", kBob, L"bob"},
        {L"IM", kBob, L"bob old", 1},
        {L"IM", L"cnvelmarchen", L"chen", 5},
        {L"IM", L"cnvelmarfay", L"fay", 5},
        {L"IM", L"cnkemchndana", L"dana", 5},
        {L"IM", L"cnvelmareve", L"eve", 5},
        {L"IM", L"cnvelmaryan", L"yan", 5},
        {L"IM", L"cnvelmarzed", L"zed", 5},
        {L"MM", kNumber, L"number"},
        {L"MM", kNumber, L"number old", 1},
        {L"MM", L"15000000002", L"second number", 5},
        {L"TM", L"1001", L"hikers"},
        {L"TM", L"1001", L"hikers old", 1},
        {L"TM", L"1002", L"old club", 5},
        {L"TM", L"1003", L"gone", 5},
        {L"TTM", L"1001", L"twin"},
        {L"TTM", L"multi-1", L"lunch old", 1},
        {L"SM", L"system", L"notice", 1},
        {L"ACM", L"cnvelmarnew", L"request", 1},
        {L"SSM", L"shop(1)", L"offer"},
        {L"SSM", L"news", L"headline"},
    };
    for (const auto& m : messages) Add(m.type, m.uid, m.id, m.daysAgo);
  }

  // Rows are looked up by the text of their first column. An unknown name gives -1, and the
  // assertion returns before that reaches ClickRowCheck.
  static void Tick(const QStringList& names) {
    for (const QString& name : names) {
      const int row = ColumnTexts(kStartList).indexOf(name);
      ASSERT_GE(row, 0) << name.toStdString();
      ClickRowCheck(kStartList, row);
    }
  }

  /// Deletes the ticked rows, and gives the ids of the messages that went. No other may change.
  std::set<std::string> Delete(int answer = IDOK) {
    const CIMTextMessageVector before = GetProfile().AllMessages();
    AnswerMessageBox(answer);
    Click(kDelete);
    const CIMTextMessageVector after = GetProfile().AllMessages();
    std::set<std::string> gone;
    // Whole messages are compared, not just ids. A message that was merely altered therefore
    // counts as gone while after keeps its size, and the sum checked below comes out one too high.
    // The same check fails if two lost messages share an id, since the set holds it once.
    for (const CIMTextMessage& message : before) {
      if (!std::ranges::count(after, message)) gone.insert(message.uuid.Utf8());
    }
    EXPECT_EQ(after.size() + gone.size(), before.size());
    return gone;
  }
};

TEST_F(StartPage, ListsTheChildrenAndOpensTheOneThatIsDoubleClicked) {
  Open();
  SelectNode("All contacts");
  EXPECT_THAT(ColumnTexts(kStartList), ElementsAre("Friends", "Work", "Strangers", "Blocked"));
  DoubleClickRow(kStartList, 0);
  EXPECT_THAT(ColumnTexts(kStartList), ElementsAre("School", "Alice", "Bob"));
  // School is a group, so its cells for id and site stay empty.
  EXPECT_THAT(ColumnTexts(kStartList, 1), ElementsAre("", "alice", "bob"));
  EXPECT_THAT(ColumnTexts(kStartList, 2), ElementsAre("", "Velmar", "Velmar"));

  ShowDateTree();
  SelectNode("All dates");
  DoubleClickRow(kStartList, 1);
  DoubleClickRow(kStartList, ColumnTexts(kStartList).indexOf("Bob"));
  EXPECT_EQ(SelectedNode(), "All dates/Yesterday/Bob");
  EXPECT_THAT(ShownIds(), ElementsAre("bob old"));
  EXPECT_FALSE(IsShown(kStartList) || IsShown(kSelectAll) || IsShown(kDelete));
}

TEST_F(StartPage, TheSelectAllBoxAndTheDeleteButtonFollowTheRows) {
  Open();
  SelectNode("Subscriptions");
  const auto expect = [](Qt::CheckState state) {
    EXPECT_EQ(Find<QCheckBox>(kSelectAll)->checkState(), state);
    EXPECT_EQ(IsEnabled(kDelete), state != Qt::Unchecked);
  };
  expect(Qt::Unchecked);
  // A tristate QCheckBox left to itself goes from unchecked to partially checked on a click. Here
  // a click must go straight to checked, and the partial state may come only from the rows.
  for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
    Click(kSelectAll);
    expect(state);
  }
  // There are two rows, both ticked by now. Unticking the first leaves one of two, and unticking
  // the second leaves none, which also disables the delete button.
  ClickRowCheck(kStartList, 0);
  expect(Qt::PartiallyChecked);
  ClickRowCheck(kStartList, 1);
  expect(Qt::Unchecked);
  PressKey(kStartList, Qt::Key_Down);
  PressKey(kStartList, Qt::Key_Space);
  expect(Qt::PartiallyChecked);
  Click(kSelectAll);
  expect(Qt::Checked);
  SelectNode("System messages");
  expect(Qt::Unchecked);
}

TEST_F(StartPage, CancelDeletesNothingAndAFailureEndsTheRun) {
  const auto store = FaultyStore::Install(GetCore());
  Open();
  SelectNode("All contacts");
  Tick({"Work", "Strangers", "Blocked"});
  EXPECT_THAT(Delete(IDCANCEL), testing::IsEmpty());

  // The ticks have outlived the cancelled question, so they are not set again. One deletion
  // succeeds and takes Work with Dana's message; the next fails and ends the run, and what was
  // already deleted is not brought back.
  store->deletionsLeft = 1;
  AnswerMessageBox(IDOK);  // the one that reports the failure
  EXPECT_THAT(Delete(), ElementsAre("dana"));
  EXPECT_THAT(log->Take(), Contains(HasSubstr("CInitContentPage::OnDelLabelCommand")));
}

TEST_F(StartPage, ADeclinedQuestionLoadsNoGroup) {
  Open();
  ShowDateTree();
  SelectNode("All dates");
  // Row 0 at the top is All dates, and row 1 below it is Yesterday. Asking the model directly
  // counts the nodes present without opening the group.
  const auto yesterdaysNodes = [] {
    const QAbstractItemModel& tree = *FrontTree()->model();
    return tree.rowCount(tree.index(1, 0, tree.index(0, 0)));
  };
  const int before = yesterdaysNodes();
  Tick({"Yesterday"});
  EXPECT_THAT(Delete(IDCANCEL), testing::IsEmpty());
  EXPECT_EQ(yesterdaysNodes(), before);
  // Opening the group gives Alice, Bob, the number, Hikers and Lunch. The notice and the contact
  // request of that day get no node.
  EXPECT_EQ(ChildLabels("All dates/Yesterday").size(), 5);
}

struct Deletion {
  // Ends up in the name of the generated test through PrintTo, so it must be unique and made of
  // letters, digits or underscores.
  const char* name;
  QString node;
  QStringList ticked;
  std::set<std::string> gone;
};

void PrintTo(const Deletion& deletion, std::ostream* out) { *out << deletion.name; }

class StartPageDeletion : public StartPage, public testing::WithParamInterface<Deletion> {};

TEST_P(StartPageDeletion, TakesExactlyWhatIsTicked) {
  const Deletion& deletion = GetParam();
  OpenWithPlugin(L"plugin_note", L"plugin_order");
  const bool byDate = deletion.node.startsWith("All dates");
  if (byDate) ShowDateTree();
  SelectNode(deletion.node);
  Tick(deletion.ticked);
  // The button must hold the focus before the deletion disables it; otherwise the focus check at
  // the end would prove nothing.
  Focus(kDelete);

  EXPECT_EQ(Delete(), deletion.gone);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes().back().text, TextOf(byDate ? L"HistoryMananger.Remind_DeleteByDate"
                                                      : L"HistoryMananger.Remind_DeleteByGroup"));
  EXPECT_EQ(SelectedNode(), deletion.node);
  EXPECT_FALSE(IsEnabled(kDelete));
  // Not passed on by the disabled button to the first control of the window. Where the focus
  // is, or goes once the window is active again.
  const QWidget* list = FindControl(kStartList);
  const QWidget* focused = list->window()->focusWidget();
  EXPECT_TRUE(focused && (focused == list || list->isAncestorOf(focused)))
      << (focused ? focused->objectName().toStdString() : "nothing");
}

// The rows pin down what must stay as much as what goes. Hikers and Twin share the id 1001, yet
// ticking one leaves the messages of the other. Under Today, Bob loses "bob" but keeps "bob old".
// An empty date group still asks its question and then deletes nothing.
const Deletion kDeletions[] = {
    // Neither the report nor the plug-ins' kinds are among the types of a ticked partner.
    {"Contact",
     "All contacts/Friends",
     {"Alice"},
     {"alice", "alice file", "alice text", "alice old"}},
    {"SubGroupAndContact",
     "All contacts/Friends",
     {"School", "Bob"},
     {"chen", "fay", "bob", "bob old"}},
    {"NestedGroups",
     "All contacts",
     {"Friends"},
     {"alice", "alice file", "alice text", "alice old", "bob", "bob old", "chen", "fay"}},
    {"StrangersAndBlocked", "All contacts", {"Strangers", "Blocked"}, {"yan", "zed", "eve"}},
    {"MobileNumber", "Mobile", {"13900000001"}, {"number", "number old"}},
    {"Tribe", "Tribes", {"Hikers"}, {"hikers", "hikers old"}},
    {"QuittedTribes", "Tribes", {"Tribes you left"}, {"old club", "gone"}},
    {"MultiChat", "Multi-chats", {"Twin"}, {"twin"}},
    {"SystemFolder", "System messages", {"Contact requests"}, {"request"}},
    {"Subscriber", "Subscriptions", {"shop(1)"}, {"offer"}},
    {"PartnersOfADateGroup",
     "All dates/Today",
     {"Bob", "Hikers", "13900000001"},
     {"bob", "hikers", "number"}},
    {"DateGroup",
     "All dates",
     {"Yesterday"},
     {"alice old", "bob old", "number old", "hikers old", "lunch old"}},
    {"EmptyDateGroup", "All dates", {"More than a year ago"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, StartPageDeletion, testing::ValuesIn(kDeletions),
                         testing::PrintToStringParamName());

}  // namespace
