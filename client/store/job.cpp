/*
 * Runs a task's work on its own thread and passes stages, progress and the result to the owner
 * under one mutex and condition variable. The state goes from new to working and ended; work that
 * calls `AwaitCommit` also passes through ready and committing, the latter set by the owner's
 * `GetProgress`.
 */
#include "client/store/job.h"

#include <algorithm>

#include "client/store/services.h"

namespace client {
namespace {

constexpr std::chrono::milliseconds kNewsWait(30);
constexpr int kWhole = 100;

}  // namespace

Job::~Job() {
  {
    // Without the lock, a waiter that has just tested `stopping_` could miss the notification and
    // sleep on, and the join would hang.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

HRESULT Job::Start(boost::function<void()> work) {
  const std::lock_guard lock(mutex_);
  if (state_ != State::kNew) return E_UNEXPECTED;
  return Answer([&] {
    thread_ = std::thread([this, work = std::move(work)] {
      const HRESULT result = Answer(work);
      CComPtr<IErrorInfo> reason;
      // Error information belongs to a thread, so it is fetched here and set again in `Result` on
      // the asking thread.
      GetErrorInfo(0, reason);
      const std::lock_guard ending(mutex_);
      result_ = result;
      reason_ = FAILED(result) ? reason : nullptr;
      state_ = State::kEnded;
      changed_.notify_all();
    });
    // The lock is still held, so even work that ends at once cannot set `kEnded` before this.
    state_ = State::kWorking;
  });
}

HRESULT Job::GetProgress(std::uint32_t& done, std::uint32_t& total, ImportStage& stage) {
  std::unique_lock lock(mutex_);
  if (state_ == State::kNew) return E_UNEXPECTED;
  changed_.wait_for(lock, kNewsWait,
                    [&] { return state_ != State::kWorking || !unreported_.empty(); });

  // Queued stages go first, even after the end, so a quick job skips none.
  if (!unreported_.empty()) {
    reported_ = unreported_.front();
    unreported_.pop_front();
  } else if (state_ != State::kWorking) {
    if (state_ == State::kReady) state_ = State::kCommitting;
    changed_.notify_all();
    changed_.wait(lock, [&] { return state_ == State::kEnded; });
    if (FAILED(result_)) return Result();
    reported_ = ImportStage::kComplete;
  }

  const std::int64_t advance =
      steps_ > 0 ? (toPercent_ - fromPercent_) * std::min<std::int64_t>(stepsDone_, steps_) / steps_
                 : 0;
  stage = reported_;
  total = kWhole;
  // 100 is kept for the completed work; until then 99 is the most.
  done =
      stage == ImportStage::kComplete ? kWhole : std::min(fromPercent_ + int(advance), kWhole - 1);
  return S_OK;
}

HRESULT Job::GetProgress(std::uint32_t& done, std::uint32_t& total) {
  ImportStage ignored;
  return GetProgress(done, total, ignored);
}

HRESULT Job::Outcome() {
  const std::lock_guard lock(mutex_);
  return state_ == State::kEnded ? Result() : E_UNEXPECTED;
}

HRESULT Job::Result() const {
  if (FAILED(result_)) SetErrorInfo(0, reason_.get());
  return result_;
}

void Job::BeginStage(ImportStage stage, int percent, std::int64_t steps) {
  const std::lock_guard lock(mutex_);
  if (stopping_) throw _com_error(E_ABORT);
  fromPercent_ = std::exchange(toPercent_, percent);
  steps_ = steps;
  stepsDone_ = 0;
  // A stage equal to the last one queued or reported is not queued again.
  if (stage != (unreported_.empty() ? reported_ : unreported_.back())) unreported_.push_back(stage);
  changed_.notify_all();
}

void Job::Step() {
  if (stopping_) throw _com_error(E_ABORT);
  ++stepsDone_;
}

void Job::Advance(std::int64_t steps) {
  if (stopping_) throw _com_error(E_ABORT);
  stepsDone_ += steps;
}

void Job::AwaitCommit() {
  std::unique_lock lock(mutex_);
  state_ = State::kReady;
  changed_.notify_all();
  changed_.wait(lock, [&] { return state_ == State::kCommitting || stopping_; });
  if (stopping_) throw _com_error(E_ABORT);
}

}  // namespace client
