// The view between a synchronous caller and an asynchronous engine.
#include <QApplication>
#include <QPointer>
#include <csignal>

#include "view_fixture.h"

namespace {

using testing::ElementsAre;

using View = ViewTest;

TEST_F(View, TakesCallsBeforeItIsReadyAndWhileHidden) {
  CUICallHelper(view_).put_Visible(false);
  Append({L"1"});
  EXPECT_EQ(Ask(L"IsContentEmpty").ToBool(), false);
  // The page became ready during that wait, but the window must not hear of it in mid-operation.
  EXPECT_TRUE(window_->notifications.empty());

  ASSERT_TRUE(ui_test::WaitFor([&] { return window_->notifications.size() == 1; }));
  EXPECT_EQ(window_->notifications[0].code, NotifyEvent::Code::kBrowserReady);
  EXPECT_EQ(window_->notifications[0].id, CString(L"ID_ANNALEX_LONELYPAGE_BROWSER"));
  EXPECT_EQ(Call(L"eval", {L"1"}), DISP_E_UNKNOWNNAME);
}

TEST_F(View, ARebuildShowsNothingHalfDoneAndKeepsTheFocus) {
  Show({{L"old"}});
  ui_test::Focus(engineView_);
  const QWidget* focused = QApplication::focusWidget();
  Evaluate(R"(window.seen = [];
      new MutationObserver(() => seen.push(document.querySelectorAll('.entry').length))
          .observe(document.body, {childList: true, subtree: true}))");

  Call(L"ClearContent");
  CUICallHelper(view_).put_Visible(false);
  for (const wchar_t* id : {L"1", L"2", L"3"}) {
    Append({id});
    Ask(L"IsContentEmpty");
  }
  EXPECT_FALSE(CUICallHelper(view_).get_Visible());
  EXPECT_TRUE(engineView_->isVisible());
  CUICallHelper(view_).put_Visible(true);

  EXPECT_EQ(Evaluate("seen.join()").toString(), "3");
  EXPECT_TRUE(engineView_->isVisible());
  EXPECT_TRUE(focused && QApplication::focusWidget() == focused);

  Call(L"ClearContent");
  CUICallHelper(view_).put_Visible(false);
  EXPECT_TRUE(ui_test::WaitFor([&] { return !engineView_->isVisible(); }));
}

TEST_F(View, AKilledRendererFailsTheWholeOperationAndThenRecovers) {
  Show({{L"1"}});
  Evaluate("");
  window_->notifications.clear();
  ASSERT_GT(engineView_->page()->renderProcessPid(), 0);
  kill(pid_t(engineView_->page()->renderProcessPid()), SIGKILL);

  VARIANT answer;
  EXPECT_EQ(Call(L"IsContentEmpty", {}, &answer), E_FAIL);
  // Were this to succeed, an export would go on and save half of its messages.
  EXPECT_EQ(Call(L"IsContentEmpty", {}, &answer), E_FAIL);

  ASSERT_TRUE(ui_test::WaitFor([&] { return !window_->notifications.empty(); }));
  window_->onCall = [&](const QString&, VARIANT&) {
    Show({{L"2", L"again"}});
    return S_OK;
  };
  Act("reload");
  EXPECT_THAT(window_->calls, ElementsAre("JS_RecalLayout(0)"));
  EXPECT_THAT(Each(".body"), ElementsAre("again"));
}

TEST_F(View, MayBeDestroyedByACallFromItsPage) {
  Show({{L"1"}});
  const auto entry = Ask(L"GetMsgById", {L"1"}).ToObject<IHTMLElement>();
  const QPointer<QWebEngineView> engineView = engineView_;
  window_->onCall = [&](const QString&, VARIANT&) { return view_->Destroy(); };
  Evaluate("");
  engineView_->page()->runJavaScript("document.querySelector('.save').click()");
  ASSERT_TRUE(ui_test::WaitFor([&] {
    ui_test::Settle();
    return !engineView;
  }));

  CString html;
  EXPECT_EQ(entry->get_innerHTML(html), E_UNEXPECTED);
  EXPECT_EQ(Call(L"ClearContent"), E_UNEXPECTED);
}

}  // namespace
