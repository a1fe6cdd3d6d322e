#pragma once

#include <optional>

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>

#include "client/api/contacts.h"
#include "platform/threads.h"
#include "tools/date_range.h"

/// One check of a conversation: a worker that asks the client, and a timer that paces the bar and
/// gives up after about 25 seconds. Neither keeps the run alive: once it is dropped, the worker
/// finishes in the background and its answer reaches nobody. UI thread.
class ReportRun : public boost::enable_shared_from_this<ReportRun> {
 public:
  using ProgressHandler = boost::function<void(unsigned percentage)>;
  /// Given the reference of an accepted report, and nothing after a refusal or a time-out. It must
  /// drop the run.
  using EndHandler = boost::function<void(const std::optional<CString>& reference)>;

  /// `onRefused` is told of a refusal at once; the run then ends at the next tick of its timer,
  /// after one last step of the bar.
  ReportRun(ProgressHandler onProgress, EndHandler onEnd, boost::function<void()> onRefused)
      : onProgress_(std::move(onProgress)),
        onEnd_(std::move(onEnd)),
        onRefused_(std::move(onRefused)) {}

  /// False when no worker could be started.
  bool Start(const CString& uid, const DateRange& range);

  /// The run ends at the next tick of its timer, with `onDropped`. An answer that has come by
  /// then is still taken as it would have been: an accepted report, once the bar has reached the
  /// point from which one is awaited, or a refusal, which ends the run at once.
  void Cancel(boost::function<void()> onDropped) { onDropped_ = std::move(onDropped); }
  bool IsCancelled() const { return !onDropped_.empty(); }
  /// The check has answered with a refusal.
  bool IsRefused() const { return refused_; }

  /// Gives the worker, when one was started, up to 2000 ms to end; one that takes longer finishes
  /// in the background. Meanwhile the calls of the worker and the timer to the UI thread are
  /// served, so the run may end during the wait.
  void StopWorker() const;

 private:
  void OnAnswer(const ProofResult& answer);
  void StartProgressTimer(int milliseconds);
  void OnProgressTimer();

  ProgressHandler onProgress_;
  EndHandler onEnd_;
  boost::function<void()> onRefused_;
  boost::function<void()> onDropped_;
  CWorkerThread worker_;
  bool refused_ = false;
  unsigned progress_ = 0;
  std::optional<CString> reference_;
};
