#include "tools/task_polling.h"

#include "foundation/errors.h"

bool RunStoreTask(IStoreTask& task, const CEvent& cancel, const ProgressCallback& setProgress) {
  ThrowIfFailed(task.Run());
  // The task waits briefly for news, so this loop needs no pause of its own.
  while (!cancel.IsSet()) {
    std::uint32_t done = 0;
    std::uint32_t total = 0;
    ThrowIfFailed(task.GetProgress(done, total));
    const unsigned percentage = Percentage(done, total);
    setProgress(percentage);
    if (percentage == kComplete) return true;
  }
  return false;
}
