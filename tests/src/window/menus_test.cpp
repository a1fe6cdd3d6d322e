/*
 * Checks which items the menus of the trees, the message page and the kinds button offer, and what
 * choosing them does. MenuItems() gives the ids in order with disabled ones in brackets, so one
 * list comparison covers presence, order and state. Items that open a client window are judged by
 * the texts of that window, those that fail by the recorded boxes. A menu has to be closed, or an
 * item chosen, before the next one is opened.
 */
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>

#include "client/panelkit/component.h"
#include "fixture.h"

namespace {

using namespace ui_test;
using testing::Contains;
using testing::ElementsAre;
using MenusTest = HistoryTest;

const QString kContactChat = "ID_ANNALEX_CONTACTRMENU_INSTANTMSG_MENUITEM";
const QString kContactInfo = "ID_ANNALEX_CONTACTRMENU_CHECKEDITINFO_MENUITEM";
const QString kTribeChat = "ID_ANNALEX_TRIBERMENU_INSTANTMSG_MENUITEM";
const QString kTribeInfo = "ID_ANNALEX_TRIBERMENU_CHECKEDITINFO_MENUITEM";
const QString kClear = "ID_ANNALEX_CLEARHISMSG_MENUITEM";

// PageItem("COPY") gives "ID_ANNALEX_BROWSER_GROUPBYDATE_COPY_MENUITEM".
QString PageItem(const QString& name) {
  return "ID_ANNALEX_BROWSER_GROUPBYDATE_" + name + "_MENUITEM";
}
QString Disabled(const QString& id) { return "(" + id + ")"; }

// The click is handled by the page in its own time, so the menu has to be waited for. EXPECT is
// used because ASSERT cannot leave a function that returns a value.
QStringList OpenPageMenu() {
  ClickInPage(".entry time", Qt::RightButton);
  EXPECT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
  return MenuItems();
}

TEST_F(MenusTest, EachNodeOfBothTreesHasTheMenuOfItsKind) {
  Open();
  // An empty list stands for a node without a menu. The items follow the partner and not the tree:
  // Eve, who is blocked, has no chat item under All contacts nor under Today, and Hikers has the
  // same three items in both trees.
  const std::pair<QString, QStringList> cases[] = {
      {"All contacts/Friends", {}},
      {"All contacts/Friends/Bob", {kContactChat, kContactInfo, kClear}},
      {"All contacts/Blocked/Eve", {kContactInfo, kClear}},
      {"Mobile/13900000002", {kClear}},
      {"Tribes/Hikers", {kTribeChat, kTribeInfo, kClear}},
      {"Multi-chats/Lunch", {kClear}},
      {"System messages", {}},
      {"System messages/Notices", {kClear}},
      {"Subscriptions", {kClear}},
      {"Search results", {}},
      {"All dates/Today", {}},
      {"All dates/Today/Eve", {kContactInfo, kClear}},
      {"All dates/Today/Hikers", {kTribeChat, kTribeInfo, kClear}},
  };
  for (const auto& [node, items] : cases) {
    // The tree is switched once, at this row, so the rows of the by-date tree have to stay
    // together at the end with this one first.
    if (node == "All dates/Today") ShowDateTree();
    RightClickNode(node);
    EXPECT_EQ(MenuItems(), items) << node.toStdString();
    CloseMenu();
  }
}

TEST_F(MenusTest, TheKeyboardOpensTheMenuAtTheNodeWhereverThePointerIs) {
  Open();
  SelectNode("Tribes/Hikers");
  // The pointer is parked at the window's far corner and the event carries an empty position, so
  // neither can lead the menu to the selected node.
  QCursor::setPos(FindControl(kRoot)->frameGeometry().bottomRight());
  QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, {});
  QApplication::sendEvent(FrontTree(), &request);
  ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
  EXPECT_TRUE(FrontTree()->rect().contains(FrontTree()->mapFromGlobal(OpenMenu()->pos())));
  CloseMenu();
}

TEST_F(MenusTest, TheItemsOpenTheClientsWindowsOrSayThatTheTribeIsGone) {
  Open();
  const std::tuple<QString, QString, QString> cases[] = {
      {"All contacts/Friends/Bob", kContactInfo, "Bob"},
      {"All contacts/Friends/Alice", kContactChat, "Alice"},
      {"Tribes/Hikers", kTribeInfo, "Hikers"},
      {"Tribes/Hikers", kTribeChat, "Hikers"},
  };
  for (const auto& [node, item, name] : cases) {
    RightClickNode(node);
    ChooseMenuItem(item);
    const QStringList texts = TakeClientWindow();
    EXPECT_THAT(texts, Contains(name));
    // Only the chat window contains this sentence, so it tells whether the item opened the right
    // one of the two windows.
    EXPECT_EQ(texts.join(' ').contains("sends no messages"), item.contains("INSTANTMSG"));
  }

  for (const QString& item : {kTribeInfo, kTribeChat}) {
    RightClickNode("Tribes/Tribes you left/1002");
    // Choosing the item raises the box, so the answer is set up first. Both items end in the same
    // text, which is why it is expected twice.
    AnswerMessageBox();
    ChooseMenuItem(item);
  }
  EXPECT_EQ(BoxTexts(), std::vector(2, TextOf(L"HistoryMananger.Error_TribeNotExist")));
  EXPECT_FALSE(IsShown(kClientWindow));
}

