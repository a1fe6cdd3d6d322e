/*
 * Checks how worker threads and the UI thread, here the test's own, hand calls to each other. An
 * awaited call blocks the worker until the UI thread has run it, so whoever waits for a worker has
 * to serve such calls meanwhile. Posted calls stay queued until ServeUiCalls.
 */
#include "platform/threads.h"

#include <gmock/gmock.h>

#include "platform/result.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(Threads, WaitingForAWorkerServesItsCallsButNotPostedOnes) {
  bool posted = false;
  bool ranOnUiThread = false;
  HRESULT caught = S_OK;
  CWorkerThread worker;
  ASSERT_TRUE(worker.Start([&] {
    // This is queued ahead of the awaited calls, so waiting has to pass over it to reach them.
    PostToUiThread([&] { posted = true; });
    CallOnUiThread([&] { ranOnUiThread = IsUiThread(); });
    try {
      // What is thrown on the UI thread has to come out here, on the worker that made the call.
      CallOnUiThread([] { throw _com_error(E_ABORT); });
    } catch (const _com_error& error) {
      caught = error.Error();
    }
  }));
  worker.Wait();

  EXPECT_TRUE(ranOnUiThread);
  EXPECT_EQ(caught, E_ABORT);
  EXPECT_FALSE(posted);
  ServeUiCalls();
  EXPECT_TRUE(posted);
}

TEST(Threads, WorkThatRunsAsideHasItsAwaitedCallsServedAndItsFailureThrownHere) {
  bool posted = false;
  bool ranOnUiThread = false;
  bool ranAside = false;
  RunAside([&] {
    ranAside = !IsUiThread();
    PostToUiThread([&] { posted = true; });
    CallOnUiThread([&] { ranOnUiThread = IsUiThread(); });
  });
  EXPECT_TRUE(ranAside);
  EXPECT_TRUE(ranOnUiThread);
  EXPECT_FALSE(posted);
  ServeUiCalls();
  EXPECT_TRUE(posted);

  try {
    // Here the failure goes the other way, from the thread at the side to the caller of RunAside.
    RunAside([] { throw _com_error(E_ABORT); });
    ADD_FAILURE() << "Nothing was thrown.";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), E_ABORT);
  }
}

TEST(Threads, HeldCallsRunAfterwardsInTheirOrder) {
  std::vector<int> order;
  {
    const UiCallHold hold;
    PostToUiThread([&] { order.push_back(1); });
    PostToUiThread([&] { order.push_back(2); });
    ServeUiCalls();
    EXPECT_TRUE(order.empty());
  }
  // The end of the hold does not run the calls by itself. They stay queued until they are served.
  ServeUiCalls();
  EXPECT_THAT(order, ElementsAre(1, 2));
}

TEST(Threads, ALimitedWaitServesTheWorkersCallsAndGivesUpOnOneThatGoesOn) {
  const CEvent go;
  bool served = false;
  CWorkerThread worker;
  // With nothing started there is nothing to wait for, so even a wait of no length succeeds.
  EXPECT_TRUE(worker.Wait(0ms));
  // The event is captured by copy, and copies share one state, so Set below reaches the worker.
  ASSERT_TRUE(worker.Start([&, go] {
    CallOnUiThread([&] { served = true; });
    go.Wait(1min);
  }));
  // Its call comes whenever the thread gets to it.
  while (!served) ASSERT_FALSE(worker.Wait(50ms));
  go.Set();
  EXPECT_TRUE(worker.Wait(1min));
}

TEST(Threads, AWorkerThatOutlivesItsOwnerFinishesInTheBackground) {
  const CEvent go;
  const CEvent finished;
  {
    CWorkerThread worker;
    worker.Start([=] {
      if (go.Wait(1min)) finished.Set();
    });
  }
  // The worker was destroyed while its thread still waited for this. Had the destructor waited for
  // the thread, the minute would have run out and finished would stay unset.
  go.Set();
  CWorkerThread::WaitForAll();
  EXPECT_TRUE(finished.IsSet());
}

}  // namespace
