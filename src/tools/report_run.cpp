#include "tools/report_run.h"

#include <utility>

#include "client/api/core.h"
#include "foundation/errors.h"
#include "platform/calendar.h"

namespace {

// The bar climbs briskly whatever the worker does, then slowly while the answer is awaited.
struct Pace {
  unsigned step;
  int milliseconds;
};
constexpr Pace kBrisk{10, 500};
constexpr Pace kSlow{4, 2500};
constexpr unsigned kAnswerAwaitedFrom = 60;
constexpr unsigned kGivenUpAt = 96;

constexpr std::chrono::milliseconds kWorkerGrace{2000};

// Runs `call` on the UI thread, provided that the run is still alive there. A failure ends it
// there, and not the worker's or the timer's thread.
template <class Call>
void CallIfAlive(const boost::weak_ptr<ReportRun>& weak, Call call) {
  CatchResult([&] {
    CallOnUiThread([&] {
      if (const auto run = weak.lock()) call(*run);
    });
  });
}

}  // namespace

bool ReportRun::Start(const CString& uid, const DateRange& range) {
  const bool started = worker_.Start([weak = weak_from_this(), uid, range] {
    ProofResult answer;
    CatchResult([&] {
      answer =
          ProofUser(uid, CTime(range.start).Format(L"%Y%m%d"), CTime(range.stop).Format(L"%Y%m%d"));
    });
    CallIfAlive(weak, [&](ReportRun& run) { run.OnAnswer(answer); });
  });
  if (started) StartProgressTimer(kBrisk.milliseconds);
  return started;
}

void ReportRun::OnAnswer(const ProofResult& answer) {
  if (answer.code != 0) {
    reference_ = answer.firstText;
  } else if (!std::exchange(refused_, true)) {
    onRefused_();
  }
}

void ReportRun::StartProgressTimer(int milliseconds) {
  queue_timer_task(
      [weak = weak_from_this()] {
        CallIfAlive(weak, [](ReportRun& run) { run.OnProgressTimer(); });
      },
      milliseconds);
}

void ReportRun::OnProgressTimer() {
  const bool awaited = progress_ >= kAnswerAwaitedFrom;
  // The answer is looked at before the cancellation.
  if (awaited && reference_) return onEnd_(reference_);
  if (progress_ >= kGivenUpAt) {
    onProgress_(0);
    StopWorker();
    return onEnd_(std::nullopt);
  }
  const Pace pace = awaited ? kSlow : kBrisk;
  progress_ += pace.step;
  onProgress_(progress_);
  // A refused or cancelled run takes this one last step.
  if (refused_) return onEnd_(std::nullopt);
  if (IsCancelled()) return onDropped_();
  StartProgressTimer(pace.milliseconds);
}

void ReportRun::StopWorker() const { worker_.Wait(kWorkerGrace); }
