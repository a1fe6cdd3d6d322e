/*
 * Decides whether a range of days may be reported and builds the record of an accepted report.
 */
#include "tools/report_rules.h"

#include "foundation/texts.h"
#include "rendering/html_text.h"

namespace {
constexpr std::int64_t kReportableSpan = 75 * kSecondsPerDay;
}

ReportDates CheckReportDates(const DateRange& range, std::int64_t now) {
  // The stop may lie up to a day ahead of `now`, but the start may not lie ahead at all.
  if (range.start > range.stop || range.start > now || range.stop > now + kSecondsPerDay) {
    return ReportDates::kImpossible;
  }
  // Days 80 to 70 back span only 10, yet are too old by their start; exactly 75 passes.
  if (range.stop - range.start > kReportableSpan || now - range.start > kReportableSpan) {
    return ReportDates::kTooOld;
  }
  return ReportDates::kValid;
}

CString FormatReportRecord(const CString& reference, const CString& contactName,
                           const DateRange& range) {
  const CString days = Format(GetResourceString(L"HistoryMananger.ID_REPORTMSG_RECORD_TIMESPAN"),
                              FormatDay(range.start), FormatDay(range.stop));
  return Format(GetResourceString(L"HistoryMananger.ID_REPORTMSG_RECORD_CONTENT"),
                EscapeMarkup(reference), EscapeMarkup(contactName), days,
                GetResourceString(L"HistoryMananger.ID_REPORTMSG_RECORD_OPERATION"));
}
