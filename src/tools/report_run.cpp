#include "tools/report_run.h"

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

// Runs `call` on the UI thread, provided that the run is still alive there.
template <class Call>
void CallIfAlive(const boost::weak_ptr<ReportRun>& weak, Call call) {
  CallOnUiThread([&] {
    if (const auto run = weak.lock()) call(*run);
  });
}

}  // namespace

bool ReportRun::Start(const CString& uid, const DateRange& range) {
  const bool started = CWorkerThread().Start([weak = weak_from_this(), uid, range] {
    ProofResult answer;
    Guarded(windowLog, L"ReportMsgPage::WorkerProc", [&] {
      answer =
          ProofUser(uid, CTime(range.start).Format(L"%Y%m%d"), CTime(range.stop).Format(L"%Y%m%d"));
    });
    CallIfAlive(weak, [&](ReportRun& run) { run.OnAnswer(answer); });
  });
  if (started) StartProgressTimer(kBrisk.milliseconds);
  return started;
}

void ReportRun::OnAnswer(const ProofResult& answer) {
  if (answer.code == 0) return onEnd_(std::nullopt);
  reference_ = answer.firstText;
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
  if ((awaited && reference_) || progress_ >= kGivenUpAt) return onEnd_(reference_);
  const Pace pace = awaited ? kSlow : kBrisk;
  progress_ += pace.step;
  onProgress_(progress_);
  StartProgressTimer(pace.milliseconds);
}
