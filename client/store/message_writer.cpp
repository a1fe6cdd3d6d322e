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
  for (const std::int64_t id : ids) {
    const MessageRow message = MessageRow::Load(sql, id);
    RemoveFromIndex(sql, id, message.content);
    sql.Run("DELETE FROM messages WHERE id = ?", id);
    changes_[{message.uid, message.msgtype}].removed.push_back(message.dtime);
  }
}

void MessageWriter::Commit() {
  for (auto& [key, change] : std::exchange(changes_, {})) {
    Timeline::Update(transaction_.Sql(), key.first, key.second, std::move(change.added),
                     std::move(change.removed));
  }
  transaction_.Commit();
}

}  // namespace client
