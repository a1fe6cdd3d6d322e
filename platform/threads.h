// Worker threads, and the road from them to the UI thread.
#pragma once

#include <chrono>
#include <memory>

#include <boost/function.hpp>

using Task = boost::function<void()>;

/// A manual-reset event; unsignalled at first. Copies share one state. Any thread.
class CEvent {
 public:
  CEvent();
  void Set() const;
  bool IsSet() const;
  /// True as soon as the event is set; false when `limit` has passed without that.
  bool Wait(std::chrono::milliseconds limit) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

/// How the UI thread waits for work that runs aside: it serves its event loop, keeping input from
/// the windows and holding the queued calls back, until `done` answers true, which it asks again
/// at short intervals.
using UiWait = boost::function<void(const boost::function<bool()>& done)>;

/// Makes the calling thread the UI thread. `wake` is called, on any thread, whenever a call is
/// queued; it must arrange for `ServeUiCalls` to run soon on the UI thread. Until this is called
/// the UI thread is the one that loaded the platform, and nothing wakes it. Without a `wait`,
/// `RunAside` blocks the UI thread.
void AttachUiThread(Task wake, UiWait wait = {});
bool IsUiThread();

/// Queues `call` for the UI thread, also when called there. Calls run in the order of queueing.
void PostToUiThread(Task call);

/// Runs `call` on the UI thread and waits for it; what it throws is thrown here.
void CallOnUiThread(const Task& call);

/// Runs the queued calls, unless a `UiCallHold` is alive. A call may run a nested event loop, which
/// goes on serving the queue. UI thread.
void ServeUiCalls();

/// Runs `work` on a thread of its own and returns once it has ended; what it throws is thrown here.
/// Meanwhile the UI thread goes on serving the calls that workers wait for, and its event loop as
/// `AttachUiThread` says: the windows keep painting, while the other queued calls stay held back
/// until the work has ended and input does not reach the windows, so that nothing re-enters the
/// operation at hand.
void RunAside(const Task& work);

/// While one lives, queued calls stay queued: for an event loop that runs in the middle of an
/// operation which must not be re-entered. UI thread.
class UiCallHold {
 public:
  UiCallHold();
  ~UiCallHold();
  UiCallHold(const UiCallHold&) = delete;
  UiCallHold& operator=(const UiCallHold&) = delete;
};

/// A thread that runs one task. It is never killed: one that outlives its `CWorkerThread` finishes
/// in the background, so the task must own what it uses.
class CWorkerThread {
 public:
  /// False when no thread could be started.
  bool Start(Task task);

  /// Until the task, if one was started, has ended and is destroyed. On the UI thread the wait goes
  /// on serving `CallOnUiThread`, so a worker that needs that thread cannot deadlock it.
  void Wait() const;
  /// The same for at most `limit`; true when the task has ended, or none was started.
  bool Wait(std::chrono::milliseconds limit) const;

  /// Waits for every worker of the process in the same way; for use before a library is unloaded.
  static void WaitForAll();

 private:
  std::shared_ptr<bool> ended_;
};