TEST_F(MenusTest, ThePagesMenuFollowsThePage) {
  Open();
  SelectNode("All contacts/Friends/Alice");
  // Copy is off because nothing is selected, and unfolding is off because no day is folded yet.
  EXPECT_THAT(OpenPageMenu(), ElementsAre(Disabled(PageItem("COPY")), PageItem("SELALL"),
                                          PageItem("ALLUP"), Disabled(PageItem("ALLDOWN"))));
  ChooseMenuItem(PageItem("ALLUP"));
  EXPECT_FALSE(PageText().contains("alice-new"));

  // Once the days are folded their entries are hidden, so the click goes to a day's summary line,
  // which stays visible.
  ClickInPage("summary", Qt::RightButton);
  ChooseMenuItem(PageItem("ALLDOWN"));
  EXPECT_TRUE(PageText().contains("alice-new"));

  // Without grouping by date there is nothing to fold, and the two folding items disappear.
  Click("ID_ANNALEX_GROUPBYDATE_CHECKBOX");
  EXPECT_THAT(OpenPageMenu(), ElementsAre(Disabled(PageItem("COPY")), PageItem("SELALL")));
  ChooseMenuItem(PageItem("SELALL"));
  // The click lands on text that has just been selected. The selection must survive it, or Copy
  // would stay disabled.
  ClickInPage(".entry .body font", Qt::RightButton);
  ChooseMenuItem(PageItem("COPY"));
  EXPECT_TRUE(WaitFor([] { return QApplication::clipboard()->text().contains("alice-new"); }));
}

TEST_F(MenusTest, TheTribesChatItemIsAnsweredForAndLeftAsItIs) {
  Open();
  RightClickNode("Tribes/Hikers");
  ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
  EXPECT_THAT(MenuItems(), Contains(kTribeChat));
  // Sends the menu's update event for one id and returns whether it was answered. The longer id
  // below shows that the whole id has to match and not just its beginning.
  const auto answered = [](const QString& id) {
    return panelkit::FindComponent(OpenMenu())
        ->Raise({UIEventId::kMenuUpdate, MenuUpdateEvent{.id = ToCString(id)}});
  };
  EXPECT_TRUE(answered(kTribeChat));
  EXPECT_FALSE(answered(kTribeChat + "_OTHER"));
  CloseMenu();
}

TEST_F(MenusTest, ThePagesMenuLeavesTheFocusInTheGroupTreeAndAnEmptyPageInTheWindow) {
  Open();
  // Where the focus is, or goes once the window is active again.
  const auto focus = [] { return FindControl(kRoot)->focusWidget(); };
  SelectNode("All contacts/Friends/Alice");
  // Moves the focus away from the tree first, so that finding it there afterwards is the menu's
  // doing.
  Focus(kKeywordEdit);
  OpenPageMenu();
  EXPECT_EQ(focus(), FindControl("ID_ANNALEX_SHOWBYGROUP_TREEVIEW"));
  CloseMenu();

  // Bob has sent no files, so his file tab has only its head line and no menu.
  SelectNode("All contacts/Friends/Bob");
  ClickTab("ID_ANNALEX_HISMSG_TAB", kFileTab);
  Focus(kKeywordEdit);
  ClickInPage(".bar", Qt::RightButton);
  // The change of focus proves that the click has been handled. Only then does the missing menu
  // mean anything; checked earlier, it might just not have opened yet.
  EXPECT_TRUE(WaitFor([&] { return focus() == FindControl(kRoot); }));
  EXPECT_FALSE(OpenMenu());
}

TEST_F(MenusTest, ThePagesSelectAllGivesThePageTheFocusThatTheMenuTookAway) {
  Open();
  SelectNode("All contacts/Friends/Alice");
  OpenPageMenu();
  ChooseMenuItem(PageItem("SELALL"));
  const QWidget* page = FindControl("ID_ANNALEX_CHATMSG_BROWSER");
  // The focus may sit in a child of the browser widget, so an ancestor check is used;
  // focusWidget() can also be null for a while.
  EXPECT_TRUE(WaitFor([&] {
    const QWidget* focused = FindControl(kRoot)->focusWidget();
    return focused && page->isAncestorOf(focused);
  }));
}

TEST_F(MenusTest, TheSearchKeepsOneKindAndItsKindsOutlastTheWindow) {
  Open();
  const auto item = [](const QString& kind) { return "ID_ANNALEX_MENUITEM_" + kind; };
  const auto toggle = [&](const QString& kind) {
    Click("ID_ANNALEX_KINDS_BUTTON");
    ChooseMenuItem(item(kind));
  };
  const auto items = [] {
    Click("ID_ANNALEX_KINDS_BUTTON");
    const QStringList ids = MenuItems();
    CloseMenu();
    return ids;
  };
  // Four kinds are on at the start. Turning off three leaves the tribes as the last one, and its
  // item becomes disabled so that a search always has a kind. It is enabled again as soon as
  // system messages are on as well.
  for (const char* kind : {"INSTANTMSG", "FILERECORD", "MOBILE"}) toggle(kind);
  EXPECT_THAT(items(), Contains(Disabled(item("TRIBE"))));
  toggle("SYSMSG");
  EXPECT_THAT(items(), Contains(item("TRIBE")));

  // The choice outlasts the window's user interface.
  const auto ticked = [] {
    Click("ID_ANNALEX_KINDS_BUTTON");
    EXPECT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
    QStringList ids;
    // Reads the check marks from the actions, since MenuItems() tells only whether an item is
    // enabled.
    for (const QAction* action : OpenMenu()->actions()) {
      if (action->isChecked()) ids << action->objectName();
    }
    CloseMenu();
    return ids;
  };
  const QStringList before = ticked();
  EXPECT_THAT(before, ElementsAre(item("TRIBE"), item("SYSMSG")));
  // Removes the user interface but not the object behind it, so the choice has to be kept in the
  // object.
  Window().As<IUIAdapter>()->DestroyUI();
  Settle();
  Open();
  EXPECT_EQ(ticked(), before);
}

}  // namespace
