// Finding and reading the messages of a selection. The timelines say between which seconds a page
// lies, so its cost does not grow with the history.
#pragma once

#include "client/store/database.h"

namespace client {

/// A message's place in the order of time and arrival.
struct Position {
  std::int64_t time = 0;
  std::int64_t id = 0;

  auto operator<=>(const Position&) const = default;
};

/// In order.
std::vector<Position> FindPositions(Connection& sql, const Timelines& timelines, TimeRange range);
/// The row ids of the selected messages, by arrival.
std::vector<std::int64_t> FindIds(Transaction& transaction, const Selection& selection);
/// The row id of a message, if it is stored.
std::optional<std::int64_t> FindId(Connection& sql, const CString& uuid);

/// At most `count` messages, after the first `skip` of the selection.
CIMTextMessageVector ReadMessages(Transaction& transaction, const Selection& selection,
                                  std::int64_t skip, std::int64_t count);

/// How many selected messages come before this one; nothing when it is not selected.
std::optional<std::int64_t> CountBefore(Transaction& transaction, const Selection& selection,
                                        const CString& uuid);

}  // namespace client
