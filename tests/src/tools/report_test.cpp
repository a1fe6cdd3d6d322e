/*
 * Works the report dialog from the choice of contact and days to the reference it shows and the
 * record it keeps. A run has two sides, a worker that asks the check service and a timer that
 * moves the bar and takes up the answer. The timer is frozen and moved by hand, and a replacement
 * service can hold its answer back, so the tests decide which side comes first. Much of the code
 * tries the orders in which an answer, a cancel, a timeout and the closing of the dialog can meet.
 */
#include <atomic>
#include <thread>

#include <QDateEdit>
#include <QLineEdit>

#include "fixture.h"

namespace {

using namespace std::chrono_literals;
using namespace ui_test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

constexpr char kContactEdit[] = "ID_REPORTMSG_CONTACT_LIST_CONTACTTAB_SEARCH_CONTACT";
constexpr char kOk[] = "ID_REPORTMSG_OK_BUTTON";
constexpr char kCancel[] = "ID_REPORTMSG_CANCEL_BUTTON";
constexpr char kFirstDay[] = "ID_REPORTMSG_STARTTIME_DATETIMEPICKER";
constexpr char kLastDay[] = "ID_REPORTMSG_STOPTIME_DATETIMEPICKER";
constexpr char kBar[] = "ID_REPORTMSG_PROGRESS";
constexpr char kResult[] = "ID_REPORTMSG_REMIND_LABEL1";
constexpr char kResultEdit[] = "ID_REPORTMSG_REMIND_EDIT1";

// Accepts every report, with the contact as its reference; Alice's only once it is released.
struct SlowCheck : ComObject<IReportCheckService> {
  ProofResult Check(const CString& uid, const CString&, const CString&) override {
    // A day is as good as forever for a test, so whoever uses this check must set `release`, at
    // the latest in TearDown. Other contacts are answered at once.
    if (uid == L"cnvelmaralice") release.Wait(24h);
    answered = true;
    // The reference is the contact's id, so the label tells which contact was really sent.
    return {.code = 1, .firstText = uid};
  }

  CEvent release;
  std::atomic<bool> answered = false;
};

class ReportTest : public ToolsTest {
 protected:
  /// However slow the machine, a run's time passes only when the test says so.
  ReportTest() { GetCore().FreezeTimers(); }

  void TearDown() override {
    // Comes before the base class cleans up, since a worker may still be blocked in Check.
    slowCheck->release.Set();
    ToolsTest::TearDown();
  }

  /// Opens the dialog with Alice selected, and closes it after `script`.
  void Report(const boost::function<void()>& script) {
    // Two days old, which lies within the 30 days the dialog proposes.
    Add(L"IM", L"cnvelmaralice", L"hello", 2);
    Open();
    SelectNode("All contacts/Friends/" + name);
    InNextDialog("ID_REPORTMSG_DLG", [&](QWidget* dialog) {
      // Runs while the dialog is open; the click below returns after it has been closed.
      script();
      dialog->close();
    });
    Click("ID_ANNALEX_REPORT_BUTTON");
  }

  CEvent UseSlowCheck() {
    // The factory holds its own reference to the check and hands out the same object each time.
    // Callers rely on the returned event being the one that the check waits for.
    GetCore().Register(IReportCheckService::kClsid,
                       [check = slowCheck] { return CComPtr<IUnknown>(check); });
    return slowCheck->release;
  }

  /// Lets the workers answer, and the timer run to its end.
  void Finish() {
    // The workers come first: a minute is longer than the 26 seconds after which a run gives up,
    // so moving the time earlier would turn a good answer into a timeout.
    CWorkerThread::WaitForAll();
    GetCore().AdvanceTimers(1min);
  }

  std::vector<std::string> Records() {
    std::vector<std::string> bodies;
    for (const CIMTextMessage& message : GetProfile().AllMessages()) {
      if (message.msgtype == L"RM") bodies.push_back(message.contentex.Utf8());
    }
    return bodies;
  }

