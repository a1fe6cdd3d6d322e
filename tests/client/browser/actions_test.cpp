// What the user's clicks in the page ask of the window.
#include "platform/desktop/qt_bridge.h"
#include "tests/support/ui/dialogs.h"
#include "view_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Plays the window for the page's delete button. Calls from the page arrive as text, such as
// "JS_DeleteMsg(b)", and the handler set in the constructor applies them to `stored_`, from which
// the page is filled again. A test ticks entries, prepares the answer to the question, and then
// looks at the recorded calls and at what the page shows.
class Deleting : public ViewTest {
 protected:
  /// The window's part: it asks once, deletes, and fills the page again from what is left.
  Deleting() {
    window_->onCall = [this](const QString& call, VARIANT&) {
      // Takes what follows the first bracket, without the closing one: "JS_DeleteMsg(b)" gives
      // "b".
      const CString id = ToCString(call.section('(', 1).chopped(1));
      if (call.startsWith("JS_RecalLayout")) {
        Show(stored_);
        return S_OK;
      }
      // The bracket belongs to the comparison. Without it JS_DeleteMsgItem would match too, and
      // the question would come up for each message.
      if (call.startsWith("JS_DeleteMsg(")) {
        confirmed_ = CUICallHelper(view_).UIMessageBox(L"Delete?", L"", MB_OKCANCEL) == IDOK;
      }
      // A refusal is no failure, so the page gets S_OK and learns of it only by the messages still
      // being there.
      if (!confirmed_) return S_OK;
      // Fails before the erasure, so the message stays; failingWhenGone_ reports the same error
      // after it.
      if (id == failing_) return E_FAIL;
      std::erase_if(stored_, [&](const Message& message) { return message.id == id; });
      return id == failingWhenGone_ ? E_FAIL : S_OK;
    };
    Show(stored_);
  }

  // Lists the ids in page order, with a star for a ticked one: "a*".
  QStringList Shown() {
    return Each(".tick", "e.parentElement.dataset.id + (e.checked ? '*' : '')");
  }

  std::vector<Message> stored_ = {{L"a"}, {L"b"}, {L"c"}, {L"d"}};
  // Set by the question at the first message and kept for the JS_DeleteMsgItem calls that follow.
  bool confirmed_ = true;
  // No message has the id "none", so by default no deletion fails.
  CString failing_ = L"none";
  /// Deleted, but the call fails all the same.
  CString failingWhenGone_ = L"none";
};

TEST_F(Deleting, AsksOnceForARangeAndRemovesExactlyThat) {
  Click("[data-id=b] .tick");
  // The range runs from the last tick, so c is ticked though it was never clicked.
  Click("[data-id=d] .tick", Qt::LeftButton, Qt::ShiftModifier);
  ui_test::AnswerMessageBox(IDOK);
  Act("delete");
  // Only the first message goes through the call that asks. One refill at the end follows the
  // whole range.
  EXPECT_THAT(window_->calls, ElementsAre("JS_DeleteMsg(b)", "JS_DeleteMsgItem(c)",
                                          "JS_DeleteMsgItem(d)", "JS_RecalLayout(0)"));
  EXPECT_THAT(Shown(), ElementsAre("a"));
}

TEST_F(Deleting, ReportsAnEmptyPageOnlyWhenEveryMessageHasGone) {
  Click(".tick-all");
  ui_test::AnswerMessageBox(IDCANCEL);
  Act("delete");
  // After a no the ticks must survive as well, and the second attempt below relies on them.
  EXPECT_THAT(Shown(), ElementsAre("a*", "b*", "c*", "d*"));
  EXPECT_FALSE(window_->calls.contains("JS_RecalLayout(-1)"));

  ui_test::AnswerMessageBox(IDOK);
  Act("delete");
  EXPECT_THAT(Shown(), IsEmpty());
  EXPECT_EQ(window_->calls.last(), "JS_RecalLayout(-1)");
}

