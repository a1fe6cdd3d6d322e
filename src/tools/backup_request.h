#pragma once

#include <atomic>

#include "tools/backup_scope.h"

/// Sent when the store has done its part of a backup. For a web archive its parameter object holds
/// the messages, as the list "item".
inline constexpr wchar_t kTopicBackupFinish[] = L"im.ui.annalex.backup_finish";

/// One backup, from the user's choices to its outcome. The worker thread and the UI thread take
/// turns with it: the worker waits while the topic is handled.
struct BackupRequest {
  BackupScope scope;
  CString codes;
  DateRange range;
  CString path;

  /// Set by the worker for the handler that builds a web archive, which tells it the percentage
  /// that is built; false cancels. It borrows from the worker's frame.
  boost::function<bool(unsigned built)> onPageProgress;
  /// The messages that the worker has sent while it waits for the handler, and null before and
  /// after: the handler builds a page only from them, so that another sender of the topic never
  /// reaches a callback whose worker has gone on.
  std::atomic<IXParam*> awaited = nullptr;
  /// What came of the web archive: S_OK once it is written, S_FALSE when it was cancelled.
  HRESULT pageResult = E_UNEXPECTED;
};
