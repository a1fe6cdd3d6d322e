#include "client/store/message_row.h"

#include "client/store/profile.h"

namespace client {

MessageRow MessageRow::From(const CIMTextMessage& message) {
  return {message.uuid.Utf8(),
          message.msgtype.Utf8(),
          message.uid.Utf8(),
          message.nick.Utf8(),
          message.fromuid.Utf8(),
          message.dtime,
          message.content.Utf8(),
          message.contentex.Utf8(),
          message.contenttype,
          message.bsend,
          message.flag};
}

MessageRow MessageRow::Read(const Query& row) {
  constexpr int kTimeColumn = 5;
  if (!row.IsNumber(kTimeColumn)) throw StoreError("a message has no time");
  const auto text = [&](int column) { return std::string(row.Bytes(column)); };
  return {text(0),
          text(1),
          text(2),
          text(3),
          text(4),
          row.Number(kTimeColumn),
          text(6),
          text(7),
          std::uint8_t(row.Number(8)),
          row.Number(9) != 0,
          std::int32_t(row.Number(10))};
}

MessageRow MessageRow::Load(Connection& sql, std::int64_t id) {
  Query row = sql.Ask("SELECT " MESSAGE_COLUMNS " FROM messages WHERE id = ?", id);
  if (!row.Next()) throw StoreError("its file is damaged");
  return Read(row);
}

CIMTextMessage MessageRow::ToMessage() const {
  constexpr auto text = CString::FromUtf8;
  return {text(uuid),    text(msgtype),   text(uid),   text(nick), text(fromuid), dtime,
          text(content), text(contentex), contenttype, bsend,      flag};
}

bool MessageRow::InsertInto(Connection& sql) const {
  return sql.Run("INSERT OR IGNORE INTO messages(" MESSAGE_COLUMNS
                 ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 uuid, msgtype, uid, nick, fromuid, dtime, content, contentex, contenttype, bsend,
                 flag) != 0;
}

}  // namespace client
