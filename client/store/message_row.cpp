/*
 * Converts messages between the API's wide text, UTF-8 rows and packed copies in memory. All
 * conversions share one numbering of eleven columns, which has to match `MESSAGE_COLUMNS`, the
 * insert and the fields of both record types. `MessageRows` keeps many rows compactly in blocks:
 * `Add` packs one and returns its address, from which `Message` unpacks it later.
 */
#include "client/store/message_row.h"

#include <algorithm>
#include <cstring>

#include "client/store/profile.h"
#include "client/store/value_rules.h"

namespace client {

// The number given to `text` picks the column's rule, so it must be the column's own position; 5
// is the time and has none here.
MessageRow MessageRow::From(const CIMTextMessage& message) {
  const auto text = [](int column, const CString& value) {
    return TakenText(kMessageRules[column], value);
  };
  return {text(0, message.uuid),
          text(1, message.msgtype),
          text(2, message.uid),
          text(3, message.nick),
          text(4, message.fromuid),
          message.dtime,
          text(6, message.content),
          text(7, message.contentex),
          message.contenttype,
          message.bsend,
          message.flag};
}

namespace {

constexpr int kMessageColumnCount = 11;
constexpr int kTimeColumn = 5;

// Columns 5 and 8 to 10 are numbers, the other seven are texts. `Add` and `Message` both rely on
// this to agree on the layout.
constexpr bool IsNumberColumn(int column) { return column == kTimeColumn || column >= 8; }

// Both kinds of record have the fields in the order of the columns.
template <class Record>
Record ReadAs(auto&& text, auto&& number) {
  return {text(0),
          text(1),
          text(2),
          text(3),
          text(4),
          number(kTimeColumn),
          text(6),
          text(7),
          std::uint8_t(number(8)),
          number(9) != 0,
          std::int32_t(number(10))};
}

// Most stored texts are ASCII, which needs no decoding.
CString WidenStored(std::string_view utf8) {
  // An ASCII byte has the same value as its character, so the bytes can be widened one by one.
  const bool isAscii =
      std::ranges::all_of(utf8, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
  return isAscii ? CString(utf8.begin(), utf8.end()) : CString::FromUtf8(utf8);
}

}  // namespace

// SQLite reads a missing number as 0, which would pass for a real time, so the type is checked
// first.
std::int64_t MessageRow::ReadTime(const Query& row) {
  if (!row.IsNumber(kTimeColumn)) throw StoreError("a message has no time");
  return row.Number(kTimeColumn);
}

MessageRow MessageRow::Read(const Query& row) {
  // Called only for its check; the value is read again below.
  ReadTime(row);
  return ReadAs<MessageRow>([&](int column) { return std::string(row.Bytes(column)); },
                            [&](int column) { return row.Number(column); });
}

MessageRow MessageRow::Load(Connection& sql, std::int64_t id) {
  Query row = sql.Ask("SELECT " MESSAGE_COLUMNS " FROM messages WHERE id = ?", id);
  // The ids come from queries on the same table, so a missing row is taken for damage.
  if (!row.Next()) throw StoreError("its file is damaged");
  return Read(row);
}

CIMTextMessage MessageRow::ToMessage() const {
  constexpr auto text = CString::FromUtf8;
  return {text(uuid),    text(msgtype),   text(uid),   text(nick), text(fromuid), dtime,
          text(content), text(contentex), contenttype, bsend,      flag};
}

// False when a constraint made SQLite ignore the row, which is no error.
bool MessageRow::InsertInto(Connection& sql) const {
  return sql.Run("INSERT OR IGNORE INTO messages(" MESSAGE_COLUMNS
                 ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 uuid, msgtype, uid, nick, fromuid, dtime, content, contentex, contenttype, bsend,
                 flag) != 0;
}

// Packs the columns in order: a number as 8 bytes, a text as a 4-byte length and its bytes. An
// empty-texted row takes 4 * 8 + 7 * 4 = 60 bytes. The size is summed first so that a copy never
// spans two blocks.
const char* MessageRows::Add(const Query& row) {
  MessageRow::ReadTime(row);
  std::array<std::string_view, kMessageColumnCount> texts;
  std::size_t size = 0;
  for (int column = 0; column < kMessageColumnCount; ++column) {
    if (IsNumberColumn(column)) {
      size += sizeof(std::int64_t);
    } else {
      texts[column] = row.Bytes(column);
      size += sizeof(std::uint32_t) + texts[column].size();
    }
  }

  // The rest of the old block stays unused. A row larger than `kBlockSize` gets a block of its own
  // size.
  if (blocks_.empty() || std::size_t(end_ - next_) < size) {
    const std::size_t blockSize = std::max(kBlockSize, size);
    next_ = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(blockSize)).get();
    end_ = next_ + blockSize;
  }
  char* const copy = next_;
  // Copies bytewise because texts of any length leave the numbers unaligned.
  const auto write = [&](const void* bytes, std::size_t count) {
    next_ = static_cast<char*>(std::memcpy(next_, bytes, count)) + count;
  };
  for (int column = 0; column < kMessageColumnCount; ++column) {
    if (IsNumberColumn(column)) {
      const std::int64_t number = row.Number(column);
      write(&number, sizeof number);
    } else {
      // SQLite keeps a text below a gigabyte.
      const auto length = std::uint32_t(texts[column].size());
      write(&length, sizeof length);
      write(texts[column].data(), length);
    }
  }
  return copy;
}

// Moves the blocks, not their bytes, so addresses that `other` returned stay valid. This object
// goes on filling its own current block.
void MessageRows::Append(MessageRows&& other) {
  blocks_.insert(blocks_.end(), std::make_move_iterator(other.blocks_.begin()),
                 std::make_move_iterator(other.blocks_.end()));
  other.blocks_.clear();
  // Otherwise `other` would still point into a block it no longer owns.
  other.next_ = other.end_ = nullptr;
}

// Mirrors `Add` and must change with it. `copy` has to come from `Add`, and its block must still
// exist, as no bounds are checked.
CIMTextMessage MessageRows::Message(const char* copy) {
  std::array<std::string_view, kMessageColumnCount> texts;
  std::array<std::int64_t, kMessageColumnCount> numbers{};
  const auto read = [&](void* bytes, std::size_t count) {
    std::memcpy(bytes, copy, count);
    copy += count;
  };
  for (int column = 0; column < kMessageColumnCount; ++column) {
    if (IsNumberColumn(column)) {
      read(&numbers[column], sizeof numbers[column]);
    } else {
      std::uint32_t length = 0;
      read(&length, sizeof length);
      texts[column] = {copy, length};
      copy += length;
    }
  }
  return ReadAs<CIMTextMessage>([&](int column) { return WidenStored(texts[column]); },
                                [&](int column) { return numbers[column]; });
}

}  // namespace client
