// A seeded stream of what a user might do. ANNALEX_ACTIONS and ANNALEX_SEED choose a longer or
// another one.
#include <QComboBox>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <random>

#include "platform/desktop/qt_bridge.h"
#include "tests/support/window/window_test.h"

namespace {

using namespace ui_test;
using Covers = boost::function<bool(const CIMTextMessage&)>;

constexpr char kList[] = "ID_ANNALEX_GROUP_LISTVIEW";

// Whose messages a node stands for, by its label: an account of its own, against which the
// window's deletions are checked.
const QMap<QString, CString> kPartners = {{"Alice", L"cnvelmaralice"},
                                          {"Bob", L"cnvelmarbob"},
                                          {"陈晨", L"cnvelmarchen"},
                                          {"Dana", L"cnkemchndana"},
                                          {"Eve", L"cnvelmareve"},
                                          {"cnvelmarzed", L"cnvelmarzed"},
                                          {"Hikers", L"1001"},
                                          {"1002", L"1002"},
                                          {"Lunch", L"multi-1"},
                                          {"shop", L"shop"},
                                          {"13912345678", L"13912345678"},
                                          {"news", L"news"}};
// These labels stand for a message type, not a partner, so CoverOf compares them with msgtype. A
// message can fall under both maps: an OM message of cnvelmarbob is covered by Bob and by Offline
// messages.
const QMap<QString, CString> kFolders = {
    {"Offline messages", L"OM"},  {"File transfers", L"FM"}, {"Notices", L"SM"},
    {"Contact requests", L"ACM"}, {"Junk", L"GM"},           {"Reports", L"RM"}};
// The newest and the oldest day of each date group, in days before today.
constexpr std::pair<int, int> kPeriods[] = {{0, 0},   {1, 1},    {2, 2},     {3, 7},
                                            {8, 14},  {15, 21},  {22, 30},   {31, 60},
                                            {61, 90}, {91, 180}, {181, 365}, {366, 100000}};

// Cuts the label at its last bracket, so "Alice (3)" gives "Alice". Without a bracket lastIndexOf
// gives -1, for which left() returns the whole text.
QString ShortLabel(const QModelIndex& node) {
  const QString label = node.data().toString();
  return label.left(label.lastIndexOf('(')).trimmed();
}

// Climbs to the root, whose index is invalid and ends the recursion, so a path starts with a
// slash, as in "/All dates/Today". Being made of labels, it still names the node after the model
// has been rebuilt, which a QModelIndex would not.
QString PathOf(const QModelIndex& node) {
  return node.isValid() ? PathOf(node.parent()) + '/' + ShortLabel(node) : QString();
}

// Each action draws its choices from `random` and works the window as a user would. One that may
// delete calls Confirm before the click that raises the question, and so leaves in `confirmed` a
// test for the messages that may go. The test body compares the profile before and after each
// action against it.
class RandomActionsTest : public WindowTest {
 protected:
  // Gives 0 to count - 1. A count of 0 would divide by zero, hence the early returns on empty
  // lists in Search and UseStartPage.
  int Pick(qsizetype count) { return int(random() % count); }
  bool OneIn(int count) { return Pick(count) == 0; }

  void FillProfile() {
    AddPartners();
    // One entry in twenty is drawn each time, so a repeated one is likelier: cnvelmaralice has
    // four of them and gets about a fifth of the messages.
    const std::pair<const wchar_t*, const wchar_t*> kinds[] = {
        {L"IM", L"cnvelmaralice"}, {L"IM", L"cnvelmaralice"}, {L"FM", L"cnvelmaralice"},
        {L"MM", L"cnvelmaralice"}, {L"IM", L"cnvelmarbob"},   {L"OM", L"cnvelmarbob"},
        {L"IM", L"cnvelmarchen"},  {L"BM", L"cnkemchndana"},  {L"IM", L"cnvelmareve"},
        {L"IM", L"cnvelmarzed"},   {L"MM", L"13912345678"},   {L"TM", L"1001"},
        {L"TM", L"1002"},          {L"TTM", L"multi-1"},      {L"SM", L"system"},
        {L"ACM", L"cnvelmarnew"},  {L"SSM", L"shop"},         {L"SSM", L"news"},
        {L"GM", L"cnvelmarspam"},  {L"RM", L"Report"}};
    CIMTextMessageVector messages;
    for (int number = 0; number < 400; ++number) {
      const auto [type, uid] = kinds[Pick(std::size(kinds))];
      // Takes the newest day of a group, such as 3 or 8 days ago. An error of one day at that edge
      // would put the message into the neighbouring group and show up as a deletion nobody
      // confirmed.
      const int daysAgo = kPeriods[Pick(std::size(kPeriods))].first;
      // The number makes each text different and gives the search word "1" something to find.
      messages.push_back(Message(type, uid, Format(L"%s%d", kWords[Pick(3)], number), daysAgo));
    }
    GetProfile().AddMessages(messages);
    // A second copy that the window's deletions do not touch. Restore offers history.db from this
    // same folder, so messages can come back during a long run.
    client::Profile::Open(files.Path())->AddMessages(messages);
    GetCore().GetSettings().Set(L"im.sysconf.annalex.chatmsg.cntperpage", L"8");
  }

