/*
 * Drives a history window with the notes plug-in attached and checks what the window shows, what
 * the plug-in hears and what the slots return. The fixture stores messages and subscribes the
 * plug-in before a test opens the window, so that the created events are not lost. Tests then add
 * and remove items through the slots that the plug-in kept. Positions shift when an item goes
 * while handles stay the same, and much of the checking rests on that difference.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>

#include "client/api/plugin_object.h"
#include "client/app/import.h"
#include "client/panelkit/component.h"
#include "client/panelkit/disposal.h"
#include "notes/notes_plugin.h"
#include "tests/support/window/window_test.h"

namespace {

using namespace ui_test;
using testing::ElementsAre;
using Item = QVSDK::Ptr<QVSDK::IHistoryStandardSlotItem>;

constexpr char kTabs[] = "ID_ANNALEX_HISMSG_TAB";
constexpr char kKindsButton[] = "ID_ANNALEX_KINDS_BUTTON";
constexpr char kAlice[] = "All contacts/Friends/Alice";

// The handle starts at 0, so the -1 of a refused item shows that AddItem wrote it.
struct Added {
  Item item;
  std::int32_t handle = 0;
};

Added AddTo(const QVSDK::Ptr<QVSDK::IHistoryStandardSlot>& slot, QVSDK::SlotItemRecord record) {
  Added added;
  record.Handle = &added.handle;
  added.item.reset(slot->AddItem(record), false);
  return added;
}

QAbstractButton* Button(int position) {
  // Null if no control has that position; positions count from 0 and close up when an item is
  // removed.
  return Find<QAbstractButton>("ID_ANNALEX_TOOLBAR_ITEM_" + QString::number(position));
}

void SearchAlsoIn(const QString& kindItem, const QString& keyword) {
  // Choosing a kind ticks it, and the tick lasts beyond this search. The items are numbered from
  // 1, so with Notes first, MSGTYPE_2 is the plug-in kind added after it.
  Click(kKindsButton);
  ChooseMenuItem(kindItem);
  Find<QComboBox>("ID_ANNALEX_COMBO_SEARCH_TIME")->setCurrentIndex(0);
  Type("ID_ANNALEX_KEYWORD_EDIT", keyword);
  Click("ID_ANNALEX_SEARCH_BUTTON");
}

class PluginsTest : public WindowTest {
 protected:
  PluginsTest() {
    AddPartners();
    Add(L"IM", L"cnvelmaralice", L"chat about tea");
    Add(L"plugin_notes", L"cnvelmaralice", L"note about tea");
    Add(L"plugin_notes", L"cnvelmarbob", L"note about Bob");
    Add(L"plugin_a", L"cnvelmaralice", L"a");
    Add(L"plugin_b", L"cnvelmaralice", L"b");
  }

  // The order matters: later members are built from earlier ones, and in the reverse teardown the
  // plug-in unsubscribes while the events and the library object are still there.
  CLibrary sdk{L"qvsdk.dll"};
  QVSDK::Ptr<QVSDK::IAppRoot> root = sdk.GetProcAddress<QVSDK::CreateAppRootFn>("CreateAppRoot")();
  QVSDK::Ptr<QVSDK::IEvents> events = root->GetPublisher()->GetEvents();
  NotesPlugin plugin{*root};
};

TEST_F(PluginsTest, APluginHearsOfTheWindowsLifeItsSelectionsAndItsButton) {
  Open();
  EXPECT_THAT(std::exchange(plugin.heard, {}),
              ElementsAre(L"window.created", L"toolbarslot.created", L"treeslot.created",
                          L"contenttabslot.created"));
  Click(Button(0));
  SelectNode("Junk");
  EXPECT_THAT(std::exchange(plugin.heard, {}), ElementsAre(L"clicked", L"treeitem.changed"));

  EXPECT_TRUE(events->IsDeclared(NotesPlugin::ClickEvent(plugin.buttonHandle)));
  host->CloseWindow();
  EXPECT_THAT(plugin.heard, ElementsAre(L"toolbarslot.destroyed", L"treeslot.destroyed",
                                        L"contenttabslot.destroyed", L"window.destroyed"));
  // RemoveItem has withdrawn the click event with the button; buttonHandle still holds the old
  // number, so this asks for the same name as before.
  EXPECT_FALSE(events->IsDeclared(NotesPlugin::ClickEvent(plugin.buttonHandle)));
}

TEST_F(PluginsTest, ItsMessagesShowInItsGroupAndItsTabPageByPage) {
  const QStringList more = AddMany(L"plugin_notes", L"cnvelmaralice", L"n", 50);
  Window()->MimicClickPluginGroupNodeByMsgType(L"plugin_notes");
  Open();
  const QStringList folders = ChildLabels("");
  EXPECT_EQ(folders.value(folders.indexOf("File transfers") + 1), "Notes");
  Window()->MimicClickPluginGroupNodeByMsgType(L"plugin_notes");
  Click("ID_ANNALEX_FIRSTPAGE_BUTTON");
  EXPECT_EQ(ShownIds().mid(0, 2), (QStringList{"note about tea", "note about Bob"}));

  SelectNode(kAlice);
  ClickTab(kTabs, 3);
  // Tabs 0 to 2 are the window's own, so 3 is Notes. Alice has 1 + 50 = 51 notes: the last page
  // holds one, and the page before it the other 50.
  EXPECT_EQ(ShownIds(), QStringList{more.last()});
  Click("ID_ANNALEX_PREVIOUSPAGE_BUTTON");
  EXPECT_EQ(ShownIds(), QStringList{"note about tea"} + more.mid(0, 49));
}

TEST_F(PluginsTest, ItsKindCanBeSearchedAndBackedUp) {
  const auto tickOnlyNotes = [](const char* list) {
    // Nothing may follow Notes in row 7. A click flips a check, so these clicks clear the kinds
    // ticked at the start and leave Notes as the only one.
    EXPECT_EQ(ColumnTexts(list, 1).mid(7), QStringList{"Notes"});
    for (const int row : {0, 1, 2, 3, 7}) ClickRowCheck(list, row);
  };
  Open();
  // The answers are queued in the order in which the dialogs come up, and before the click that
  // sets them off.
  InNextDialog("ID_BACKUPMSG_DLG", [&](QWidget*) {
    tickOnlyNotes("ID_BACKUPMSG_MSGTYPE_LISTVIEW");
    Click("ID_BACKUPMSG_OK_BUTTON");
  });
  AnswerFileDialog(files.Path() / "history.wmd");
  InNextDialog("ID_PROGRESS_DLG", [](QWidget*) {
    EXPECT_TRUE(WaitFor([] { return IsShown("ID_PROGRESS_DLG_OK_BUTTON"); }));
    Click("ID_PROGRESS_DLG_OK_BUTTON");
  });
  Click("ID_ANNALEX_BACKUP_BUTTON");

  InNextDialog("ID_ADVSEARCH_DLG", [&](QWidget*) {
    tickOnlyNotes("ID_ADVSEARCH_MSGTYPE_LISTVIEW");
    Type("ID_ADVSEARCH_KEYWORD_EDIT", "tea");
    Click("ID_ADVSEARCH_OK_BUTTON");
  });
  Click("ID_ANNALEX_ADVSEARCH_BUTTON");
  ClickTab(kTabs, 3);
  EXPECT_EQ(ShownIds(), QStringList{"note about tea"});
  ClickInPage("[data-action=context]");
  EXPECT_TRUE(WaitFor([] { return SelectedNode() == "Notes"; }));

  // A fresh, empty store proves that the notes come out of the file. Both return, as the backup
  // was made by kind and not by the word searched for.
  host.reset();
  const TempFolder empty;
  host.emplace(empty.Path());
  client::ImportFile(files.Path() / "history.wmd");
  EXPECT_EQ(StoredIds(), (QStringList{"note about tea", "note about Bob"}));
}

TEST_F(PluginsTest, TheKindsMenuOffersEachPluginsKindWhileItIsThere) {
  const auto offered = [] {
    Click(kKindsButton);
    QStringList captions;
    for (const QAction* item : OpenMenu()->actions()) {
      if (item->isVisible() && item->objectName().contains("MSGTYPE")) {
        captions << (item->isChecked() ? "+" : "-") + item->text();
      }
    }
    CloseMenu();
    return captions;
  };
  Open();
  const Added tab = AddTo(plugin.tabs, {.Caption = L"A", .MsgType = L"plugin_a"});
  EXPECT_EQ(offered(), (QStringList{"-Notes", "-A"}));
  SearchAlsoIn("ID_ANNALEX_MSGTYPE_1", "tea");
  EXPECT_THAT(ShownIds(), testing::UnorderedElementsAre("chat about tea", "note about tea"));

  plugin.tabs->RemoveItem(0, tab.handle);
  EXPECT_EQ(offered(), QStringList{"+Notes"});
}

TEST_F(PluginsTest, AHitOfAKindWithOnlyATabIsSeenInNoConversation) {
  Add(L"plugin_b", L"cnvelmarchen", L"needle");
  Open();
  AddTo(plugin.tabs, {.Caption = L"B", .MsgType = L"plugin_b"});
  SearchAlsoIn("ID_ANNALEX_MSGTYPE_2", "needle");

  // The hit shows under tab 0 and under B's own, which is 4 as Notes has 3. The call reports
  // success yet moves neither the selection nor the tab, since B has no group to go to.
  for (const int hitTab : {0, 4}) {
    ClickTab(kTabs, hitTab);
    ASSERT_EQ(ShownIds(), QStringList{"needle"});
    EXPECT_EQ(Window()->JS_GetMessageContext(L"needle"), S_OK);
    EXPECT_EQ(SelectedNode(), "Search results");
    EXPECT_EQ(Find<QTabBar>(kTabs)->currentIndex(), hitTab);
    EXPECT_EQ(ShownIds(), QStringList{"needle"});
  }
}

TEST_F(PluginsTest, ClearingItsGroupDeletesItsKindOnly) {
  Open();
  RightClickNode("Notes");
  AnswerMessageBox(IDOK);
  ChooseMenuItem("ID_ANNALEX_CLEARHISMSG_MENUITEM");
  EXPECT_EQ(StoredIds(), (QStringList{"chat about tea", "a", "b"}));
}

TEST_F(PluginsTest, EachControlShowsAndReportsTheButtonAtItsPosition) {
  Open();
  const Added off = AddTo(plugin.toolbar, {.Caption = L"Off", .Status = 0});
  const Added pictured = AddTo(plugin.toolbar, {.Caption = L"A caption that is far too long",
                                                .Image = L"common\\folder.png",
                                                .Status = 1,
                                                .Tooltip = L"Pictured"});
  int clicks = 0;
  events->Subscribe(NotesPlugin::ClickEvent(pictured.handle), [&](auto*) { ++clicks; });
  // Notes is at 0, Off at 1 and Pictured at 2; the later button sits 57 pixels to the left.
  EXPECT_EQ(Button(2)->x(), Button(1)->x() - 57);

  // Off and Pictured move up to controls 0 and 1, and each control must take over everything of
  // its new item: caption, state, icon, tooltip and click event.
  plugin.toolbar->RemoveItem(0, plugin.buttonHandle);
  EXPECT_FALSE(Button(2));
  EXPECT_EQ(Caption(Button(0)), "Off");
  EXPECT_FALSE(Button(0)->isEnabled());
  EXPECT_TRUE(Button(0)->icon().isNull());
  EXPECT_TRUE(Caption(Button(1)).endsWith("..."));
  EXPECT_TRUE(Button(1)->toolTip().contains("Pictured"));
  EXPECT_FALSE(Button(1)->icon().isNull());
  Click(Button(1));
  EXPECT_EQ(clicks, 1);

  EXPECT_EQ(off.item->PutStatus(1), 0);
  EXPECT_EQ(off.item->PutCaption(L"On"), 0);
  // The removed item once had position 0, which is now Off's; its new caption must not show there.
  plugin.button->PutCaption(L"Removed");
  EXPECT_TRUE(Button(0)->isEnabled());
  EXPECT_EQ(Caption(Button(0)), "On");
}

TEST_F(PluginsTest, AControlThatCannotBeDestroyedLeavesEveryOtherWithItsButton) {
  Open();
  const Added first = AddTo(plugin.toolbar, {.Caption = L"First", .Status = 1});
  const Added second = AddTo(plugin.toolbar, {.Caption = L"Second", .Status = 1});
  int clicks = 0;
  events->Subscribe(NotesPlugin::ClickEvent(second.handle), [&](auto*) { ++clicks; });
  {
    // The framework has already let go of the control that is left over, and still finds it.
    const panelkit::HandlerScope deletionWaits;
    // Notes, First and Second have controls 0 to 2. When First goes, Second moves to control 1 and
    // control 2 is left over.
    QAbstractButton* spare = Button(2);
    panelkit::ComponentOf(spare)->Destroy();
    spare->setObjectName("ID_ANNALEX_TOOLBAR_ITEM_2");
    plugin.toolbar->RemoveItem(0, first.handle);
    EXPECT_FALSE(spare->isVisible());
  }
  EXPECT_THAT(log->Take(), ElementsAre(testing::HasSubstr("RemoveToolbarButton错误")));
  EXPECT_FALSE(events->IsDeclared(NotesPlugin::ClickEvent(first.handle)));
  EXPECT_EQ(Caption(Button(1)), "Second");
  Click(Button(1));
  EXPECT_EQ(clicks, 1);

  AddTo(plugin.toolbar, {.Caption = L"Third"});
  ASSERT_TRUE(Button(2));
  EXPECT_TRUE(Button(2)->isVisible());
  EXPECT_EQ(Caption(Button(2)), "Third");
}

TEST_F(PluginsTest, AButtonThatDoesNotFitShowsWhenAnotherGoesOrTheWindowGrows) {
  Open();
  int count = 1;
  // Notes is button 0, so caption and position agree: with count at 6, the captions 1 to 5 are at
  // 1 to 5, and 5 has no control. The limit ends the loop if the overflow button does not appear.
  while (!IsShown("ID_ANNALEX_MORE_BUTTON") && count < 100) {
    AddTo(plugin.toolbar, {.Caption = std::to_wstring(count++)});
  }
  EXPECT_FALSE(Button(count - 1));
  plugin.toolbar->RemoveItem(0, plugin.buttonHandle);
  EXPECT_FALSE(IsShown("ID_ANNALEX_MORE_BUTTON"));
  // One place is free, so the last caption, 5 in that example, gets a control at position 4.
  EXPECT_EQ(Caption(Button(count - 2)), QString::number(count - 1));

  AddTo(plugin.toolbar, {.Caption = L"Last"});
  QWidget* window = FindControl("ID_ANNALEX_DLG");
  window->resize(window->width() + 200, window->height());
  ASSERT_TRUE(WaitFor([&] { return Button(count - 1) != nullptr; }));
  Settle();
  EXPECT_EQ(Button(count - 1)->x(), Button(count - 2)->x() - 57);
  EXPECT_FALSE(IsShown("ID_ANNALEX_MORE_BUTTON"));
}

TEST_F(PluginsTest, TabsAndGroupsCanGoInAnyOrderWhileTheyShow) {
  Open();
  const Added tabA = AddTo(plugin.tabs, {.Caption = L"A", .MsgType = L"plugin_a"});
  const Added tabB = AddTo(plugin.tabs, {.Caption = L"B", .MsgType = L"plugin_b"});
  SelectNode(kAlice);
  // Notes is 3, A 4 and B 5. Removing Notes moves B to 4, and it must stay the one shown.
  ClickTab(kTabs, 5);
  plugin.tabs->RemoveItem(0, plugin.tabHandle);
  EXPECT_EQ(ShownIds(), QStringList{"b"});
  ClickTab(kTabs, 3);
  EXPECT_EQ(ShownIds(), QStringList{"a"});
  plugin.tabs->RemoveItem(0, tabA.handle);
  EXPECT_EQ(ShownIds(), QStringList{"chat about tea"});
  ClickTab(kTabs, 3);
  EXPECT_EQ(ShownIds(), QStringList{"b"});
  SelectNode("Junk");
  plugin.tabs->RemoveItem(0, tabB.handle);
  SelectNode(kAlice);
  EXPECT_EQ(Find<QTabBar>(kTabs)->count(), 3);
  EXPECT_EQ(ShownIds(), QStringList{"chat about tea"});

  const Added groupA = AddTo(plugin.tree, {.Caption = L"Group A", .MsgType = L"plugin_a"});
  AddTo(plugin.tree, {.Caption = L"Group B", .MsgType = L"plugin_b"});
  SelectNode("Group A");
  plugin.tree->RemoveItem(0, plugin.groupHandle);
  EXPECT_EQ(SelectedNode(), "Group A");
  plugin.tree->RemoveItem(0, groupA.handle);
  EXPECT_EQ(SelectedNode(), "");
  EXPECT_FALSE(IsPageShown());
}

TEST_F(PluginsTest, ARefusedItemGoesWithItsLastReference) {
  Open();
  // A built-in kind, one that already has an item here, and a list that includes a built-in kind.
  for (const wchar_t* type : {L"IM", L"plugin_notes", L"plugin_x IM"}) {
    EXPECT_EQ(AddTo(plugin.tree, {.MsgType = type}).handle, -1);
    Added tab = AddTo(plugin.tabs, {.Caption = L"Refused", .MsgType = type});
    EXPECT_EQ(tab.handle, -1);
    EXPECT_EQ(tab.item->PutCaption(L"Other"), -1);
    EXPECT_EQ(tab.item->GetCaption(), L"Refused");

    // A weak reference does not keep the item alive, so Resolve comes back empty only if the slot
    // kept no reference of its own.
    const auto weak = dynamic_cast<QVSDK::CObjectImpl&>(*tab.item).GetWeakReference();
    tab.item.reset();
    EXPECT_FALSE(weak->Resolve());
  }
  // The handle of a refused item matches nothing, so the three built-in tabs and Notes remain.
  plugin.tabs->RemoveItem(0, -1);
  EXPECT_EQ(Find<QTabBar>(kTabs)->count(), 4);
}

TEST_F(PluginsTest, SlotsAndItemsAreHarmlessAfterTheWindowHasGone) {
  QVSDK::IHistoryWnd* raw = nullptr;
  EXPECT_EQ(Window()->GetHistorySlot(&raw), S_FALSE);
  Open();
  ASSERT_EQ(Window()->GetHistorySlot(&raw), S_OK);
  const QVSDK::Ptr<QVSDK::IHistoryWnd> history(raw, false);
  EXPECT_EQ(history->GetToolbarSlot(), plugin.toolbar);
  const Added kept = AddTo(plugin.toolbar, {.Caption = L"Kept"});

  host->CloseWindow();
  // The references held here to the slots and to Kept do not keep the library from being ready to
  // unload.
  ASSERT_TRUE(WaitFor([&] { return host->Library().CanUnloadNow(); }));
  EXPECT_FALSE(history->GetToolbarSlot());
  kept.item->PutCaption(L"Still here");
  EXPECT_EQ(kept.item->GetCaption(), L"Still here");
  for (const auto& slot : {plugin.toolbar, plugin.tree, plugin.tabs}) {
    EXPECT_EQ(AddTo(slot, {.MsgType = L"plugin_late"}).handle, -1);
    slot->RemoveItem(0, kept.handle);
  }
}

}  // namespace
