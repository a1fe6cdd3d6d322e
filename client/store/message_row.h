// A message as a table holds it.
#pragma once

#include <memory>

#include "client/api/message_store.h"
#include "client/store/sql.h"

/// The columns of a `MessageRow`, in its order, as a literal that a statement can be joined from.
#define MESSAGE_COLUMNS \
  "uuid, msgtype, uid, nick, fromuid, dtime, content, contentex, contenttype, bsend, flag"

namespace client {

/// The texts are UTF-8, so that copying between files converts nothing.
struct MessageRow {
  /// Throws `StoreError` for a text that the store does not take, as a restore would not.
  static MessageRow From(const CIMTextMessage& message);
  /// From a query for `MESSAGE_COLUMNS`. Throws `StoreError` when the time is no number.
  static MessageRow Read(const Query& row);
  /// Only the time, which is checked as `Read` checks it.
  static std::int64_t ReadTime(const Query& row);
  /// The stored message of that row id; throws `StoreError` when there is none.
  static MessageRow Load(Connection& sql, std::int64_t id);

  CIMTextMessage ToMessage() const;
  /// False, and nothing is added, when the table's index knows the uuid already.
  bool InsertInto(Connection& sql) const;

  std::string uuid;
  std::string msgtype;
  std::string uid;
  std::string nick;
  std::string fromuid;
  std::int64_t dtime = 0;
  std::string content;
  std::string contentex;
  std::uint8_t contenttype = 0;
  bool bsend = false;
  std::int32_t flag = 0;
};

/// Copies of many rows of `MESSAGE_COLUMNS`, in less memory than their messages take and in few
/// allocations, until the messages are made.
class MessageRows {
 public:
  /// Copies the query's row, and answers where the copy is while this lasts. Throws `StoreError`
  /// when its time is no number.
  const char* Add(const Query& row);
  /// Keeps the copies of `other` too, where they are.
  void Append(MessageRows&& other);
  /// The message of a copy.
  static CIMTextMessage Message(const char* copy);

 private:
  static constexpr std::size_t kBlockSize = 4 << 20;

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace client
