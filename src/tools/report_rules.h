// What may be reported, and how a report is recorded.
#pragma once

#include "tools/date_range.h"

enum class ReportDates {
  kValid,
  /// The days are in the wrong order, or in the future.
  kImpossible,
  /// They span more than 75 days, or begin longer ago than that.
  kTooOld,
};

ReportDates CheckReportDates(const DateRange& range, std::int64_t now);

/// The body of a report's record. It is HTML, in which `reference` and `contactName` are plain
/// text.
CString FormatReportRecord(const CString& reference, const CString& contactName,
                           const DateRange& range);
