/*
 * Converts between seconds since the epoch and date fields in the C library's local zone. Date
 * fields go through `ToSeconds` first, then the constructor that takes seconds reads year, month
 * and day back through `LocalTime`, so a finished object has a year from 1 to 9999.
 */
#include "platform/calendar.h"

#include <chrono>
#include <ctime>
#include <cwchar>

#include "platform/result.h"

namespace {

constexpr int kYearBase = 1900;

std::tm LocalTime(std::int64_t seconds) {
  const std::time_t time = seconds;
  std::tm local{};
  if (!localtime_r(&time, &local) || local.tm_year < 1 - kYearBase ||
      local.tm_year > 9999 - kYearBase) {
    throw CAtlException(E_INVALIDARG);
  }
  return local;
}

std::int64_t ToSeconds(int year, int month, int day, int hour, int minute, int second) {
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  // `mktime` would roll a wrong date over instead of refusing it: 31 April passes the plain ranges
  // and would become 1 May, so `ok()` has to reject it.
  if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) ||
      !(std::chrono::year(year) / month / day).ok() || !within(hour, 0, 23) ||
      !within(minute, 0, 59) || !within(second, 0, 59)) {
    throw CAtlException(E_INVALIDARG);
  }
  std::tm local{.tm_sec = second,
                .tm_min = minute,
                .tm_hour = hour,
                .tm_mday = day,
                .tm_mon = month - 1,
                .tm_year = year - kYearBase,
                .tm_isdst = -1};
  return std::mktime(&local);
}

}  // namespace

CTime::CTime(std::int64_t seconds) : seconds_(seconds) {
  const std::tm local = LocalTime(seconds);
  year_ = local.tm_year + kYearBase;
  month_ = local.tm_mon + 1;
  day_ = local.tm_mday;
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second)
    : CTime(ToSeconds(year, month, day, hour, minute, second)) {}

CTime CTime::GetCurrentTime() { return CTime(std::time(nullptr)); }

CString CTime::Format(const wchar_t* format) const {
  const std::tm local = LocalTime(seconds_);
  wchar_t text[128];
  // `wcsftime` returns 0 when the result does not fit, which gives an empty text.
  return CString(text, std::wcsftime(text, std::size(text), format, &local));
}