  QString name = "Alice";
  const CComPtr<SlowCheck> slowCheck = MakeCom<SlowCheck>();
};

TEST_F(ReportTest, AnAcceptedReportShowsItsReferenceAndIsKeptUnderReports) {
  // Characters with a meaning in HTML must appear as they are in the dialog and on the page.
  name = "<b>A & A";
  GetProfile().AddContact({.uid = L"cnvelmaralice", .name = ToCString(name), .groupId = 1});
  QString reference;
  QString days;
  Report([&] {
    const QDate first = Find<QDateEdit>(kFirstDay)->date();
    const QDate last = Find<QDateEdit>(kLastDay)->date();
    // A change of daylight-saving time can move the first day.
    EXPECT_NEAR(first.daysTo(last), 30, 1);
    days = first.toString(Qt::ISODate) + " to " + last.toString(Qt::ISODate);
    EXPECT_EQ(Caption(kContactEdit), name);
    Click(kOk);
    EXPECT_FALSE(IsEnabled(kOk));
    Finish();
    reference = Caption(kResult);
    EXPECT_THAT(reference.toStdString(), testing::MatchesRegex("Reference: [0-9A-F-]+"));
    EXPECT_EQ(BarPosition(kBar), 100);
    EXPECT_TRUE(IsEnabled(kOk));

    // A click on the label swaps it for an edit with the whole text selected, ready to be copied.
    Click(kResult);
    EXPECT_TRUE(IsShown(kResultEdit));
    EXPECT_EQ(Find<QLineEdit>(kResultEdit)->selectedText(), reference);
  });
  SelectNode("Reports");
  for (const QString& part : {reference, name, days}) {
    EXPECT_THAT(PageText().toStdString(), HasSubstr(part.toStdString()));
  }
}

TEST_F(ReportTest, AWrongContactOrWrongDaysStartNothing) {
  const struct {
    const char* contact;
    int firstDay, lastDay;
    // Days count from today. The second case ends before it starts and the third ends in the
    // future; both give error 2. The last covers only six days, so it is refused for its age and
    // not its length.
    const wchar_t* error;
  } cases[] = {{"dana", -1, 0, L"1"},
               {"alice", 0, -1, L"2"},
               {"alice", 0, 2, L"2"},
               {"alice", -76, -70, L"3"}};
  Report([&] {
    for (const auto& c : cases) {
      Type(kContactEdit, c.contact);
      // Takes the focus off the edit, so that the typing is finished before OK is pressed.
      Focus(kOk);
      SetDate(kFirstDay, QDate::currentDate().addDays(c.firstDay));
      SetDate(kLastDay, QDate::currentDate().addDays(c.lastDay));
      AnswerMessageBox();
      Click(kOk);
      EXPECT_EQ(ToQString(MessageBoxes().back().text),
                Text(CString(L"ID_REPORTMSG_ERROR") + c.error));
      EXPECT_TRUE(IsEnabled(kOk));
    }
    // Exactly one message box for each case.
    EXPECT_THAT(MessageBoxes(), SizeIs(std::size(cases)));
  });
}

TEST_F(ReportTest, ChoosingASuggestionStartsNothingAndMakesItTheContactToReport) {
  UseSlowCheck();
  Add(L"IM", L"cnvelmarchen", L"hello too", 2);
  Report([&] {
    Type(kContactEdit, "陈");
    PressKey(kContactEdit, Qt::Key_Down);
    PressKey(kContactEdit, Qt::Key_Return);
    EXPECT_EQ(Caption(kContactEdit), "陈晨");
    EXPECT_FALSE(FindControl(kContactEdit)->hasFocus());
    // OK is disabled during a run, so this shows that Return only took the suggestion.
    ASSERT_TRUE(IsEnabled(kOk));
    Click(kOk);
    Finish();
    EXPECT_EQ(Caption(kResult), "Reference: cnvelmarchen");
  });
}

TEST_F(ReportTest, DaysWithoutMessagesAreRefused) {
  Report([&] {
    // The only message added here is two days old, so a range of just today holds none.
    SetDate(kFirstDay, QDate::currentDate());
    Click(kOk);
    CWorkerThread::WaitForAll();
    EXPECT_EQ(Caption(kResult), Text(L"ID_REPORTMSG_REMIND_LABEL5"));
    EXPECT_EQ(Caption(kCancel), Text(L"ID_REPORTMSG_CANCEL_BUTTON1"));
    // The run ends at the next tick, after one last step.
    EXPECT_FALSE(IsEnabled(kOk));
    GetCore().AdvanceTimers(500ms);
    // One tick of 500 ms adds 10, and the further minute in Finish must add nothing.
    EXPECT_EQ(BarPosition(kBar), 10);
    EXPECT_TRUE(IsEnabled(kOk));
    EXPECT_EQ(Caption(kResult), Text(L"ID_REPORTMSG_REMIND_LABEL5"));
    Finish();
    EXPECT_EQ(BarPosition(kBar), 10);
  });
  EXPECT_THAT(Records(), SizeIs(0));
}

TEST_F(ReportTest, ItGivesUpOnASlowCheckAndDropsTheLateAnswer) {
  const CEvent release = UseSlowCheck();
  Report([&] {
    Click(kOk);
    // Six ticks of 500 ms give 60, and the seventh adds only 4. The three steps make 25999 ms, one
    // millisecond short of the limit.
    for (const auto& [time, position] : {std::pair{3000ms, 60}, {500ms, 64}, {22499ms, 96}}) {
      GetCore().AdvanceTimers(time);
      EXPECT_EQ(BarPosition(kBar), position);
      EXPECT_EQ(Caption(kResult), Text(L"ID_REPORTMSG_REMIND_LABEL3"));
    }
    // Reaches 26000 ms, where the run gives up and the bar goes back to 0.
    GetCore().AdvanceTimers(1ms);
    EXPECT_EQ(Caption(kResult), Text(L"ID_REPORTMSG_REMIND_LABEL5"));
    EXPECT_EQ(BarPosition(kBar), 0);
    // The answer arrives after the run was given up, so it must neither change the label nor leave
    // a record.
    release.Set();
    Finish();
    EXPECT_EQ(Caption(kResult), Text(L"ID_REPORTMSG_REMIND_LABEL5"));
  });
  EXPECT_THAT(Records(), SizeIs(0));
}

TEST_F(ReportTest, ACancelledRunDoesNotDisturbTheNext) {
  const CEvent release = UseSlowCheck();
  Report([&] {
    Click(kOk);
    // Two ticks, hence 20; the one after the cancel makes 30 and is the last.
    GetCore().AdvanceTimers(1000ms);
    Click(kCancel);
    EXPECT_EQ(Caption(kResult), Text(L"ID_REPORTMSG_REMIND_LABEL4"));
    // It stays where the run stopped, after one last step.
    EXPECT_EQ(BarPosition(kBar), 20);
    GetCore().AdvanceTimers(500ms);
    EXPECT_EQ(BarPosition(kBar), 30);
    GetCore().AdvanceTimers(1min);
    EXPECT_EQ(BarPosition(kBar), 30);

    Type(kContactEdit, "bob");
    Focus(kOk);
    Click(kOk);
    // Nor does what is typed during a run.
    Type(kContactEdit, "chen");
    EXPECT_FALSE(IsEnabled(kOk));
    // Lets the worker of the cancelled run answer for Alice while Bob's run is going on. Only
    // Bob's answer may count.
    release.Set();
    Finish();
    EXPECT_EQ(Caption(kResult), "Reference: cnvelmarbob");
  });
  EXPECT_THAT(Records(), ElementsAre(HasSubstr("Contact: Bob")));
}

TEST_F(ReportTest, ACancelGivesTheCheckAWhileToEnd) {
  const CEvent release = UseSlowCheck();
  Report([&] {
    Click(kOk);
    // A check that ends a moment after the cancel.
    std::thread late([release] {
      // Real time, because the frozen timers do not hold back threads.
      std::this_thread::sleep_for(300ms);
      release.Set();
    });
    Click(kCancel);
    // True right after the click only if the cancel itself waited for the worker.
    EXPECT_TRUE(slowCheck->answered);
    late.join();
    EXPECT_EQ(Caption(kResult), Text(L"ID_REPORTMSG_REMIND_LABEL4"));
  });
}

TEST_F(ReportTest, AnAnswerThatHasComeIsTakenOnceTheBarIsFarEnoughEvenAfterACancel) {
  const CEvent release = UseSlowCheck();
  Report([&] {
    Click(kOk);
    // Brings the bar to 60, which is far enough for an answer to be taken.
    GetCore().AdvanceTimers(3000ms);
    release.Set();
    CWorkerThread::WaitForAll();
    Click(kCancel);
    EXPECT_EQ(Caption(kResult), Text(L"ID_REPORTMSG_REMIND_LABEL4"));
    EXPECT_TRUE(IsEnabled(kOk));
    // The cancel shows its words first; the next tick finds the answer that was already there and
    // replaces them.
    GetCore().AdvanceTimers(500ms);
    EXPECT_EQ(Caption(kResult), "Reference: cnvelmaralice");

    // Before the bar is that far, the cancel drops it.
    Type(kContactEdit, "bob");
    Focus(kOk);
    Click(kOk);
    CWorkerThread::WaitForAll();
    // Bob's answer has come too, but no tick has passed since OK, so the cancel wins and no record
    // is made.
    Click(kCancel);
    Finish();
    EXPECT_EQ(Caption(kResult), Text(L"ID_REPORTMSG_REMIND_LABEL4"));
  });
  EXPECT_THAT(Records(), ElementsAre(HasSubstr("Contact: Alice")));
}

TEST_F(ReportTest, AWorkerThatOutlivesTheDialogIsLeftToFinish) {
  const CEvent release = UseSlowCheck();
  // Report closes the dialog while the worker is still blocked. Its answer then finds no dialog
  // and must not become a record.
  Report([] { Click(kOk); });
  release.Set();
  Finish();
  EXPECT_THAT(Records(), SizeIs(0));
}

}  // namespace
