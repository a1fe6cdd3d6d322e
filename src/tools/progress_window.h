// One long task on a worker thread, under a modal window with a bar, a label and Cancel.
#pragma once

#include <cstdint>

#include <boost/function.hpp>

#include "client/api/ui_component.h"
#include "platform/threads.h"

inline constexpr unsigned kComplete = 100;

/// `done` of `total` as a percentage, rounded down and at most 100; 100 when `total` is 0.
unsigned Percentage(std::uint32_t done, std::uint32_t total);

/// Moves the bar. Repeating a percentage costs nothing, so a task may report at every poll.
using ProgressCallback = boost::function<void(unsigned percentage)>;
/// Sets the window's title and its label; an empty text leaves its place as it is.
using TextCallback = boost::function<void(const CString& caption, const CString& label)>;

/// Runs on the worker thread and answers whether it did its work; one that throws has failed. It
/// looks at `cancel` between its steps and stops early when that is set.
using ProgressTask = boost::function<bool(const CEvent& cancel, const ProgressCallback& setProgress,
                                          const TextCallback& setText)>;

enum class ProgressResult {
  kDone = 0,
  /// The window, its bar or its label is missing, and the task never ran.
  kNoWindow = 1,
  kNoThread = 3,
  kFailed = 4,
  /// Whatever the task answered.
  kCancelled = 5,
};

/// What the window does when its task has ended. A cancelled one always closes.
enum class ProgressEnd { kClose, kStayOpen };

/// Returns only when the task has ended, so the task may borrow from the caller's frame. Closing
/// the window before that cancels the task. UI thread.
ProgressResult RunProgressDialog(const UIComponentPtr& parent, ProgressEnd end, ProgressTask task);
