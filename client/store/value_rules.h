// What each column of a profile may hold. The store takes from the client exactly what a restore
// takes from a file, so that whatever it holds, its backups restore.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "client/store/profile.h"
#include "client/store/sql.h"

namespace client {

/// NULL is an empty text or 0. A text is valid UTF-8, copied byte for byte, NUL characters too.
struct ValueRule {
  const char* name;
  bool isInteger;
  std::int64_t low;
  /// For a text, its most bytes.
  std::int64_t high;
};

/// The ids that the client itself makes: those of messages, of their kinds, of contacts, tribes
/// and multi-chats.
inline constexpr std::int64_t kIdBytes = 256;
/// Any other text, which others may choose: a body, a name, a nick, a signature.
inline constexpr std::int64_t kTextBytes = 16 << 20;

/// In the order of `MESSAGE_COLUMNS`. The time is checked by the message writer.
extern const ValueRule kMessageRules[11];

/// Each query asks for the columns that the contact list reads, in the order of its rules.
struct TableRules {
  const char* table;
  const char* query;
  std::span<const ValueRule> rules;
};
extern const TableRules kContactListRules[5];

/// Throws `StoreError`, naming the column, for a value of the row that would not be kept exactly.
/// `utf16` tells that the file holds its texts in UTF-16, which SQLite converts without checking.
void RequireExactValues(const Query& row, std::span<const ValueRule> rules, bool utf16);

/// Strict: no overlong form, no surrogate, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

/// The UTF-8 of a text that the client hands over; throws `StoreError`, naming the column, for one
/// that the store does not take. It is never shortened.
std::string TakenText(const ValueRule& rule, const CString& text);

/// Throws as `TakenText` does for any text of the entry.
void RequireTaken(const GroupEntry& group);
void RequireTaken(const ContactEntry& contact);
void RequireTaken(const TribeEntry& tribe);
void RequireTaken(const MultiChatEntry& chat);
void RequireTaken(const EmotionEntry& emotion);

}  // namespace client