TEST_F(Deleting, GoesOnAfterAFailureAndSaysSoWhenATickedMessageIsLeft) {
  Click("[data-id=b] .tick");
  Click("[data-id=c] .tick");
  failingWhenGone_ = L"b";
  ui_test::AnswerMessageBox(IDOK);
  Act("delete");
  EXPECT_THAT(window_->calls,
              ElementsAre("JS_DeleteMsg(b)", "JS_DeleteMsgItem(c)", "JS_RecalLayout(0)"));
  EXPECT_THAT(Shown(), ElementsAre("a", "d"));
  // The call for b failed, but b is gone after the refill. The alert depends on what is left, not
  // on the result of the call.
  EXPECT_THAT(Each(".alert"), IsEmpty());

  Click(".tick-all");
  failing_ = L"a";
  ui_test::AnswerMessageBox(IDOK);
  Act("delete");
  // The first three calls belong to the deletion above. The failure of a must not keep d from
  // being deleted.
  EXPECT_THAT(window_->calls.mid(3),
              ElementsAre("JS_DeleteMsg(a)", "JS_DeleteMsgItem(d)", "JS_RecalLayout(0)"));
  // The message that could not be deleted is still ticked after the refill, ready for another
  // attempt.
  EXPECT_THAT(Shown(), ElementsAre("a*"));
  EXPECT_EQ(Each(".alert").size(), 1);
}

using Actions = ViewTest;

TEST_F(Actions, TheHeadLineOffersWhatSuitsThePage) {
  window_->onCall = [](const QString& call, VARIANT& answer) {
    if (call == "JS_GetCurContactId()") answer = L"who";
    return S_OK;
  };
  const struct {
    int headType;
    QStringList actions;
    QStringList calls;
  } kCases[] = {
      {1,
       {"contact-details", "contact-chat"},
       {"JS_CheckContactInfo(who)", "JS_SendInstantMsg(who)"}},
      {2, {"tribe-details", "tribe-chat"}, {"JS_CheckTribeInfo(who)", "JS_SendTribeMsg(who)"}},
      {6, {"requests"}, {"JS_AddContactReq()"}},
      {0, {}, {}},
  };
  for (const auto& [headType, actions, calls] : kCases) {
    Show({{L"1"}}, headType);
    window_->calls.clear();
    // A hidden button has no width and gives an empty text, which is then removed, so only the
    // visible ones are compared, in page order.
    QStringList offered = Each("[data-for]", "e.offsetWidth ? e.dataset.action : ''");
    offered.removeAll("");
    EXPECT_EQ(offered, actions);
    for (const QString& action : actions) Act(action);
    // How often the page asks for the contact does not matter, only what it then requests with the
    // answer "who".
    window_->calls.removeAll("JS_GetCurContactId()");
    EXPECT_EQ(window_->calls, calls);
  }
}

TEST_F(Actions, EveryKindOfHitLeadsToItsConversation) {
  Show({}, 0);
  // Turns an entry into a search hit through the last argument. Only the first gets a uid, the one
  // expected from the sender's button at the end.
  const auto asHit = [&](const CComPtr<IHTMLElement>& entry, const CString& uid) {
    Call(L"ShowMsgHeadOperation", {entry, L"", uid, false, L"", L"", true});
  };
  asHit(Append({L"partner"}), L"ann");
  asHit(Append({.id = L"merged", .name = L""}), L"");
  asHit(Append({.id = L"own", .fromPartner = false}), L"");
  asHit(AppendFile(L"file", L"\\a.txt"), L"");
  Ask(L"AppendHisSysNotify", {L"notice", L"System", L"12:00:00", L"text", 0, L""});

  for (const QString id : {"partner", "merged", "own", "file", "notice"}) {
    Click("[data-id=" + id + "] .context");
    ASSERT_TRUE(WaitForPage("!acting"));
    // The exchange empties the record, so each click is judged by its own call alone.
    EXPECT_THAT(std::exchange(window_->calls, {}), ElementsAre("JS_GetMessageContext(" + id + ")"));
  }
  Click(".sender-actions button");
  ASSERT_TRUE(WaitForPage("!acting"));
  EXPECT_THAT(window_->calls, ElementsAre("JS_CheckContactInfo(ann)"));
}

