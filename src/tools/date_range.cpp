/*
 * Converts between moments and the days shown in two date pickers, going through CTime and so
 * through local time. Attach must come first, because the setters and GetRange use the two pickers
 * that it stores. The pickers deal in whole days; the time of day is added on reading.
 */
#include "tools/date_range.h"

#include "foundation/errors.h"
#include "foundation/ui_helpers.h"
#include "platform/calendar.h"

namespace {

UIComponentPtr AttachPicker(const UIComponentPtr& root, const CString& id) {
  UIComponentPtr picker = RequireChild(root, id);
  // The first day is 2 January 1970, since midnight of the 1st lies before the epoch east of
  // Greenwich: at UTC+8 it is -28800, while the 2nd starts at 57600.
  SendCommand(picker, UICommand::kDateSetRange,
              {{L"Flag", 3},
               {L"MinYear", 1970},
               {L"MinMonth", 1},
               {L"MinDayOfWeek", 0},
               {L"MinDay", 2},
               {L"MinHour", 0},
               {L"MinMinute", 0},
               {L"MinSecond", 0},
               {L"MinMilliseconds", 0},
               {L"MaxYear", 2990},
               {L"MaxMonth", 12},
               {L"MaxDayOfWeek", 0},
               {L"MaxDay", 30},
               {L"MaxHour", 23},
               {L"MaxMinute", 59},
               {L"MaxSecond", 59},
               {L"MaxMilliseconds", 999}});
  return picker;
}

// Drops the time of day: a start set to 15:30 is read back by GetRange as 00:00:00 of that day.
void SetDay(const UIComponentPtr& picker, std::int64_t moment) {
  const CTime time(moment);
  CheckResult(SendCommand(
      picker, UICommand::kDateSet,
      {{L"Year", time.GetYear()}, {L"Month", time.GetMonth()}, {L"Day", time.GetDay()}}));
}

std::int64_t ReadDayAt(const UIComponentPtr& picker, int hour, int minute, int second) {
  const XParamPtr day = AskComponent(picker, UICommand::kDateGet);
  return CTime(day.GetInt(L"Year"), day.GetInt(L"Month"), day.GetInt(L"Day"), hour, minute, second)
      .GetTime();
}

}  // namespace

CString FormatDay(std::int64_t moment) { return CTime(moment).Format(L"%Y-%m-%d"); }

void DatePickers::Attach(const UIComponentPtr& root, const CString& startId,
                         const CString& stopId) {
  start_ = AttachPicker(root, startId);
  stop_ = AttachPicker(root, stopId);
}

void DatePickers::SetStart(std::int64_t moment) const { SetDay(start_, moment); }

void DatePickers::SetStop(std::int64_t moment) const { SetDay(stop_, moment); }

DateRange DatePickers::GetRange() const {
  return {ReadDayAt(start_, 0, 0, 0), ReadDayAt(stop_, 23, 59, 59)};
}
