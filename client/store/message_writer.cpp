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
  BeginRemovals(sql);
  for (const std::int64_t id : ids) {
    {
      // Only what the index and the timelines need: the rich body can be long.
      Query message =
          sql.Ask("SELECT uid, msgtype, dtime, content FROM messages WHERE id = ?", id);
      if (!message.Next()) throw StoreError("its file is damaged");
      RemoveFromIndex(sql, id, message.Bytes(3));
      changes_[{std::string(message.Bytes(0)), std::string(message.Bytes(1))}].removed.push_back(
          message.Number(2));
    }
    sql.Run("DELETE FROM messages WHERE id = ?", id);
  }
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