  // Needs a tree with at least one row. Half of the draws are turned to the first top-level row,
  // then each level is left for a child with a chance of four in five, so inner nodes are picked
  // as well as leaves.
  QModelIndex RandomNode() {
    QAbstractItemModel& model = *FrontTree()->model();
    QModelIndex node = model.index(Pick(model.rowCount()), 0);
    if (OneIn(2)) node = model.index(0, 0);
    while (model.rowCount(node) > 0 && !OneIn(5)) {
      node = model.index(Pick(model.rowCount(node)), 0, node);
    }
    return node;
  }

  // What deleting a node may cover; `ticked` is false for its menu, which ignores dates.
  Covers CoverOf(const QModelIndex& node, bool ticked) {
    QStringList labels;
    // Gathers the labels of the node and everything below it. The index is persistent because
    // ChildLabels runs between its uses, and a plain one is not kept up to date when the model
    // changes.
    const auto collect = [&](const auto& self, const QPersistentModelIndex& parent) -> void {
      labels << ShortLabel(parent);
      for (int row = 0; row < ChildLabels(PathOf(parent)).size(); ++row) {
        self(self, parent.model()->index(row, 0, parent));
      }
    };
    auto period = std::pair(0, kPeriods[11].second);
    // Looks upwards for the date group the node is in or is itself. The rows under "All dates"
    // must match kPeriods one by one: for a node below row 3 only ages of 3 to 7 days are covered.
    // Without such a group, or for the menu, the full range stays.
    for (QModelIndex above = node; ticked && above.isValid(); above = above.parent()) {
      if (ShortLabel(above.parent()) == "All dates") period = kPeriods[above.row()];
    }
    collect(collect, node);
    const std::int64_t today = Message(L"", L"", L"").dtime;
    // Captures copies, since it is called after the action, when the node it was made for may be
    // gone.
    return [=](const CIMTextMessage& message) {
      const auto daysAgo = (today - message.dtime) / kDay;
      return daysAgo >= period.first && daysAgo <= period.second &&
             std::ranges::any_of(labels, [&](const QString& label) {
               // A label found in neither map, such as that of a date group, yields an empty
               // string, which equals no uid or type that FillProfile writes.
               return kPartners.value(label) == message.uid ||
                      kFolders.value(label) == message.msgtype ||
                      (label == "Subscriptions" && message.msgtype == L"SSM");
             });
    };
  }

  // Answers the question of a deletion, and notes what a yes covers.
  void Confirm(const Covers& covers) {
    // The answer has to be ready before the click, which does not return while the box is open.
    // After a no, `confirmed` stays empty and any message lost in this step is a failure.
    const bool yes = OneIn(2);
    AnswerMessageBox(yes ? IDOK : IDCANCEL);
    if (yes) confirmed = covers;
  }

  void Select() { SelectNode(PathOf(RandomNode())); }

  void SwitchTab() {
    auto* tabs = Find<QTabBar>(OneIn(3) ? "ID_ANNALEX_CONTACTS_TAB" : "ID_ANNALEX_HISMSG_TAB");
    if (IsShown(tabs)) ClickTab(tabs, Pick(tabs->count()));
  }

  void PressButton() {
    const char* ids[] = {"ID_ANNALEX_FIRSTPAGE_BUTTON",     "ID_ANNALEX_PREVIOUSPAGE_BUTTON",
                         "ID_ANNALEX_NEXTPAGE_BUTTON",      "ID_ANNALEX_LASTPAGE_BUTTON",
                         "ID_ANNALEX_GROUPBYDATE_CHECKBOX", "ID_ANNALEX_REFRESH_BUTTON",
                         "ID_ANNALEX_SELALL_CHECKBOX",      "ID_MSGHIS_RETURN_BTN"};
    if (const char* id = ids[Pick(std::size(ids))]; IsShown(id)) Click(id);
  }

  void JumpToPage() {
    if (!IsShown("ID_ANNALEX_CURPAGENUM_EDIT") || !IsEnabled("ID_ANNALEX_CURPAGENUM_EDIT")) return;
    // Draws 0 to 7, so the number may also be one that is no page at all.
    Type("ID_ANNALEX_CURPAGENUM_EDIT", QString::number(Pick(8)));
    PressKey("ID_ANNALEX_CURPAGENUM_EDIT", Qt::Key_Return);
  }

