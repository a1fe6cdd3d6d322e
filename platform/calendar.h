// Calendar time in the local zone.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

/// A moment in seconds since 1970-01-01 00:00 UTC, with its local date and time. A moment or a
/// date that the calendar cannot hold throws `CAtlException` with E_INVALIDARG.
class CTime {
 public:
  explicit CTime(std::int64_t seconds);
  CTime(int year, int month, int day, int hour, int minute, int second);
  static CTime GetCurrentTime();

  std::int64_t GetTime() const { return seconds_; }
  int GetYear() const { return year_; }
  int GetMonth() const { return month_; }
  int GetDay() const { return day_; }

  /// By the conversions of `strftime`, such as "%Y-%m-%d".
  CString Format(const wchar_t* format) const;

 private:
  std::int64_t seconds_;
  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
};
