#include "client/store/message_writer.h"

#include <algorithm>

#include "client/store/text_index.h"

namespace client {

void MessageWriter::Add(const MessageRow& message) {
  if (!TimeRange().Holds(message.dtime)) throw StoreError("a message has an impossible time");
  Connection& sql = transaction_.Sql();
  if (!message.InsertInto(sql)) return;
  AddToIndex(sql, sql.Handle().getLastInsertRowid(), message.content);
  changes_[{message.uid, message.msgtype}].added.push_back(message.dtime);
}

void MessageWriter::Remove(std::vector<std::int64_t> ids) {
  if (ids.empty()) return;
  std::ranges::sort(ids);
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

  Connection& sql = transaction_.Sql();
  transaction_.RequestPurge(std::ssize(ids));
  transaction_.KeepChangedPages();
  // The statements take the ids as one list, and the index is brought up to date before any row
  // goes, so that neither has its pages pushed out of memory by the other's.
  std::string list = "[";
  for (const std::int64_t id : ids) list += std::to_string(id) + ',';
  list.back() = ']';
  BeginRemovals(sql);
  {
    // Only what the index and the timelines need: the rich body can be long.
    Query message = sql.Ask(
        "SELECT id, uid, msgtype, dtime, content FROM messages "
        "WHERE id IN (SELECT value FROM json_each(?)) ORDER BY id",
        list);
    std::size_t found = 0;
    for (; message.Next(); ++found) {
      RemoveFromIndex(sql, message.Number(0), message.Bytes(4));
      changes_[{std::string(message.Bytes(1)), std::string(message.Bytes(2))}].removed.push_back(
          message.Number(3));
    }
    if (found != ids.size()) throw StoreError("its file is damaged");
  }
  sql.Run("DELETE FROM messages WHERE id IN (SELECT value FROM json_each(?))", list);
  EndRemovals(sql);
}

void MessageWriter::Commit() {
  for (auto& [key, change] : std::exchange(changes_, {})) {
    Timeline::Update(transaction_.Sql(), key.first, key.second, std::move(change.added),
                     std::move(change.removed));
  }
  transaction_.Commit();
}

}  // namespace client
