// The thread behind a task, and what passes between it and the task's owner.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <boost/function.hpp>

#include "client/api/message_store.h"
#include "platform/error_info.h"

namespace client {

/// Work that ends by throwing when it fails or is stopped, and whose destructors then undo it.
class Job {
 public:
  /// Stops the work and waits for that.
  ~Job();

  /// E_UNEXPECTED when it was started before.
  HRESULT Start(boost::function<void()> work);
  /// Waits briefly for news, or for as long as a commit takes. Every stage is reported, in turn.
  HRESULT GetProgress(std::uint32_t& done, std::uint32_t& total, ImportStage& stage);
  HRESULT GetProgress(std::uint32_t& done, std::uint32_t& total);
  /// S_OK once the work has succeeded, its failure, or E_UNEXPECTED before its end. A failure
  /// of the work, in these and in `GetProgress`, leaves its reason as the thread's error
  /// information.
  HRESULT Outcome();

  // The rest is for the work. Each of the three functions that return nothing throws when the work
  // is to stop.

  /// The next `steps` steps take the progress on to `percent`.
  void BeginStage(ImportStage stage, int percent, std::int64_t steps);
  void Step();
  /// `steps` more, from any of the work's threads.
  void Advance(std::int64_t steps);
  /// Comes before the change that cannot be undone, and waits until the owner asks for the
  /// progress. An owner who gives up without having seen the end can so rely on nothing changing.
  void AwaitCommit();
  bool IsStopping() const { return stopping_; }

 private:
  enum class State { kNew, kWorking, kReady, kCommitting, kEnded };

  /// The result of the ended work.
  HRESULT Result() const;

  std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::kNew;
  HRESULT result_ = S_OK;
  CComPtr<IErrorInfo> reason_;
  std::deque<ImportStage> unreported_;
  ImportStage reported_ = ImportStage::kMessages;
  int fromPercent_ = 0;
  int toPercent_ = 0;
  std::int64_t steps_ = 0;
  std::atomic<std::int64_t> stepsDone_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

/// What the search, export and restore tasks share. A subclass keeps what its work uses in `Work`,
/// whose `Run(Job&)` does it.
template <class Interface, class Work>
class StoreTask : public ComObject<Interface> {
 public:
  HRESULT Run() override {
    if (!work_) return E_UNEXPECTED;
    return job_.Start([work = work_, &job = job_] { work->Run(job); });
  }
  HRESULT GetProgress(std::uint32_t& done, std::uint32_t& total) override {
    return job_.GetProgress(done, total);
  }

 protected:
  /// A task is set up once.
  HRESULT SetWork(Work work) {
    if (work_) return E_UNEXPECTED;
    work_ = std::make_shared<Work>(std::move(work));
    return S_OK;
  }
  /// Hands over the `messages` of the finished work.
  HRESULT TakeResult(CIMTextMessageVector& messages) {
    const HRESULT result = job_.Outcome();
    if (SUCCEEDED(result)) messages = std::exchange(work_->messages, {});
    return result;
  }

 private:
  std::shared_ptr<Work> work_;
  Job job_;
};

}  // namespace client
