#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <atomic>

#include <sqlite3.h>

#include "client/store/database.h"
#include "fixture.h"
#include "tests/support/window/faulty_store.h"

namespace {

using namespace ui_test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class DeletingTest : public HistoryTest {
 protected:
  /// Expects that exactly these messages have gone since the last call, and nothing has changed.
  void ExpectGone(const QStringList& ids) {
    for (const QString& id : ids) {
      EXPECT_EQ(std::erase_if(stored_, [&](const auto& m) { return ToQString(m.uuid) == id; }), 1u);
    }
    EXPECT_TRUE(GetProfile().AllMessages() == stored_)
        << "left: " << StoredIds().join(' ').toStdString();
  }

  static void DeleteInPage(const QStringList& ids, int answer = IDOK) {
    for (const QString& id : ids) ClickInPage(Entry(id) + " .tick");
    const std::size_t boxes = MessageBoxes().size();
    AnswerMessageBox(answer);
    ClickInPage(".delete");
    ASSERT_TRUE(
        WaitFor([&] { return MessageBoxes().size() > boxes && !InPage("acting").toBool(); }));
  }

  static void ClearNode(const QString& node, int answer = IDOK) {
    RightClickNode(node);
    AnswerMessageBox(answer);
    ChooseMenuItem("ID_ANNALEX_CLEARHISMSG_MENUITEM");
  }

  CComPtr<FaultyStore> store_ = FaultyStore::Install(GetCore());
  CIMTextMessageVector stored_ = GetProfile().AllMessages();
};

TEST_F(DeletingTest, ThePageDeletesExactlyTheTickedMessagesOnceConfirmed) {
  AddMany(L"IM", kBob, L"bob", 3);
  stored_ = GetProfile().AllMessages();
  Open();
  SelectNode("All contacts/Friends/Bob");
  DeleteInPage({});
  DeleteInPage({"bob", "bob2"}, IDCANCEL);
  ExpectGone({});

  // The two are still ticked.
  DeleteInPage({"bob3"});
  ExpectGone({"bob", "bob2", "bob3"});
  EXPECT_THAT(ShownIds(), ElementsAre("bob-offline", "bob1"));
  const CString question = TextOf(L"HistoryMananger.Remind_Delete");
  EXPECT_THAT(BoxTexts(),
              ElementsAre(TextOf(L"HistoryMananger.Error_DeleteEmpty"), question, question));
}

TEST_F(DeletingTest, EmptyingAPageLeavesTheNearestThingThatStillExistsSelected) {
  Open();
  // A contact or a folder that is gone shows the empty page; a mobile number, tribe or multi-chat
  // that is gone, and any but a contact in the by-date tree, leave the emptied page as it is.
  const std::tuple<QString, QString, QString, bool> cases[] = {
      {"All contacts/Friends/School/陈晨", "chen", "", true},
      {"Mobile/13900000002", "second-number", "Mobile", false},
      {"Multi-chats/Lunch", "lunch", "", false},
      {"Subscriptions/shop", "shop-item", "Subscriptions", false},
      {"Junk", "junk", "Junk", false},
      {"All dates/Today/Hikers", "hikers", "", false},
      {"All dates/Today/13900000001", "first-number", "", false},
      {"All dates/Yesterday/Alice", "alice-old", "All dates/Today/Alice", false},
  };
  for (const auto& [node, id, selected, emptyPage] : cases) {
    SCOPED_TRACE(node.toStdString());
    if (node.startsWith("All dates")) ShowDateTree();
    SelectNode(node);
    DeleteInPage({id});
    ExpectGone({id});
    EXPECT_EQ(SelectedNode(), selected);
    EXPECT_EQ(IsShown(kEmptyPage), emptyPage);
    if (!emptyPage && selected.isEmpty()) {
      EXPECT_THAT(ShownIds(), ElementsAre());
    }
  }
  ShowGroupTree();
  EXPECT_THAT(ChildLabels("Tribes"), Not(Contains("Hikers(1001)")));
}

TEST_F(DeletingTest, AFailureInThePageIsToldOnceAndLeavesTheRestOnScreen) {
  AddMany(L"TM", L"1001", L"walk", 3);
  stored_ = GetProfile().AllMessages();
  Open();
  SelectNode("Tribes/Hikers");
  store_->deletionsLeft = 1;
  AnswerMessageBox();
  DeleteInPage({"walk1", "walk2", "walk3"});

  ExpectGone({"walk1"});
  EXPECT_THAT(ShownIds(), ElementsAre("hikers", "walk2", "walk3"));
  EXPECT_THAT(BoxTexts(), ElementsAre(TextOf(L"HistoryMananger.Remind_Delete"),
                                      TextOf(L"HistoryMananger.Error_DeleteFailed")));
  EXPECT_THAT(log->Take(), Contains(HasSubstr("CAnnalexWnd::JS_DeleteMsgItem错误: 0x80004005")));
}

TEST_F(DeletingTest, AClientThatDoesNotHearOfTheDeletionsNeitherStopsThePageNorLooksLikeAFailure) {
  struct Deaf : ComObject<IHistoryDeleteService> {
    HRESULT OnConversationDeleted(const CString&) override { return E_FAIL; }
    HRESULT OnMobileConversationDeleted(const CString&) override { return E_FAIL; }
  };
  GetCore().Register(IHistoryDeleteService::kClsid,
                     [] { return CComPtr<IUnknown>(MakeCom<Deaf>()); });
  AddMany(L"IM", kBob, L"bob", 3);
  stored_ = GetProfile().AllMessages();
  Open();
  SelectNode("All contacts/Friends/Bob");
  AnswerMessageBox();
  DeleteInPage({"bob1", "bob2", "bob3"});

  ExpectGone({"bob1", "bob2", "bob3"});
  EXPECT_THAT(ShownIds(), ElementsAre("bob", "bob-offline"));
  // Each call answers and logs the failure, but the messages have gone: no box says otherwise.
  // The page has nothing to add, since no ticked message is left.
  const CString question = TextOf(L"HistoryMananger.Remind_Delete");
  EXPECT_THAT(BoxTexts(), ElementsAre(question));
  EXPECT_EQ(InPage("document.querySelectorAll('.alert, .tick:checked').length").toInt(), 0);
  EXPECT_THAT(log->Take(), ElementsAre(HasSubstr("CAnnalexWnd::JS_DeleteMsg错误: 0x80004005"),
                                       HasSubstr("CAnnalexWnd::JS_DeleteMsgItem错误: 0x80004005"),
                                       HasSubstr("CAnnalexWnd::JS_DeleteMsgItem错误: 0x80004005")));

  DeleteInPage({"bob"});
  ExpectGone({"bob"});
  EXPECT_THAT(BoxTexts(), ElementsAre(question, question));
  EXPECT_THAT(log->Take(), ElementsAre(HasSubstr("CAnnalexWnd::JS_DeleteMsg错误: 0x80004005")));

  // On the start page too, for the members of a group, of whom the client hears once they have
  // gone.
  SelectNode("All contacts");
  ClickRowCheck("ID_ANNALEX_GROUP_LISTVIEW", 0);
  AnswerMessageBox();
  Click("ID_ANNALEX_DEL_BUTTON");
  ExpectGone({"alice-old", "alice-new", "alice-file", "alice-text", "bob-offline", "chen"});
  EXPECT_EQ(BoxTexts().size(), 3u);
  EXPECT_THAT(log->Take(),
              Contains(HasSubstr("CInitContentPage::OnDelLabelCommand错误: 0x80004005")));
}

TEST_F(DeletingTest, WhatAFolderOfTheOtherTreeShowedIsGoneOnceItsDeletionEnds) {
  Add(L"OM", L"cnkemchndana", L"dana-offline");
  stored_ = GetProfile().AllMessages();
  Open();
  // The by-date tree stays in front, with nothing selected in it.
  ShowDateTree();
  Window()->MimicClickSpecialGroupNode(kSubscriberFolder);
  EXPECT_THAT(ColumnTexts("ID_ANNALEX_GROUP_LISTVIEW"), ElementsAre("news", "shop"));
  ClickRowCheck("ID_ANNALEX_GROUP_LISTVIEW", 1);
  AnswerMessageBox();
  Click("ID_ANNALEX_DEL_BUTTON");
  ExpectGone({"shop-item"});
  EXPECT_THAT(ColumnTexts("ID_ANNALEX_GROUP_LISTVIEW"), ElementsAre("news"));
  EXPECT_FALSE(IsEnabled("ID_ANNALEX_DEL_BUTTON"));

  // A page that its deletion empties.
  Window()->MimicClickSpecialGroupNode(kOfflineFolder);
  EXPECT_TRUE(ChildLabels("All dates/Today").join(' ').contains("Dana"));
  DeleteInPage({"bob-offline", "dana-offline"});
  ExpectGone({"bob-offline", "dana-offline"});
  EXPECT_FALSE(ChildLabels("All dates/Today").join(' ').contains("Dana"));
  EXPECT_THAT(ShownIds(), ElementsAre());
}

TEST_F(DeletingTest, AGroupThatGoesWithItsHistoryLeavesTheEmptyPage) {
  Add(L"IM", L"cnkemchndana", L"dana");
  stored_ = GetProfile().AllMessages();
  Open();
  SelectNode("All contacts/Work");
  Click("ID_ANNALEX_SELALL_CHECKBOX");
  AnswerMessageBox();
  Click("ID_ANNALEX_DEL_BUTTON");
  ExpectGone({"dana"});
  EXPECT_FALSE(ChildLabels("All contacts").join(' ').contains("Work"));
  EXPECT_EQ(SelectedNode(), "");
  EXPECT_TRUE(IsShown(kEmptyPage));
  EXPECT_FALSE(IsShown("ID_ANNALEX_GROUP_LISTVIEW") || IsShown("ID_ANNALEX_DEL_BUTTON"));
  // Where the focus is, or goes once the window is active again.
  EXPECT_EQ(FindControl(kRoot)->focusWidget(), FrontTree());
}

TEST_F(DeletingTest, ANodesMenuClearsItsOwnHistoryAndNoOther) {
  // A multi-chat with the id of a tribe.
  GetProfile().AddMultiChat({.id = L"1001", .name = L"Twin"});
  Add(L"TTM", L"1001", L"twin");
  // All that is stored with a partner's id is the partner's history.
  Add(L"RM", kAlice, L"alice-report");
  Add(L"plugin_order", kAlice, L"alice-order");
  Add(L"RM", L"1001", L"hikers-report");
  stored_ = GetProfile().AllMessages();
  Open();
  ClearNode("All contacts/Friends/Alice", IDCANCEL);
  ExpectGone({});

  const struct {
    QString node;
    QStringList gone;
    /// A tribe's page lists multi-chat messages with its id too.
    QStringList left = {};
  } cases[] = {
      {"Offline messages", {"bob-offline"}},
      {"System messages/Notices", {"notice"}},
      {"Subscriptions/shop", {"shop-item"}},
      {"Subscriptions", {"news-item"}},
      {"Mobile/13900000002", {"second-number"}},
      {"Tribes/Tribes you left/1002", {"old-club"}},
      {"Tribes/Hikers", {"hikers", "hikers-report"}, {"twin"}},
      {"Multi-chats/Lunch", {"lunch"}},
      {"Multi-chats/Twin", {"twin"}},
      {"All dates/Yesterday/Alice",
       {"alice-old", "alice-new", "alice-file", "alice-text", "alice-report", "alice-order"}},
  };
  for (const auto& [node, gone, left] : cases) {
    SCOPED_TRACE(node.toStdString());
    if (node.startsWith("All dates")) ShowDateTree();
    ClearNode(node);
    ExpectGone(gone);
    EXPECT_EQ(ShownIds(), left);
  }
  EXPECT_EQ(ChildLabels("All dates").value(1), "Yesterday(0)");
}

// A writer keeps the deletion waiting until the window's event loop has run a timer, which lets it
// go and posts a call as the page does.
TEST_F(DeletingTest, TheWindowGoesOnServingItsEventLoopWhileItDeletesButHoldsCallsBack) {
  Open();
  std::unique_ptr<client::Transaction> writer;
  bool servedWhileDeleting = false;
  bool heldUntilTheEnd = false;
  store_->beforeDeletion = [&] {
    if (store_->deletionsDone > 0) return;
    writer = std::make_unique<client::Transaction>(GetProfile().GetDatabase(),
                                                   client::Transaction::kWrite);
    QTimer::singleShot(std::chrono::milliseconds(20), [&] {
      servedWhileDeleting = store_->deletionsDone == 0;
      writer.reset();
      PostToUiThread([&] { heldUntilTheEnd = store_->deletionsDone == 1; });
    });
  };
  ClearNode("Tribes/Hikers");
  Settle();

  EXPECT_TRUE(servedWhileDeleting);
  EXPECT_TRUE(heldUntilTheEnd);
  ExpectGone({"hikers"});
  EXPECT_THAT(BoxTexts(), ElementsAre(TextOf(L"HistoryMananger.Remind_DeleteByNode")));
}

TEST_F(DeletingTest, AFailureOfTheMenuOrOfTheStartPageIsTold) {
  Open();
  store_->deletionsLeft = 0;
  AnswerMessageBox();
  ClearNode("Tribes/Hikers");
  EXPECT_THAT(ShownIds(), ElementsAre("hikers"));

  SelectNode("Mobile");
  ClickRowCheck("ID_ANNALEX_GROUP_LISTVIEW", 0);
  AnswerMessageBox();
  AnswerMessageBox();
  Click("ID_ANNALEX_DEL_BUTTON");
  EXPECT_EQ(SelectedNode(), "Mobile");

  ExpectGone({});
  const CString failure = TextOf(L"HistoryMananger.Error_DeleteFailed");
  EXPECT_THAT(BoxTexts(), ElementsAre(testing::_, failure, testing::_, failure));
  EXPECT_THAT(log->Take(), Contains(HasSubstr("CAnnalexWnd::OnRClearHisMsgsCommand错误")));
}

// Input that arrives while a deletion waits would land on a tree and a list that have changed by
// its end. The clicks and keys are given to the window as the desktop gives them.
class InputDuringADeletion : public DeletingTest {
 protected:
  InputDuringADeletion() {
    Open();
    lunch_ = RevealNode("Multi-chats/Lunch");
  }