TEST_F(Actions, ClicksAndMenusNameTheLinkOrPictureAndNeverNavigate) {
  Listener listener;
  const TempFolder outside;
  // Lies in the fixture's own folder, unlike the picture in `outside`, which must be reported
  // without an address.
  const CString inside = WritePicture(folder_.Path() / "images/a.png", 30);
  Show({{L"web", L"<a href='" + ToCString(listener.Address()) + L"'><b>link</b></a>"},
        {L"shown", L"<img src='" + inside + L"'>"},
        {L"refused", L"<img src='" + WritePicture(outside.Path() / "a.png", 30) + L"'>"}});
  AppendFile(L"file", L"\\home\\a b.txt");
  // A refused picture counts as complete too, so this waits for all three messages to take their
  // final layout before anything is clicked.
  ASSERT_TRUE(WaitForPage("[...document.images].every((e) => e.complete)"));

  const auto target = [&](const QString& selector, Qt::MouseButton button) {
    window_->notifications.clear();
    Click(selector, button);
    // "?" stands for no notification at all, and so differs from the empty address expected for
    // the refused picture.
    if (!ui_test::WaitFor([&] { return !window_->notifications.empty(); })) return CString(L"?");
    const NotifyEvent event = window_->notifications[0];
    EXPECT_EQ(event.code, button == Qt::LeftButton ? NotifyEvent::Code::kLinkClick
                                                   : NotifyEvent::Code::kBrowserMenu);
    CString address, name;
    const auto element = event.browser->GetElement();
    if (const auto picture = element.As<IHTMLImgElement>()) picture->get_src(address);
    if (const auto anchor = element.As<IHTMLAnchorElement>()) {
      anchor->get_href(address);
      anchor->get_name(name);
    }
    // Joined so that one comparison covers both: a web link must come with an empty name, a file
    // link with its path.
    return CString(address + name);
  };
  // The click lands on the bold text, yet the anchor around it has to be reported.
  EXPECT_EQ(target("[data-id=web] a b", Qt::LeftButton), ToCString(listener.Address()));
  EXPECT_EQ(target(".links a", Qt::LeftButton), CString(L"#OpenFile\\home\\a b.txt"));
  EXPECT_EQ(target(".links a + a", Qt::LeftButton), CString(L"#OpenFileDir\\home"));
  EXPECT_EQ(target("[data-id=shown] img", Qt::RightButton), inside);
  // The window's picture commands would open or copy the file.
  EXPECT_EQ(target("[data-id=refused] img", Qt::RightButton), CString());

  Click("[data-id=web] a", Qt::MiddleButton);
  EXPECT_EQ(Evaluate("location.href").toString(), "annalex://page/history.html");
  // Not even the web link may be fetched by the page itself; the listener would have counted the
  // connection.
  EXPECT_EQ(listener.connections, 0);
}

TEST_F(Actions, ADragIsReportedAtBothEnds) {
  Show({{L"1"}});
  // Waits for the page once, so that notifications still under way from Show are not taken for
  // those of the drag.
  Evaluate("");
  window_->notifications.clear();
  // Made by script, with no real drag. They have to bubble to reach a listener above the message
  // body.
  Evaluate(R"(for (const type of ['dragstart', 'dragend']) {
      document.querySelector('.body').dispatchEvent(new DragEvent(type, {bubbles: true}));
    })");
  ASSERT_TRUE(ui_test::WaitFor([&] { return window_->notifications.size() == 2; }));
  EXPECT_EQ(window_->notifications[0].code, NotifyEvent::Code::kDragStart);
  EXPECT_EQ(window_->notifications[1].code, NotifyEvent::Code::kDragEnd);
}

}  // namespace
