/*
 * Carries calls from other threads to the one UI thread and lets threads wait for workers to end.
 * Calls enter a single queue through `Queue`, which wakes the event loop; `ServeUiCalls` then runs
 * them in order, while a UI thread that is blocked in a wait takes out just the awaited ones,
 * whose callers are blocked too. Ends of workers are signalled through the same mutex and
 * condition variable as new calls. That mutex is not recursive, so queued tasks run with it
 * released.
 */
#include "platform/threads.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

struct CEvent::State {
  std::mutex mutex;
  std::condition_variable changed;
  bool set = false;
};

CEvent::CEvent() : state_(std::make_shared<State>()) {}

void CEvent::Set() const {
  const std::lock_guard lock(state_->mutex);
  state_->set = true;
  state_->changed.notify_all();
}

bool CEvent::IsSet() const {
  const std::lock_guard lock(state_->mutex);
  return state_->set;
}

bool CEvent::Wait(std::chrono::milliseconds limit) const {
  std::unique_lock lock(state_->mutex);
  // The predicate sees through spurious wake-ups, and an event that is already set gives true at
  // once.
  return state_->changed.wait_for(lock, limit, [&] { return state_->set; });
}

namespace {

struct UiCall {
  Task task;
  bool awaited = false;
};

// One lock covers the queue and the workers' ends, so the UI thread can wait for either.
struct Threads {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<UiCall> calls;
  std::thread::id uiThread = std::this_thread::get_id();
  Task wake;
  UiWait wait;
  int holds = 0;
  int workers = 0;

  // Call with the lock held. `wake` runs under that lock too, so it must not itself call anything
  // here that takes it, such as `IsUiThread` or `ServeUiCalls`.
  void WakeIfNeeded() const {
    if (wake && holds == 0 && !calls.empty()) wake();
  }
};

// Never destroyed: a worker may still be finishing while the process exits.
Threads& threads = *new Threads;

void Queue(Task task, bool awaited) {
  const std::lock_guard lock(threads.mutex);
  threads.calls.emplace_back().awaited = awaited;
  threads.calls.back().task.swap(task);
  threads.changed.notify_all();
  threads.WakeIfNeeded();
}

// Runs one queued call outside the lock, where it is destroyed too.
void RunCall(std::unique_lock<std::mutex>& lock, std::deque<UiCall>::iterator call) {
  Task task;
  // Taken out and erased before the lock is released: other threads or a nested loop may then
  // change the deque, which would invalidate `call`.
  task.swap(call->task);
  threads.calls.erase(call);
  threads.WakeIfNeeded();  // for an event loop that the call may run
  lock.unlock();
  task();
  task.clear();
  lock.lock();
}

// True when `done` answers true, before `deadline` when there is one.
template <class Condition>
bool WaitServing(Condition done,
                 std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt) {
  // `IsUiThread` takes the same mutex, so it has to be asked before the lock is held.
  const bool serves = IsUiThread();
  std::unique_lock lock(threads.mutex);
  // `done` is asked under the lock, as are the changes it looks at, so no notification can slip
  // between the test and the wait.
  while (!done()) {
    if (deadline && std::chrono::steady_clock::now() >= *deadline) return false;
    const auto call = std::ranges::find_if(threads.calls, &UiCall::awaited);
    if (serves && call != threads.calls.end()) {
      RunCall(lock, call);
    } else if (deadline) {
      threads.changed.wait_until(lock, *deadline);
    } else {
      threads.changed.wait(lock);
    }
  }
  return true;
}

// Those that are queued now; UI thread, with the lock held.
void ServeAwaitedCalls(std::unique_lock<std::mutex>& lock) {
  for (auto left = threads.calls.size(); left > 0; --left) {
    const auto call = std::ranges::find_if(threads.calls, &UiCall::awaited);
    if (call == threads.calls.end()) return;
    RunCall(lock, call);
  }
}

}  // namespace

void AttachUiThread(Task wake, UiWait wait) {
  const std::lock_guard lock(threads.mutex);
  threads.uiThread = std::this_thread::get_id();
  threads.wake = std::move(wake);
  threads.wait = std::move(wait);
  threads.WakeIfNeeded();
}

bool IsUiThread() {
  const std::lock_guard lock(threads.mutex);
  return threads.uiThread == std::this_thread::get_id();
}

void PostToUiThread(Task call) { Queue(std::move(call), false); }

void CallOnUiThread(const Task& call) {
  if (IsUiThread()) return call();
  // Capturing `call` by reference holds because `finished.get()` blocks until the task has run.
  // The shared pointer lets the move-only packaged task go into a copyable `Task`.
  const auto task = std::make_shared<std::packaged_task<void()>>([&call] { call(); });
  std::future<void> finished = task->get_future();
  Queue([task] { (*task)(); }, true);
  finished.get();
}

void ServeUiCalls() {
  std::unique_lock lock(threads.mutex);
  // Only what is queued now, so that a busy worker cannot keep the event loop from its other work.
  for (auto left = threads.calls.size(); left > 0; --left) {
    // The lock was released during the previous call, so a hold may have appeared or a nested loop
    // may have emptied the queue since.
    if (threads.holds > 0 || threads.calls.empty()) return;
    RunCall(lock, threads.calls.begin());
  }
}

void RunAside(const Task& work) {
  bool ended = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    const std::lock_guard lock(threads.mutex);
    ended = true;
    threads.changed.notify_all();
  });

  UiWait wait;
  if (IsUiThread()) {
    const std::lock_guard lock(threads.mutex);
    wait = threads.wait;
  }
  if (wait) {
    // `ServeUiCalls` runs nothing while the hold lives, but `ServeAwaitedCalls` does not look at
    // holds, so a worker blocked in `CallOnUiThread` still gets its answer.
    const UiCallHold hold;
    wait([&] {
      std::unique_lock lock(threads.mutex);
      ServeAwaitedCalls(lock);
      return ended;
    });
  } else {
    WaitServing([&] { return ended; });
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

UiCallHold::UiCallHold() {
  const std::lock_guard lock(threads.mutex);
  ++threads.holds;
}

UiCallHold::~UiCallHold() {
  const std::lock_guard lock(threads.mutex);
  --threads.holds;
  threads.WakeIfNeeded();
}

bool CWorkerThread::Start(Task task) {
  const auto ended = std::make_shared<bool>(false);
  auto owned = std::make_unique<Task>();
  owned->swap(task);
  // Held until `workers` is raised: a task that ends at once has to wait for the lock before it
  // lowers the count.
  const std::lock_guard lock(threads.mutex);
  try {
    std::thread([owned = std::move(owned), ended]() mutable {
      (*owned)();
      // Destroyed before the end is announced, so that whoever waits finds the task's captures
      // gone.
      owned.reset();
      const std::lock_guard endLock(threads.mutex);
      *ended = true;
      --threads.workers;
      threads.changed.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  ++threads.workers;
  ended_ = ended;
  return true;
}

void CWorkerThread::Wait() const {
  WaitServing([ended = ended_] { return !ended || *ended; });
}

bool CWorkerThread::Wait(std::chrono::milliseconds limit) const {
  return WaitServing([ended = ended_] { return !ended || *ended; },
                     std::chrono::steady_clock::now() + limit);
}

void CWorkerThread::WaitForAll() {
  WaitServing([] { return threads.workers == 0; });
}