  /// Runs `input` while the start page's deletion of a tribe waits for a writer to finish.
  void DuringDeletion(const boost::function<void()>& input) {
    std::unique_ptr<client::Transaction> writer;
    store_->beforeDeletion = [&] {
      writer = std::make_unique<client::Transaction>(GetProfile().GetDatabase(),
                                                     client::Transaction::kWrite);
      QTimer::singleShot(0, [&] {
        input();
        writer.reset();
      });
    };
    SelectNode("Tribes");
    ClickRowCheck("ID_ANNALEX_GROUP_LISTVIEW", 0);
    AnswerMessageBox();
    Click("ID_ANNALEX_DEL_BUTTON");
    store_->beforeDeletion.clear();
    ExpectGone({"hikers"});
  }

  QWindow* Window() { return FindControl(kRoot)->windowHandle(); }

  /// At the place where the node was before the deletion.
  void ClickLunchAndType() {
    QWidget* viewport = FrontTree()->viewport();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, viewport->mapTo(viewport->window(), lunch_));
    Focus(kKeywordEdit);
    QTest::keyClick(Window(), 'x');
  }

  QPoint lunch_;
};

TEST_F(InputDuringADeletion, IsDroppedUnderTheBusyCursor) {
  bool busyAtOnce = false;
  bool lunchChosen = false;
  const QMetaObject::Connection chosen =
      QObject::connect(FrontTree()->selectionModel(), &QItemSelectionModel::selectionChanged,
                       [&] { lunchChosen |= SelectedNode() == "Multi-chats/Lunch"; });
  DuringDeletion([&] {
    busyAtOnce = QGuiApplication::overrideCursor() &&
                 QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    ClickLunchAndType();
  });
  Settle();
  QObject::disconnect(chosen);
  EXPECT_TRUE(busyAtOnce);
  EXPECT_FALSE(lunchChosen);
  EXPECT_FALSE(Caption(kKeywordEdit).contains('x'));

  // Once it has ended, the window takes input again.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  lunch_ = RevealNode("Multi-chats/Lunch");
  ClickLunchAndType();
  Settle();
  EXPECT_EQ(SelectedNode(), "Multi-chats/Lunch");
  EXPECT_EQ(Caption(kKeywordEdit), "x");
}