  void Search() {
    Find<QComboBox>("ID_ANNALEX_COMBO_SEARCH_TIME")->setCurrentIndex(Pick(5));
    Type("ID_ANNALEX_CONTACT_EDIT", OneIn(4) ? "Ali" : "");
    Type("ID_ANNALEX_KEYWORD_EDIT", ToQString(kWords[Pick(std::size(kWords))]));
    Click("ID_ANNALEX_SEARCH_BUTTON");
    const QStringList hits = ShownIds();
    // Goes on only from a list of hits, and then in half of the cases. The hit chosen must be on
    // the page its context button leads to.
    if (SelectedNode() != "Search results" || hits.isEmpty() || OneIn(2)) return;
    const QString id = hits[Pick(hits.size())];
    ActInPage(Entry(id) + " [data-action=context]");
    EXPECT_TRUE(ShownIds().contains(id)) << id.toStdString();
  }

  void ActInPage(const QString& selector) {
    InPage("document.querySelector('" + selector + "').click()");
    // The page keeps `acting` true while it handles a click. Going on earlier would mix this
    // action with the next.
    EXPECT_TRUE(WaitFor([] { return !InPage("acting").toBool(); }));
  }

  void DeleteInPage() {
    QStringList ids = ShownIds();
    if (ids.isEmpty()) return;
    for (const QString& id : ids) {
      if (OneIn(2)) InPage("document.querySelector('" + Entry(id) + " .tick').click()");
    }
    // Read back from the page, not worked out from the clicks: an entry may have been ticked
    // already, and a click then clears it.
    ids =
        InPage("[...document.querySelectorAll('.ticked')].map((e) => e.dataset.id)").toStringList();
    Confirm([=](const CIMTextMessage& message) { return ids.contains(ToQString(message.uuid)); });
    ActInPage("[data-action=delete]");
  }

  void DeleteByMenu() {
    const QString path = PathOf(RandomNode());
    RightClickNode(path);
    if (!MenuItems().contains("ID_ANNALEX_CLEARHISMSG_MENUITEM")) return CloseMenu();
    // Worked out from the node selected once the menu is open, and without dates, so the menu of a
    // date group covers all ages of the partners below it.
    Confirm(CoverOf(FrontTree()->selectionModel()->selectedIndexes().value(0), false));
    ChooseMenuItem("ID_ANNALEX_CLEARHISMSG_MENUITEM");
  }

  void UseStartPage() {
    auto* list = Find<QTreeWidget>(kList);
    if (!IsShown(list) || list->topLevelItemCount() == 0) return;
    const int row = Pick(list->topLevelItemCount());
    if (OneIn(2)) return DoubleClickRow(list, row);
    // Leaves exactly one row ticked by clicking only those in the wrong state. With rows 0 and 2
    // ticked and row 2 wanted, only row 0 is clicked.
    for (int each = 0; each < list->topLevelItemCount(); ++each) {
      const bool ticked = list->topLevelItem(each)->checkState(0) == Qt::Checked;
      if (ticked != (each == row)) ClickRowCheck(list, each);
    }
    // The list shows the children of the selected node in the tree's order, so the row number
    // serves for both. Here the date group limits what may go.
    const QModelIndex parent = FrontTree()->selectionModel()->selectedIndexes().value(0);
    Confirm(CoverOf(parent.model()->index(row, 0, parent), true));
    Click("ID_ANNALEX_DEL_BUTTON");
  }

  void BackUp() {
    const bool proceed = !OneIn(4);
    InNextDialog("ID_BACKUPMSG_DLG", [=](QWidget*) {
      Click(proceed ? "ID_BACKUPMSG_OK_BUTTON" : "ID_BACKUPMSG_CANCEL_BUTTON");
    });
    const char* names[] = {"backup.wmd", "backup.txt", "backup.mht"};
    // Prepared only if the dialog will be accepted, as cancelling leads to no file dialog. Of the
    // three names only backup.wmd is used again, by Restore.
    if (proceed) AnswerFileDialog(files.Path() / names[Pick(3)]);
    Click("ID_ANNALEX_BACKUP_BUTTON");
  }

  void Restore() {
    const auto backup = files.Path() / "backup.wmd";
    // What a restore adds is not checked. It joins the messages that later steps must not lose.
    AnswerFileDialog(OneIn(3) && exists(backup) ? backup : files.Path() / "history.db");
    Click("ID_ANNALEX_RECOVERY_BUTTON");
  }

  void Resize() { FindControl("ID_ANNALEX_DLG")->resize(700 + Pick(700), 400 + Pick(500)); }

