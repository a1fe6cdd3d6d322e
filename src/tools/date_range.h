// A range of time, and the pair of date pickers in which the user chooses one.
#pragma once

#include <cstdint>

#include "client/api/ui_component.h"

inline constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
/// How far back the dialogs propose to look.
inline constexpr std::int64_t kProposedSpan = 30 * kSecondsPerDay;

/// Seconds since 1970, including both ends.
struct DateRange {
  std::int64_t start = 0;
  std::int64_t stop = 0;

  bool operator==(const DateRange&) const = default;
};

/// The local date of a moment, such as "2020-03-22".
CString FormatDay(std::int64_t moment);

/// UI thread. Failures throw.
class DatePickers {
 public:
  /// Finds the pickers, and limits them to the days that every time zone can express.
  void Attach(const UIComponentPtr& root, const CString& startId, const CString& stopId);

  /// Each shows the local date of a moment.
  void SetStart(std::int64_t moment) const;
  void SetStop(std::int64_t moment) const;

  /// From 00:00:00 of the first day to 23:59:59 of the last, in local time.
  DateRange GetRange() const;

 private:
  UIComponentPtr start_;
  UIComponentPtr stop_;
};
