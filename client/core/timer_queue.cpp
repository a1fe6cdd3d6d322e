/*
 * Keeps timers in a list that one worker thread searches for the earliest due time, sleeping on a
 * condition variable until then. Every change to the list or the clock notifies that variable, so
 * the worker looks again. The clock is the steady clock, or a frozen moment, plus the time skipped
 * by `Advance`.
 */
#include "client/core/timer_queue.h"

#include <algorithm>
#include <utility>

namespace client {
namespace {

// A callback may be waiting for the UI thread, which therefore must not simply block.
void BlockServingUi(const Task& wait) {
  CWorkerThread waiter;
  if (waiter.Start(wait)) {
    waiter.Wait();
  } else {
    wait();
  }
}

void DestroyOnUiThread(std::shared_ptr<Task> callback) {
  // The box is shared by every copy of the posted closure, so emptying it lets go of the callback
  // on the UI thread even if a copy of the closure lives on elsewhere.
  const auto box = std::make_shared<std::shared_ptr<Task>>(std::move(callback));
  PostToUiThread([box] { box->reset(); });
}

}  // namespace

// `thread_` is declared last, so the members that `Run` uses exist before the thread starts.
TimerQueue::TimerQueue() : thread_([this] { Run(); }) {}

TimerQueue::~TimerQueue() { Stop(); }

int TimerQueue::Add(Task callback, Duration delay, bool repeats) {
  const std::lock_guard lock(mutex_);
  // Numbers start at 1, so 0 can't be mistaken for a timer.
  if (stopped_) return 0;
  timers_.push_back(
      {++lastId_, Now() + delay, delay, repeats, std::make_shared<Task>(std::move(callback))});
  changed_.notify_all();
  return lastId_;
}

void TimerQueue::Cancel(int id) {
  std::list<Timer> cancelled;  // destroyed outside the lock
  const std::lock_guard lock(mutex_);
  const auto timer = std::ranges::find(timers_, id, &Timer::id);
  if (timer != timers_.end()) cancelled.splice(cancelled.end(), timers_, timer);
  changed_.notify_all();
}

void TimerQueue::Freeze() {
  const std::lock_guard lock(mutex_);
  if (!frozenAt_) frozenAt_ = std::chrono::steady_clock::now();
}

void TimerQueue::Advance(Duration time) {
  BlockServingUi([&] {
    std::unique_lock lock(mutex_);
    const TimePoint target = Now() + time;
    // From one due time to the next, so that a callback which queues another is followed too.
    for (;;) {
      changed_.wait(lock, [&] { return !running_; });
      const auto next = Earliest();
      const bool last = next == timers_.end() || next->due > target;
      // With timers due in 30 and 250 ms, advancing by 100 moves the clock by 30, lets the first
      // run, then moves it by the remaining 70. A timer already overdue gives a negative step,
      // which counts as zero so that the clock doesn't go back.
      skipped_ += std::max((last ? target : next->due) - Now(), TimePoint::duration::zero());
      changed_.notify_all();
      if (last) return;
      changed_.wait(lock);
    }
  });
}

void TimerQueue::Stop() {
  std::list<Timer> dropped;
  {
    const std::lock_guard lock(mutex_);
    // Only the first call joins the thread; the destructor may therefore follow an explicit
    // `Stop`.
    if (std::exchange(stopped_, true)) return;
    dropped.swap(timers_);
    changed_.notify_all();
  }
  BlockServingUi([&] { thread_.join(); });
}

std::list<TimerQueue::Timer>::iterator TimerQueue::Earliest() {
  return std::ranges::min_element(timers_, {}, &Timer::due);
}

void TimerQueue::Run() {
  std::unique_lock lock(mutex_);
  while (!stopped_) {
    const auto next = Earliest();
    if (next == timers_.end()) {
      changed_.wait(lock);
      continue;
    }
    if (next->due > Now()) {
      changed_.wait_for(lock, next->due - Now());
      continue;
    }
    // This reference keeps the callback alive while the lock is released, when `Cancel` may remove
    // its timer.
    std::shared_ptr<Task> callback = next->callback;
    // Counted from the actual start: a 100 ms timer due at 1000 but started at 1030 is next due at
    // 1130.
    next->due = Now() + next->interval;
    if (!next->repeats) timers_.erase(next);
    running_ = true;
    lock.unlock();
    (*callback)();
    DestroyOnUiThread(std::move(callback));
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace client
