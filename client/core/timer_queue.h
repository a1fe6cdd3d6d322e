#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/threads.h"

namespace client {

/// Runs callbacks at their time, one after another, on a thread of its own. A callback that has run
/// is destroyed on the UI thread, since it may hold the last reference to a window. Any thread.
class TimerQueue {
 public:
  using Duration = std::chrono::milliseconds;

  TimerQueue();
  ~TimerQueue();

  /// Returns the number that `Cancel` takes.
  int Add(Task callback, Duration delay, bool repeats);
  /// A run that has begun goes on to its end.
  void Cancel(int id);

  /// From now on only `Advance` moves the clock.
  void Freeze();
  /// Moves the clock forward, and returns when every callback that became due has run.
  void Advance(Duration time);
  /// Waits for a running callback and drops the others; nothing runs afterwards.
  void Stop();

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  struct Timer {
    int id;
    TimePoint due;
    Duration interval;
    bool repeats;
    std::shared_ptr<Task> callback;
  };

  TimePoint Now() const { return frozenAt_.value_or(std::chrono::steady_clock::now()) + skipped_; }
  std::list<Timer>::iterator Earliest();
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::list<Timer> timers_;
  std::optional<TimePoint> frozenAt_;
  TimePoint::duration skipped_{};
  int lastId_ = 0;
  bool running_ = false;
  bool stopped_ = false;
  std::thread thread_;
};

}  // namespace client
