#include <QTimer>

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

TEST_F(DeletingTest, AClientThatDoesNotHearOfTheDeletionIsTheCallsResult) {
  struct Deaf : ComObject<IHistoryDeleteService> {
    HRESULT OnConversationDeleted(const CString&) override { return E_FAIL; }
    HRESULT OnMobileConversationDeleted(const CString&) override { return E_FAIL; }
  };
  GetCore().Register(IHistoryDeleteService::kClsid,
                     [] { return CComPtr<IUnknown>(MakeCom<Deaf>()); });
  AddMany(L"IM", kBob, L"bob", 2);
  stored_ = GetProfile().AllMessages();
  Open();
  SelectNode("All contacts/Friends/Bob");

  AnswerMessageBox();
  EXPECT_EQ(Window()->JS_DeleteMsg(VARIANT(L"bob1")), E_FAIL);
  EXPECT_EQ(Window()->JS_DeleteMsgItem(VARIANT(L"bob2")), E_FAIL);
  ExpectGone({"bob1", "bob2"});
  // The messages are gone, so nothing says otherwise.
  EXPECT_THAT(BoxTexts(), ElementsAre(TextOf(L"HistoryMananger.Remind_Delete")));
  EXPECT_THAT(log->Take(), ElementsAre(HasSubstr("CAnnalexWnd::JS_DeleteMsg错误: 0x80004005"),
                                       HasSubstr("CAnnalexWnd::JS_DeleteMsgItem错误: 0x80004005")));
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

}  // namespace
