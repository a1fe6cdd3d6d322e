// The times of a partner's messages of one type. They are stored beside the messages, so that
// counting and paging need not read those.
#pragma once

#include <span>

#include "client/store/sql.h"

namespace client {

/// The last second of the year 9999. No stored time lies after it, or before 0.
inline constexpr std::int64_t kLastTime = 253'402'300'799;

/// Includes both ends.
struct TimeRange {
  /// From the bounds of a request, in which 0 to 0 is the whole history.
  static TimeRange Of(std::int64_t start, std::int64_t stop);
  bool Holds(std::int64_t time) const { return start <= time && time <= stop; }

  std::int64_t start = 0;
  std::int64_t stop = kLastTime;
};

struct Timeline {
  /// Every stored timeline.
  static std::vector<Timeline> LoadAll(Connection& sql);
  /// Brings the stored timeline in line with messages that were just added and removed.
  static void Update(Connection& sql, const std::string& uid, const std::string& type,
                     std::vector<std::int64_t> added, std::vector<std::int64_t> removed);

  std::span<const std::int64_t> In(TimeRange range) const;
  /// Whether `In` would give anything; mostly without a search.
  bool Touches(TimeRange range) const;

  /// Both exactly as the messages have them.
  std::string uid;
  std::string type;
  /// Ascending, one for each message.
  std::vector<std::int64_t> times;
  /// The last name under which the partner wrote, if any, and when that was.
  CString nick;
  std::int64_t nickTime = 0;
};

using Timelines = std::vector<const Timeline*>;

std::int64_t CountMessages(const Timelines& timelines, TimeRange range);

}  // namespace client