  void Reopen() {
    FindControl("ID_ANNALEX_DLG")->close();
    host->CloseWindow();
    // The library can be unloaded only when none of its objects is left, so this finds one that
    // outlives its window.
    EXPECT_TRUE(WaitFor([&] { return host->Library().CanUnloadNow(); }));
    Open();
  }

  // The user in front of the progress window, who is sometimes impatient.
  void AttendToProgress() {
    // Runs from the timer, also while an action is still waiting. It must not draw from `random`:
    // how often it runs depends on timing, and the same seed would no longer give the same
    // actions.
    if (IsShown("ID_PROGRESS_DLG_OK_BUTTON")) {
      Click("ID_PROGRESS_DLG_OK_BUTTON");
    } else if (impatient && IsShown("ID_PROGRESS_DLG_CANCEL_BUTTON")) {
      Click("ID_PROGRESS_DLG_CANCEL_BUTTON");
    }
  }

  // FillProfile uses only the first three, so their order matters. "nothing" occurs in no message
  // and gives a search without hits.
  static constexpr const wchar_t* kWords[] = {L"tea", L"你好", L"rain", L"1", L"nothing"};

  // An unset or unreadable variable counts as 0, so the default run is always the same stream.
  std::mt19937 random{unsigned(qEnvironmentVariableIntValue("ANNALEX_SEED"))};
  // Empty unless the current action got a yes.
  Covers confirmed;
  // Drawn once for each step, before the action, and only read by AttendToProgress.
  bool impatient = false;
};

TEST_F(RandomActionsTest, NothingFailsAndNoMessageGoesUnasked) {
  using Self = std::remove_pointer_t<decltype(this)>;
  // The weights add up to 100 and read as percentages: 200 steps hold about 60 selections and 2
  // reopenings.
  const std::tuple<const char*, void (Self::*)(), int> actions[] = {
      {"select", &Self::Select, 30},
      {"switch tab", &Self::SwitchTab, 10},
      {"press button", &Self::PressButton, 20},
      {"jump", &Self::JumpToPage, 4},
      {"search", &Self::Search, 7},
      {"delete in page", &Self::DeleteInPage, 6},
      {"delete by menu", &Self::DeleteByMenu, 3},
      {"start page", &Self::UseStartPage, 10},
      {"back up", &Self::BackUp, 3},
      {"restore", &Self::Restore, 3},
      {"resize", &Self::Resize, 3},
      {"reopen", &Self::Reopen, 1}};
  std::vector<int> weights;
  for (const auto& action : actions) weights.push_back(std::get<int>(action));
  std::discrete_distribution<int> choose(weights.begin(), weights.end());

  FillProfile();
  Open();
  // Through the queue of UI calls, which like real input is held while the page is being filled.
  QTimer user;
  user.callOnTimeout([&] { PostToUiThread([&] { AttendToProgress(); }); });
  user.start(2);

  // Fewer than 200 cannot be asked for; an unset variable gives 0 and so 200.
  const int count = std::max(qEnvironmentVariableIntValue("ANNALEX_ACTIONS"), 200);
  std::size_t deleted = 0;
  CIMTextMessageVector before = GetProfile().AllMessages();
  // Stops at the first failing step, whose number and name the trace gives.
  for (int step = 0; step < count && !HasFailure(); ++step) {
    const auto& [name, action, weight] = actions[choose(random)];
    SCOPED_TRACE(testing::Message()
                 << "action " << step << ", " << name << ", at " << SelectedNode().toStdString());
    // Must come before the action, or an earlier yes would excuse a loss in this step.
    confirmed.clear();
    impatient = OneIn(4);
    (this->*action)();
    Settle();

    // Take also empties the log, so an entry is blamed on the step that wrote it.
    EXPECT_THAT(log->Take(), testing::IsEmpty());
    CIMTextMessageVector after = GetProfile().AllMessages();
    std::ranges::sort(after, {}, &CIMTextMessage::uuid);
    for (const CIMTextMessage& message : before) {
      // For a missing uuid the search ends at the next greater one, so the comparison below is
      // needed. It also counts a message that was changed as lost.
      const auto kept = std::ranges::lower_bound(after, message.uuid, {}, &CIMTextMessage::uuid);
      if (kept != after.end() && *kept == message) continue;
      ++deleted;
      // Works one way only: a covered message that is still there is no failure.
      EXPECT_TRUE(confirmed && confirmed(message))
          << (message.msgtype + L' ' + message.uid + L' ' + message.uuid);
    }
    before = std::move(after);
  }
  // Without a single deletion the checks above would have proved nothing.
  EXPECT_GT(deleted, 0u);
  std::cout << count << " actions; " << deleted << " messages went by confirmed deletions\n";
}

}  // namespace
