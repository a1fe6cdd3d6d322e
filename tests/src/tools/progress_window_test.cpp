/*
 * Runs small tasks in the progress window and checks the result it returns and the controls it
 * shows meanwhile. The tasks run on a worker thread, so they go through CallOnUiThread whenever
 * they look at or touch the window.
 */
#include "tools/progress_window.h"

#include "fixture.h"

namespace {

using namespace ui_test;
using ProgressWindowTest = WindowTest;

constexpr char kDialog[] = "ID_PROGRESS_DLG";

ProgressResult RunTask(ProgressEnd end, ProgressTask task) {
  return RunProgressDialog(nullptr, end, std::move(task));
}

TEST_F(ProgressWindowTest, ShowsWhatTheTaskReportsAndClosesByItself) {
  const auto task = [](const CEvent&, const ProgressCallback& progress, const TextCallback& text) {
    text(L"Title", L"First");
    // An empty title leaves the earlier one in place, so "Title" is still expected below.
    text({}, L"Second");
    progress(42);
    CallOnUiThread([] {
      EXPECT_EQ(Caption(kDialog), "Title");
      EXPECT_EQ(Caption(kProgressLabel), "Second");
      EXPECT_EQ(BarPosition("ID_PROGRESS_DLG_PROGRESS"), 42);
      EXPECT_TRUE(IsShown(kProgressCancel));
      EXPECT_FALSE(IsShown(kProgressOk));
    });
    // Makes the result kDone only if the task ran outside the UI thread.
    return !IsUiThread();
  };
  EXPECT_EQ(RunTask(ProgressEnd::kClose, task), ProgressResult::kDone);
}

TEST_F(ProgressWindowTest, ATaskThatThrowsHasFailedAndTheWindowWaitsForOk) {
  InNextDialog(kDialog, [](QWidget*) {
    ASSERT_TRUE(WaitFor([] { return IsShown(kProgressOk); }));
    EXPECT_FALSE(IsShown(kProgressCancel));
    Click(kProgressOk);
  });
  const auto task = [](const auto&...) -> bool { throw _com_error(E_FAIL); };
  // The exception must not leave the window: it becomes kFailed and one entry in the log.
  EXPECT_EQ(RunTask(ProgressEnd::kStayOpen, task), ProgressResult::kFailed);
  EXPECT_THAT(log->Take(), testing::SizeIs(1));
}

TEST_F(ProgressWindowTest, ClosingItHoweverOftenOnlyCancelsWhileTheTaskRuns) {
  const auto task = [](const CEvent& cancel, const auto&...) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      CallOnUiThread([] {
        FindControl(kDialog)->close();
        EXPECT_TRUE(IsShown(kDialog));
        EXPECT_FALSE(IsEnabled(kProgressCancel));
      });
    }
    EXPECT_TRUE(cancel.IsSet());
    return true;
  };
  // The task returns true, but a cancel outweighs its success.
  EXPECT_EQ(RunTask(ProgressEnd::kStayOpen, task), ProgressResult::kCancelled);
}

TEST_F(ProgressWindowTest, WaitsForTheTaskWhenItsLoopIsEndedFromOutside) {
  std::atomic<bool> finished = false;
  const auto task = [&](const CEvent& cancel, const ProgressCallback& progress, const auto&) {
    // Hiding the dialog ends its modal loop without a press on Cancel. The window must then set
    // the cancel event and still wait for the task, which uses the local `finished` by reference.
    CallOnUiThread([] { FindControl(kDialog)->hide(); });
    EXPECT_TRUE(cancel.Wait(kWaitLimit));
    progress(50);
    return finished = true;
  };
  EXPECT_EQ(RunTask(ProgressEnd::kStayOpen, task), ProgressResult::kCancelled);
  EXPECT_TRUE(finished);
}

}  // namespace
