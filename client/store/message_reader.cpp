/*
 * Finds messages by time and arrival without walking the whole table. The timelines, sorted times
 * held for each uid and type, give counts and the seconds a page spans; SQL is then asked for
 * those seconds alone. Timelines and rows must come from the same transaction, or their counts may
 * disagree.
 */
#include "client/store/message_reader.h"

#include <algorithm>

#include "client/store/message_row.h"

namespace client {
namespace {

// Calls `visit` with the position of each message, in no particular order.
void VisitPositions(Connection& sql, const Timelines& timelines, TimeRange range, auto&& visit) {
  for (const Timeline* timeline : timelines) {
    if (!timeline->Touches(range)) continue;
    Query row = sql.Ask(
        "SELECT dtime, id FROM messages WHERE uid = ? AND msgtype = ? AND dtime BETWEEN ? AND ?",
        timeline->uid, timeline->type, range.start, range.stop);
    while (row.Next()) visit(Position{row.Number(0), row.Number(1)});
  }
}

// The time of the message that has `index` others of the range before it.
std::int64_t TimeAt(const Timelines& timelines, TimeRange range, std::int64_t index) {
  // `index` must be below the number of messages in the range. For times 10, 20, 20, 30 and index
  // 2, the range 10 to 30 shrinks to 10 to 20, then 16 to 20 with index 1, and ends at 20.
  std::vector<std::span<const std::int64_t>> rests;
  for (const Timeline* timeline : timelines) rests.push_back(timeline->In(range));

  // Halves the range, and drops from the timelines what falls out of it.
  while (range.start < range.stop) {
    // Rounds down, so the earlier half always excludes `stop` and the loop ends.
    const std::int64_t middle = range.start + (range.stop - range.start) / 2;
    const auto upToMiddle = [&](auto times) {
      return std::ranges::upper_bound(times, middle) - times.begin();
    };
    std::int64_t count = 0;
    for (const auto times : rests) count += upToMiddle(times);

    const bool earlier = index < count;
    for (auto& times : rests) {
      times = earlier ? times.first(upToMiddle(times)) : times.subspan(upToMiddle(times));
    }
    std::erase_if(rests, [](auto times) { return times.empty(); });
    range = earlier ? TimeRange{range.start, middle} : TimeRange{middle + 1, range.stop};
    // The dropped times no longer count as coming before.
    if (!earlier) index -= count;
  }
  return range.start;
}

}  // namespace

std::vector<Position> FindPositions(Connection& sql, const Timelines& timelines, TimeRange range) {
  std::vector<Position> positions;
  VisitPositions(sql, timelines, range, [&](Position position) { positions.push_back(position); });
  std::ranges::sort(positions);
  return positions;
}

std::vector<std::int64_t> FindIds(Transaction& transaction, const Selection& selection) {
  std::vector<std::int64_t> ids;
  VisitPositions(transaction.Sql(), transaction.GetCatalogue()->Select(selection), selection.range,
                 [&](Position position) { ids.push_back(position.id); });
  // The rows come timeline by timeline, so arrival order has to be restored.
  std::ranges::sort(ids);
  return ids;
}

std::optional<std::int64_t> FindId(Connection& sql, const CString& uuid) {
  Query row = sql.Ask("SELECT id FROM messages WHERE uuid = ?", uuid);
  return row.Next() ? std::optional(row.Number(0)) : std::nullopt;
}

CIMTextMessageVector ReadMessages(Transaction& transaction, const Selection& selection,
                                  std::int64_t skip, std::int64_t count) {
  const Timelines timelines = transaction.GetCatalogue()->Select(selection);
  // With 250 selected, a skip of 240 and a count of 20 leave 10; a skip at or past the end leaves
  // nothing.
  count = std::min(count, CountMessages(timelines, selection.range) - skip);
  if (count <= 0) return {};

  const TimeRange seconds{TimeAt(timelines, selection.range, skip),
                          TimeAt(timelines, selection.range, skip + count - 1)};
  const std::vector<Position> positions = FindPositions(transaction.Sql(), timelines, seconds);
  // The first second may begin on an earlier page.
  const std::int64_t first =
      skip - CountMessages(timelines, {selection.range.start, seconds.start - 1});
  // The table holds fewer rows than the timelines promise; without this check `subspan` would
  // reach past the end.
  if (first + count > std::ssize(positions)) throw StoreError("its file is damaged");

  CIMTextMessageVector messages;
  for (const Position& position : std::span(positions).subspan(first, count)) {
    messages.push_back(MessageRow::Load(transaction.Sql(), position.id).ToMessage());
  }
  return messages;
}

// Uses the order of `ReadMessages`, so the result can serve as its `skip`.
std::optional<std::int64_t> CountBefore(Transaction& transaction, const Selection& selection,
                                        const CString& uuid) {
  Connection& sql = transaction.Sql();
  const std::optional<std::int64_t> id = FindId(sql, uuid);
  if (!id) return std::nullopt;
  const std::int64_t time = MessageRow::Load(sql, *id).dtime;
  if (!selection.range.Holds(time)) return std::nullopt;

  const Timelines timelines = transaction.GetCatalogue()->Select(selection);
  const std::vector<Position> sameSecond = FindPositions(sql, timelines, {time, time});
  const auto found = std::ranges::find(sameSecond, *id, &Position::id);
  // The message is stored and in the time range, but its uid or type is not selected.
  if (found == sameSecond.end()) return std::nullopt;
  return CountMessages(timelines, {selection.range.start, time - 1}) + (found - sameSecond.begin());
}

}  // namespace client