TEST_F(InputDuringADeletion, SavesACloseForItsEnd) {
  bool openUntilTheEnd = false;
  DuringDeletion([&] {
    Window()->close();
    openUntilTheEnd = IsShown(kRoot);
  });
  EXPECT_TRUE(openUntilTheEnd);
  Settle();
  EXPECT_FALSE(IsShown(kRoot));
}

/// Adds up the time for which SQLite would sleep while it waits for a lock, and does not sleep.
class CountedSleep {
 public:
  CountedSleep() : files_(sqlite3_vfs_find(nullptr)), real_(files_->xSleep) {
    slept_ = 0;
    files_->xSleep = Sleep;
  }
  ~CountedSleep() { files_->xSleep = real_; }
  CountedSleep(const CountedSleep&) = delete;
  CountedSleep& operator=(const CountedSleep&) = delete;

  static std::chrono::milliseconds Slept() { return std::chrono::milliseconds(slept_ / 1000); }

 private:
  static int Sleep(sqlite3_vfs*, int microseconds) {
    slept_ += microseconds;
    return microseconds;
  }

  inline static std::atomic<std::int64_t> slept_;
  sqlite3_vfs* files_;
  decltype(sqlite3_vfs::xSleep) real_;
};

TEST_F(DeletingTest, ADeletionThatAnotherProgramLocksOutWaitsOnceAndSaysWhy) {
  AddMany(L"TM", L"1001", L"walk", 3);
  stored_ = GetProfile().AllMessages();
  Open();
  SelectNode("All contacts");
  const struct {
    const char* way;
    boost::function<void()> deletion;
    const char* operation;
  } cases[] = {
      // The first failure ends the batch: the ticked messages after it do not wait again.
      {"page",
       [] {
         SelectNode("Tribes/Hikers");
         DeleteInPage({"hikers", "walk1", "walk2", "walk3"});
       },
       "CAnnalexWnd::JS_DeleteMsg"},
      {"menu", [] { ClearNode("All contacts/Friends/Alice"); },
       "CAnnalexWnd::OnRClearHisMsgsCommand"},
      // The history delete service hears of each member of the group.
      {"start page",
       [] {
         SelectNode("All contacts");
         ClickRowCheck("ID_ANNALEX_GROUP_LISTVIEW", 0);
         Click("ID_ANNALEX_DEL_BUTTON");
       },
       "CAnnalexWnd::OnDelButton"},
  };
  for (const auto& [way, deletion, operation] : cases) {
    SCOPED_TRACE(way);
    const CountedSleep sleep;
    SQLite::Database other(GetProfile().GetDatabase().File().string(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    const std::size_t boxes = MessageBoxes().size();
    AnswerMessageBox();
    AnswerMessageBox();
    deletion();

    // As long as a restore waits.
    EXPECT_EQ(CountedSleep::Slept(), std::chrono::seconds(5));
    ExpectGone({});
    EXPECT_EQ(BoxTexts().back(), TextOf(L"HistoryMananger.Error_DeleteFailed"));
    EXPECT_EQ(MessageBoxes().size(), boxes + 2);
    EXPECT_THAT(log->Take(), Contains(HasSubstr(std::string(operation) +
                                                "错误: The messages cannot be deleted: another "
                                                "program is using the profile")));
  }
}

}  // namespace
