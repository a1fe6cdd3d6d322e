/*
 * Checks how events, input messages and calls travel between controls, pages and the window, and
 * what remains once a window is gone. An event starts at a control and goes outwards through the
 * pages until a handler returns true, while a key is offered to the window's input filter before
 * the hooks on the control. The last tests cover closing, fading, skins and the release of a
 * window destroyed by its own handler.
 */
#include <QApplication>

#include "fixture.h"
#include "platform/threads.h"

namespace {

using Code = CommandEvent::Code;

TEST_F(Panelkit, AnEventGoesToAFilterOrElseOutwardsUntilItIsHandled) {
  const auto page = LoadPage(L"LonelyPage", L"ID_ANNALEX_LONELYPAGE_BROWSER");
  const auto sender = panelkit::ComponentOf(FindControl("ID_ANNALEX_LONELYPAGE_BROWSER"));
  const auto raise = [&](UIEventId id) {
    page->events.clear();
    window_->events.clear();
    sender->Raise({id});
    return std::pair(page->Count(id), window_->Count(id));
  };
  EXPECT_EQ(raise(UIEventId::kNotify), std::pair(1, 1));
  page->onEvent = [](const UIEvent&) { return true; };
  EXPECT_EQ(raise(UIEventId::kNotify), std::pair(1, 0));

  CUIMessageFilter filter;
  filter.SetTarget(window_.get());
  filter.PushMsg(UIEventId::kItemChanged);
  // The filter sits on the area between the page and the window. A pushed id goes straight to the
  // filter's target, so the counts are 0 for the page and 1 for the window. Other ids still meet
  // the page first, and it handles them.
  window_->Child(L"ID_RightArae")->AddFilter(&filter);
  EXPECT_EQ(raise(UIEventId::kItemChanged), std::pair(0, 1));
  EXPECT_EQ(raise(UIEventId::kNotify), std::pair(1, 0));
  window_->Child(L"ID_RightArae")->RemoveFilter(&filter);
  EXPECT_EQ(raise(UIEventId::kItemChanged), std::pair(1, 0));

  page->onEvent = [](const UIEvent&) -> bool { throw _com_error(E_FAIL); };
  // OnEvent runs the handler directly, so the exception leaves the page. Raise has to stop it
  // before it reaches the caller.
  EXPECT_NO_THROW(raise(UIEventId::kNotify));
}

TEST_F(Panelkit, AKeyIsOfferedOnceToTheWindowAndThenToTheHooks) {
  Show();
  const auto edit = window_->Child(L"ID_ANNALEX_KEYWORD_EDIT");
  std::vector<HWND> filtered;
  int hooked = 0;
  window_->onInput = [&](const MSG& message) {
    filtered.push_back(message.hwnd);
    return message.key == VirtualKey::kEscape;
  };
  edit->RegisterEvent(InputMessage::kKeyDown, [&](const MSG& message) {
    ++hooked;
    return message.key == VirtualKey::kOther;
  });

  PressKey("ID_ANNALEX_KEYWORD_EDIT", Qt::Key_Enter);
  PressKey("ID_ANNALEX_KEYWORD_EDIT", Qt::Key_Escape);
  PressKey("ID_ANNALEX_KEYWORD_EDIT", Qt::Key_A);
  EXPECT_EQ(filtered, std::vector(3, edit->GetHwnd()));
  // The window takes Escape, so the hook sees Enter and A. It claims A by returning true, which is
  // why the edit stays empty. Enter is claimed by nobody and must still not be offered to the
  // window a second time.
  EXPECT_EQ(hooked, 2);
  EXPECT_EQ(Caption("ID_ANNALEX_KEYWORD_EDIT"), "");

  filtered.clear();
  Click("ID_ANNALEX_CURPAGENUM_LABEL");
  EXPECT_THAT(filtered, ElementsAre(window_->Child(L"ID_ANNALEX_CURPAGENUM_LABEL")->GetHwnd()));
}

TEST_F(Panelkit, AnEditLosesTheFocusOnlyToTheUser) {
  Show();
  const CUICallHelper edit(window_->Child(L"ID_ANNALEX_CURPAGENUM_EDIT"));
  Type("ID_ANNALEX_CURPAGENUM_EDIT", "七");
  EXPECT_EQ(edit.get_Caption(), L"七");
  edit.put_Caption(L"7");
  edit.put_Caption(L"7");
  // One change comes from typing and one from each put_Caption, even though the second sets the
  // same text.
  EXPECT_EQ(window_->Senders(Code::kChange).size(), 3);
  edit.put_Visible(false);
  edit.put_Visible(true);
  EXPECT_THAT(window_->Senders(Code::kKillFocus), IsEmpty());

  window_->onEvent = [&](const UIEvent& event) {
    const auto* command = event.As<CommandEvent>();
    if (command && command->code == Code::kKillFocus) edit.UIMessageBox(L"No page", L"", MB_OK);
    return false;
  };
  Focus("ID_ANNALEX_CURPAGENUM_EDIT");
  // The answer has to be arranged before the box opens, since UIMessageBox returns only once it is
  // answered. The first box takes the focus without a kKillFocus; the second is opened by the
  // handler of the real loss and must not cause another one.
  AnswerMessageBox();
  edit.UIMessageBox(L"Something else", L"", MB_OK);
  AnswerMessageBox();
  Focus("ID_ANNALEX_KEYWORD_EDIT");
  Focus("ID_ANNALEX_KEYWORD_EDIT");
  EXPECT_THAT(window_->Senders(Code::kKillFocus), ElementsAre(L"ID_ANNALEX_CURPAGENUM_EDIT"));
  EXPECT_EQ(MessageBoxes().size(), 2);
}

TEST_F(Panelkit, AWorkerCallsAControlOnTheUiThread) {
  const CUICallHelper edit(window_->Child(L"ID_ANNALEX_KEYWORD_EDIT"));
  std::vector<bool> onUiThread;
  window_->onEvent = [&](const UIEvent&) {
    onUiThread.push_back(IsUiThread());
    return true;
  };
  CString readBack;
  const CEvent done;
  CWorkerThread worker;
  worker.Start([&] {
    edit.put_Caption(L"from afar");
    readBack = edit.get_Caption();
    done.Set();
  });
  // The UI thread must keep working while the worker calls the control, so joining comes after
  // done is set. By then the worker has no calls left to make.
  EXPECT_TRUE(WaitFor([&] { return done.IsSet(); }));
  worker.Wait();
  EXPECT_EQ(readBack, L"from afar");
  EXPECT_THAT(onUiThread, ElementsAre(true));
}

TEST_F(Panelkit, AHandledCloseKeepsTheWindowAndAnotherDestroysIt) {
  Show();
  const HWND handle = window_->GetUIComponent()->GetHwnd();
  bool refuse = true;
  bool controlsAtDestroy = false;
  window_->onEvent = [&](const UIEvent& event) {
    // A handler of kDestroy may still use the window, so its handle has to be valid at this point.
    if (event.id == UIEventId::kDestroy) controlsAtDestroy = IsWindow(handle);
    return refuse;
  };
  PostClose(handle);
  Settle();
  EXPECT_TRUE(IsWindowVisible(handle));

  refuse = false;
  PostClose(handle);
  Settle();
  EXPECT_EQ(window_->Count(UIEventId::kClose), 2);
  EXPECT_EQ(window_->Count(UIEventId::kDestroy), 1);
  EXPECT_TRUE(controlsAtDestroy);
  EXPECT_FALSE(window_->GetUIComponent());
  EXPECT_THAT(QApplication::allWidgets(), IsEmpty());
}

TEST_F(Panelkit, AWindowFadesOutAndInAgain) {
  Show();
  const QWidget* widget = WidgetOf(window_->GetUIComponent()->GetHwnd());
  ASSERT_EQ(window_->AnimateComponent(20, false), S_OK);
  EXPECT_TRUE(WaitFor([&] { return !window_->IsUIComponentVisible(); }));

  // A later fade takes the place of one that runs.
  window_->AnimateComponent(10, false);
  // If the fade out went on as well, it could hide the window after this one had shown it.
  window_->AnimateComponent(50, true);
  EXPECT_TRUE(WaitFor([&] { return widget->windowOpacity() == 1; }));
  EXPECT_TRUE(window_->IsUIComponentVisible());
}

TEST_F(Panelkit, ASkinShowsBehindTheControls) {
  Show();
  QWidget* widget = WidgetOf(window_->GetUIComponent()->GetHwnd());
  const auto corner = [&] { return widget->grab().toImage().pixelColor(2, 2); };
  // The colour has its red in the lowest byte, as a COLORREF does, so 0x0000FF is red and not
  // blue.
  ASSERT_EQ(window_->ChangeSkinColor(0x0000FF), S_OK);
  EXPECT_EQ(corner(), QColor(Qt::red));

  EXPECT_EQ(window_->ChangeSkinTexture(L"missing.png"), E_INVALIDARG);
  ASSERT_EQ(window_->ChangeSkinTexture(L"Annalex\\empty.png"), S_OK);
  EXPECT_NE(corner(), QColor(Qt::red));
}

TEST_F(Panelkit, AHandlerMayDestroyItsWindowAndEverythingIsReleased) {
  Show();
  const auto button = window_->Child(L"ID_ANNALEX_REFRESH_BUTTON");
  const WeakPtr<IUIEventPoint> weakWindow(window_.get());
  // The hook holds a strong reference to the window that owns the button. Destroying the window
  // must break this cycle, or weakWindow would still lock at the end.
  button->RegisterEvent(InputMessage::kKeyDown, [cycle = window_](const MSG&) { return false; });
  window_->onEvent = [&, page = window_.get()](const UIEvent& event) {
    if (event.id != UIEventId::kCommand) return false;
    window_ = nullptr;
    page->DestroyUIComponent();
    Settle();
    // The click is still on the stack, so the widgets may not be deleted yet, even though Settle()
    // has run.
    EXPECT_THAT(QApplication::allWidgets(), testing::Not(IsEmpty()));
    return true;
  };
  Click("ID_ANNALEX_REFRESH_BUTTON");

  EXPECT_FALSE(weakWindow.Lock());
  EXPECT_THAT(QApplication::allWidgets(), IsEmpty());
  EXPECT_EQ(CUICallHelper(button).put_Enable(true), E_UNEXPECTED);
  EXPECT_EQ(button->GetHwnd(), nullptr);
  button->AddRef();
  // The test's own reference is the last one, held on a component that has outlived its widget.
  EXPECT_EQ(button->Release(), 1);
}

}  // namespace
