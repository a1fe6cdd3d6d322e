/*
 * Follows the window from its first page to the moment its library may unload: what it shows on
 * opening, who keeps it alive, and what its calls do once the user interface is gone. Window()
 * gives an object that takes calls before Open() and outlives DestroyUI(), whereas
 * host->CloseWindow() makes the host give up its reference. CanUnloadNow() then tells whether
 * anything still holds on to it.
 */
#include <QApplication>
#include <QComboBox>

#include "client/store/profile.h"
#include "fixture.h"
#include "foundation/bus.h"
#include "foundation/param_tree.h"
#include "foundation/records.h"

namespace {

using namespace ui_test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using LifeCycleTest = HistoryTest;

TEST_F(LifeCycleTest, OpensOnTheEmptyPageWithNothingToSearchFor) {
  Open();
  EXPECT_TRUE(IsShown(kEmptyPage));
  EXPECT_FALSE(IsShown("ID_ANNALEX_NEXTPAGE_BUTTON"));
  EXPECT_FALSE(IsEnabled("ID_ANNALEX_SEARCH_BUTTON"));
  EXPECT_EQ(Caption("ID_ANNALEX_COMBO_SEARCH_TIME"), "Last month");
  EXPECT_TRUE(IsShown("ID_ANNALEX_REPORT_BUTTON"));
  EXPECT_FALSE(IsShown("ID_ANNALEX_MORE_BUTTON"));
}

TEST_F(LifeCycleTest, OnlyTheTradeSiteCanReport) {
  IMCU_SetConfig(client::kAccountSetting, L"cnkemchnme");
  Open();
  EXPECT_FALSE(IsShown("ID_ANNALEX_REPORT_BUTTON"));
}

TEST_F(LifeCycleTest, TheBackupTipShowsOnceAndGoesWithARefresh) {
  // The tip is recognised by its text among all widgets of the application, whatever its parent;
  // qobject_cast gives null for widgets that are no labels.
  const auto tipShows = [] {
    return std::ranges::any_of(QApplication::allWidgets(), [](QWidget* widget) {
      const auto* label = qobject_cast<QLabel*>(widget);
      return label && label->isVisible() &&
             label->text() == ToQString(TextOf(L"wizard.backup_hismsg"));
    });
  };
  IMCU_SetConfig(L"wizard_backup_hismsg", L"");
  Open();
  EXPECT_TRUE(WaitFor(tipShows));
  Click(kRefreshButton);
  EXPECT_FALSE(tipShows());

  // The second opening builds a new user interface, so only something kept outside it can hold the
  // tip back.
  host->CloseWindow();
  Open();
  EXPECT_FALSE(tipShows());
}

TEST_F(LifeCycleTest, AWindowThatTheUserClosesKeepsNothingAlive) {
  // This click waits until the window is set up, so the reference count below also shows that a
  // waiting click lets go of the object once it has run.
  Window()->MimicClickContactNode(kAlice, 0);
  Open();
  CComPtr<IAnnalexWnd> window = Window();
  FindControl(kRoot)->close();
  Settle();

  // Starts as true, so an IsAttached() that writes nothing fails the check.
  bool attached = true;
  window.As<IUIAdapter>()->IsAttached(&attached);
  EXPECT_FALSE(attached);
  // The host's reference, this test's, and the one that is added here.
  EXPECT_EQ(window->AddRef(), 3u);
  // Gives back the reference just taken; otherwise the library could not unload at the end.
  window->Release();

  host->CloseWindow();
  // The host has let go by now, so the local pointer is what still keeps the library loaded.
  EXPECT_FALSE(host->Library().CanUnloadNow());
  window = nullptr;
  EXPECT_TRUE(host->Library().CanUnloadNow());
}

TEST_F(LifeCycleTest, AClickThatWaitsInVainDoesNotKeepTheObject) {
  Window()->MimicClickContactNode(kAlice, 0);
  Window()->MimicClickTribeNode(L"1001");
  host->CloseWindow();
  EXPECT_TRUE(host->Library().CanUnloadNow());
}

TEST_F(LifeCycleTest, CallsAfterTheWindowHasGoneReachNoPageAndItCanBeBuiltAnew) {
  Open();
  SelectNode("All contacts/Friends/Alice");
  const QStringList stored = StoredIds();
  Window().As<IUIAdapter>()->DestroyUI();
  Settle();

  const bool empty = false;
  VARIANT id;
  EXPECT_EQ(Window()->JS_GetCurContactId(&id), S_OK);
  EXPECT_TRUE(id.IsEmpty());
  EXPECT_EQ(Window()->JS_SaveAs(), S_FALSE);
  EXPECT_EQ(Window()->JS_DeleteMsgItem(L"alice-new"), S_OK);
  EXPECT_EQ(Window()->JS_GetMessageContext(L"alice-new"), S_OK);
  EXPECT_EQ(Window()->JS_RecalLayout(&empty), S_OK);
  EXPECT_EQ(Window()->BringToTop(), S_OK);
  // The delete call returned S_OK although no page was there, so only the store's ids show that
  // nothing was removed.
  EXPECT_EQ(StoredIds(), stored);

  Window()->MimicClickTribeNode(L"1001");
  Open();
  EXPECT_THAT(ShownIds(), ElementsAre("hikers"));
  // A second build that added the periods to those of the first would show more than five.
  EXPECT_EQ(Find<QComboBox>("ID_ANNALEX_COMBO_SEARCH_TIME")->count(), 5);
}

TEST_F(LifeCycleTest, TheWindowMayGoWhileItAsksAQuestion) {
  Open();
  SelectNode("All contacts/Friends/Alice");
  const QStringList stored = StoredIds();

  // Posted rather than called, so that it runs while JS_DeleteMsg() is waiting for its answer. The
  // lambda's own reference keeps the object alive until then.
  PostToUiThread([adapter = Window().As<IUIAdapter>()] { adapter->DestroyUI(); });
  AnswerMessageBox(IDCANCEL);
  Window()->JS_DeleteMsg(L"alice-new");
  EXPECT_TRUE(WaitFor([] { return !IsShown(kRoot); }));
  EXPECT_EQ(StoredIds(), stored);
}

TEST_F(LifeCycleTest, HearsTheBusOnlyWhileItIsAttached) {
  const auto suggest = [](const CString& uid) {
    GetMessageBus()->Send(L"im.annalex.search", MakeRecordParam(JsSearchArgs{.uid = uid}).get());
  };
  Open();
  const auto adapter = Window().As<IUIAdapter>();
  // Open() has already attached the adapter. The refused second attempt leaves the subscription
  // intact, as the next message on the bus is still heard.
  EXPECT_EQ(adapter->AttachAdapter(), E_FAIL);
  suggest(kAlice);
  EXPECT_EQ(Caption(kContactEdit), "Alice");

  EXPECT_EQ(adapter->DetachAdapter(), S_OK);
  suggest(kBob);
  EXPECT_EQ(Caption(kContactEdit), "Alice");
}

TEST_F(LifeCycleTest, OpensWithoutAStoreAndLogsThat) {
  // With an empty entry for the store's class, its creation fails with 0x80040154, the COM code
  // for a class that is not registered. The click and the refresh below must cope with having no
  // store.
  GetCore().Register(IMsgStoreTaskService::kClsid, {});
  Open();
  Window()->MimicClickContactNode(kAlice, 0);
  Click(kRefreshButton);
  EXPECT_TRUE(IsShown(kEmptyPage));
  EXPECT_THAT(log->Take(), Contains(HasSubstr("CAnnalexWnd::CAnnalexWnd错误: 0x80040154")));
}

}  // namespace
