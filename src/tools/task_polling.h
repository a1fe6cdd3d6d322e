// Following a task of the message store from a progress window's worker thread.
#pragma once

#include "client/api/message_store.h"
#include "tools/progress_window.h"

/// Runs `task` and reports its percentage until that is 100. False when `cancel` is set first; the
/// task's failure throws.
bool RunStoreTask(IStoreTask& task, const CEvent& cancel, const ProgressCallback& setProgress);
