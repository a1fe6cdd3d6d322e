/*
 * Keeps the sorted times of each uid and message type in one compact blob, and answers range
 * questions from them in memory by binary search. `Update` decodes the stored blob, applies the
 * added and removed times and writes it back, or deletes the row once no time is left. The
 * searches and the encoding both rely on ascending order, which `Update` establishes by sorting
 * its input.
 */
#include "client/store/timeline.h"

#include <algorithm>

#include "client/store/profile.h"

namespace client {
namespace {

using Times = std::vector<std::int64_t>;

// Each time is stored as its distance from the one before, seven bits a byte, lowest first.
constexpr int kBitsPerByte = 7;
constexpr std::uint8_t kMoreFollows = 0x80;
constexpr int kMostBits = 42;

// Needs ascending times from 0 up, since a negative step would skip the loop and be cut to one
// byte. The times 1000 and 1300 give the steps 1000 and 300, stored as E8 07 and AC 02. An equal
// time is a step of 0, one zero byte.
std::vector<std::uint8_t> Encode(const Times& times) {
  std::vector<std::uint8_t> bytes;
  std::int64_t previous = 0;
  for (const std::int64_t time : times) {
    std::int64_t step = time - std::exchange(previous, time);
    for (; step >= kMoreFollows; step >>= kBitsPerByte) bytes.push_back(step | kMoreFollows);
    bytes.push_back(step);
  }
  return bytes;
}

Times Decode(std::string_view bytes) {
  Times times;
  // The last byte of each step is the one without the high bit, so counting those gives the number
  // of times.
  times.reserve(std::ranges::count_if(bytes, [](char byte) { return !(byte & kMoreFollows); }));
  std::int64_t time = 0;
  int shift = 0;
  for (const std::uint8_t byte : bytes) {
    time += std::int64_t(byte & ~kMoreFollows) << shift;
    if (byte & kMoreFollows) {
      shift += kBitsPerByte;
    } else {
      times.push_back(time);
      shift = 0;
    }
    // Checked after each byte, so that neither the shift nor the sum can overflow. A step has at
    // most six bytes, whose 42 bits are more than `kLastTime` needs.
    if (shift >= kMostBits || time > kLastTime) throw StoreError("its file is damaged");
  }
  return times;
}

Times StoredTimes(Connection& sql, const std::string& uid, const std::string& type) {
  Query row = sql.Ask("SELECT times FROM timelines WHERE uid = ? AND msgtype = ?", uid, type);
  return row.Next() ? Decode(row.Bytes(0)) : Times();
}

}  // namespace

TimeRange TimeRange::Of(std::int64_t start, std::int64_t stop) {
  // Only both zeros mean everything: 5 to 0 stays as it is and holds no time.
  if (start == 0 && stop == 0) return {};
  return {std::max<std::int64_t>(start, 0), std::min(stop, kLastTime)};
}

std::vector<Timeline> Timeline::LoadAll(Connection& sql) {
  std::vector<Timeline> timelines;
  Query row = sql.Ask("SELECT uid, msgtype, times, nick, nick_time FROM timelines");
  while (row.Next()) {
    timelines.push_back({std::string(row.Bytes(0)), std::string(row.Bytes(1)), Decode(row.Bytes(2)),
                         row.Text(3), row.Number(4)});
  }
  return timelines;
}

void Timeline::Update(Connection& sql, const std::string& uid, const std::string& type, Times added,
                      Times removed) {
  std::ranges::sort(added);
  std::ranges::sort(removed);
  Times merged, times;
  std::ranges::merge(StoredTimes(sql, uid, type), added, std::back_inserter(merged));
  // Takes away one occurrence for each removed time, so 5, 5, 7 without 5 leaves 5, 7 for the
  // other message of that second.
  std::ranges::set_difference(merged, removed, std::back_inserter(times));
  if (times.empty()) {
    sql.Run("DELETE FROM timelines WHERE uid = ? AND msgtype = ?", uid, type);
    return;
  }

  // Read from the messages themselves, so they must already be changed when `Update` is called.
  // Among equal times the highest id wins.
  Query last = sql.Ask(
      "SELECT nick, dtime FROM messages WHERE uid = ? AND msgtype = ? AND bsend AND nick <> '' "
      "ORDER BY dtime DESC, id DESC LIMIT 1",
      uid, type);
  const bool named = last.Next();
  sql.Run("REPLACE INTO timelines(uid, msgtype, nick, nick_time, times) VALUES(?, ?, ?, ?, ?)", uid,
          type, named ? last.Text(0) : CString(), named ? last.Number(1) : 0, Encode(times));
}

std::span<const std::int64_t> Timeline::In(TimeRange range) const {
  const auto first = std::ranges::lower_bound(times, range.start);
  // Searching from `first` on gives an empty span, not a reversed one, when the range starts after
  // it stops.
  return {first, std::upper_bound(first, times.end(), range.stop)};
}

bool Timeline::Touches(TimeRange range) const {
  if (times.empty() || times.back() < range.start || times.front() > range.stop) return false;
  // The last time is not before the start here. If it is not after the stop either, it lies in the
  // range itself; otherwise the search surely finds an element to compare. With times 10 and 90,
  // the range 20 to 50 finds 90 and gives false.
  return times.back() <= range.stop || *std::ranges::lower_bound(times, range.start) <= range.stop;
}

std::int64_t CountMessages(const Timelines& timelines, TimeRange range) {
  std::int64_t count = 0;
  for (const Timeline* timeline : timelines) count += std::ssize(timeline->In(range));
  return count;
}

}  // namespace client
