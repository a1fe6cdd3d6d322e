/*
 * Holds the limits of each stored column and checks values against them in both directions:
 * `RequireExactValues` for rows that were read, `TakenText` and the `RequireTaken` overloads for
 * values given by the program. Rules are matched to columns by position, so the order in a rule
 * array, in its SELECT and in the indexes used by `RequireTaken` must change together. What breaks
 * a rule throws `StoreError` with the name of the column.
 */
#include "client/store/value_rules.h"

#include <cstring>
#include <limits>
#include <optional>

namespace client {
namespace {

constexpr ValueRule Text(const char* name, std::int64_t mostBytes) {
  // For a text only the upper bound counts, and it is in bytes of UTF-8, not in characters.
  return {name, false, 0, mostBytes};
}

template <class Number>
constexpr ValueRule Integer(const char* name) {
  // The bounds are those of the type, so `std::uint8_t` admits 0 to 255 although SQLite would
  // store far larger numbers.
  return {name, true, std::numeric_limits<Number>::min(), std::numeric_limits<Number>::max()};
}

constexpr ValueRule Boolean(const char* name) { return {name, true, 0, 1}; }

// Above 0, since the ids below are the tree's own: all contacts, the strangers, the blocked.
constexpr ValueRule GroupId(const char* name) {
  // `RequireExactValues` takes NULL as 0, so a group without an id is refused as well.
  return {name, true, 1, std::numeric_limits<std::int64_t>::max()};
}

constexpr ValueRule kGroupRules[] = {GroupId("contact_groups.id"),
                                     Text("contact_groups.name", kTextBytes),
                                     Integer<std::int64_t>("contact_groups.parent_id"),
                                     Integer<std::int32_t>("contact_groups.place")};
// `RequireTaken` reaches into this array by index, so a rule inserted in the middle would shift
// the limits of those after it.
constexpr ValueRule kContactRules[] = {Text("contacts.uid", kIdBytes),
                                       Text("contacts.name", kTextBytes),
                                       Integer<std::int64_t>("contacts.group_id"),
                                       Text("contacts.nick", kTextBytes),
                                       Text("contacts.signature", kTextBytes),
                                       Text("contacts.portrait", kTextBytes)};
constexpr ValueRule kTribeRules[] = {Text("tribes.id", kIdBytes), Text("tribes.name", kTextBytes),
                                     Boolean("tribes.member"), Text("tribes.bulletin", kTextBytes),
                                     Text("tribes.portrait", kTextBytes)};
constexpr ValueRule kMultiChatRules[] = {Text("multi_chats.id", kIdBytes),
                                         Text("multi_chats.name", kTextBytes)};
constexpr ValueRule kEmotionRules[] = {Text("emotions.file_name", kTextBytes),
                                       Text("emotions.shortcut", kTextBytes),
                                       Text("emotions.name", kTextBytes)};

// Surrogates must come as a high one followed by a low one: D83D DE00 passes, while DE00 alone or
// D83D at the end fails. An empty text is valid.
bool IsValidUtf16(std::u16string_view units) {
  for (std::size_t at = 0; at < units.size(); ++at) {
    const char16_t unit = units[at];
    if (unit < 0xD800 || unit > 0xDFFF) continue;
    // A high surrogate, then a low one.
    if (unit > 0xDBFF || at + 1 == units.size() || units[at + 1] < 0xDC00 ||
        units[at + 1] > 0xDFFF) {
      return false;
    }
    // Steps over the low surrogate, which would be refused if the loop met it by itself.
    ++at;
  }
  return true;
}

[[noreturn]] void Refuse(const ValueRule& rule, const std::string& what) {
  // Gives, for example, "its column tribes.member holds a value that is no integer from 0 to 1".
  throw StoreError(std::string("its column ") + rule.name + " holds " + what);
}

bool Holds(const ValueRule& rule, std::int64_t number) {
  return number >= rule.low && number <= rule.high;
}

std::string Range(const ValueRule& rule) {
  return "from " + std::to_string(rule.low) + " to " + std::to_string(rule.high);
}

}  // namespace

// A row checked against these must select its columns in just this order.
const ValueRule kMessageRules[11] = {Text("messages.uuid", kIdBytes),
                                     Text("messages.msgtype", kIdBytes),
                                     Text("messages.uid", kIdBytes),
                                     Text("messages.nick", kTextBytes),
                                     Text("messages.fromuid", kIdBytes),
                                     Integer<std::int64_t>("messages.dtime"),
                                     Text("messages.content", kTextBytes),
                                     Text("messages.contentex", kTextBytes),
                                     Integer<std::uint8_t>("messages.contenttype"),
                                     Boolean("messages.bsend"),
                                     Integer<std::int32_t>("messages.flag")};

// Each SELECT names its columns in the order of the rules beside it; `place`, for instance, is at
// index 3 in both.
const TableRules kContactListRules[5] = {
    {"contact_groups", "SELECT id, name, parent_id, place FROM contact_groups", kGroupRules},
    {"contacts", "SELECT uid, name, group_id, nick, signature, portrait FROM contacts",
     kContactRules},
    {"tribes", "SELECT id, name, member, bulletin, portrait FROM tribes", kTribeRules},
    {"multi_chats", "SELECT id, name FROM multi_chats", kMultiChatRules},
    {"emotions", "SELECT file_name, shortcut, name FROM emotions", kEmotionRules},
};

bool IsValidUtf8(std::string_view bytes) {
  const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = next + bytes.size();
  while (next != end) {
    // Most texts are ASCII, which is taken eight bytes at a time.
    if (end - next >= 8) {
      std::uint64_t word = 0;
      // Copied because the text may start at any address. The byte order does not matter, as the
      // mask tests the same bit in all eight bytes.
      std::memcpy(&word, next, sizeof word);
      if ((word & 0x8080808080808080) == 0) {
        next += sizeof word;
        continue;
      }
    }
    const unsigned char lead = *next;
    if (lead < 0x80) {
      ++next;
      continue;
    }
    // The ranges of the second byte exclude the overlong forms, the surrogates and what lies
    // beyond U+10FFFF.
    int following = 0;
    // Bounds for the second byte, narrowed for four leads. ED A0 80 would be the surrogate U+D800
    // and fails because A0 is above 9F; E0 9F BF would be an overlong U+07FF and fails because 9F
    // is below A0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      following = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      following = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      following = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // `end - next` counts the lead too, so E2 82 at the end of a text has 2 bytes left with 2 to
    // follow and is refused before anything past the end is read.
    if (end - next <= following || next[1] < low || next[1] > high) return false;
    for (int at = 2; at <= following; ++at) {
      if ((next[at] & 0xC0) != 0x80) return false;
    }
    next += following + 1;
  }
  return true;
}

// The query must stand on a row. `utf16` says that the file keeps its texts in UTF-16, whose units
// are then checked before any conversion. The first value that breaks its rule ends the check.
void RequireExactValues(const Query& row, std::span<const ValueRule> rules, bool utf16) {
  for (int index = 0; index < std::ssize(rules); ++index) {
    const ValueRule& rule = rules[index];
    if (rule.isInteger) {
      // NULL is read as 0, which not every column takes.
      const bool holds = row.IsNull(index) ? Holds(rule, 0)
                                           : row.IsNumber(index) && Holds(rule, row.Number(index));
      // A NULL `contact_groups.place` passes as 0. A real number or a text of digits fails
      // whatever its value, since only SQLite's own integer type counts.
      if (!holds) Refuse(rule, "a value that is no integer " + Range(rule));
      continue;
    }
    if (row.IsNull(index)) continue;
    // A blob or a number is no text, and would be read back as one that it is not: a real number
    // as 15 digits, an integer as the text of its digits, which another value may already be.
    if (row.IsBlob(index)) Refuse(rule, "a blob, which is no text");
    if (!row.IsText(index)) Refuse(rule, "a number, which is no text");
    // SQLite's conversion to UTF-8 would change a lone surrogate, and what follows it.
    if (utf16) {
      // Has to come before `Bytes`, which makes SQLite convert the value to UTF-8 and so hides
      // what the file really held.
      const std::optional<std::u16string_view> units = row.Utf16(index);
      if (!units || !IsValidUtf16(*units)) Refuse(rule, "a text that is no valid UTF-16");
    }
    const std::string_view bytes = row.Bytes(index);
    // Measured after conversion: a euro sign takes two bytes in a UTF-16 file but counts as three
    // here.
    if (std::ssize(bytes) > rule.high) {
      Refuse(rule, "a text longer than " + std::to_string(rule.high) + " bytes");
    }
    if (!IsValidUtf8(bytes)) Refuse(rule, "a text that is no valid UTF-8");
  }
}

// Returns the UTF-8 form of a text that keeps to its rule. The `RequireTaken` overloads drop the
// result and call it only for what it throws.
std::string TakenText(const ValueRule& rule, const CString& text) {
  // A code point that is no character would be stored as another.
  for (const wchar_t c : text) {
    // A negative `wchar_t` becomes a number far above 0x10FFFF and is caught by the same
    // comparison. Each unit is judged alone, so even a matching pair of surrogates is refused.
    const auto point = std::uint32_t(c);
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      throw StoreError(std::string("a text for ") + rule.name + " holds no valid character");
    }
  }
  std::string utf8 = text.Utf8();
  if (std::ssize(utf8) > rule.high) {
    throw StoreError(std::string("a text for ") + rule.name + " is longer than " +
                     std::to_string(rule.high) + " bytes");
  }
  return utf8;
}

void RequireTaken(const GroupEntry& group) {
  // The id is the one number of a group whose bounds are narrower than a whole integer type.
  if (!Holds(kGroupRules[0], group.id)) {
    throw StoreError(std::string("a number for ") + kGroupRules[0].name + " is not " +
                     Range(kGroupRules[0]));
  }
  TakenText(kGroupRules[1], group.name);
}

void RequireTaken(const ContactEntry& contact) {
  // Pairs the index of a rule with its text. The first pair is spelled out so that the type of the
  // braced ones can be deduced. Index 2 is left out, as `contacts.group_id` is an integer and
  // `TakenText` would read its upper bound as a length.
  for (const auto& [rule, text] : {std::pair(0, &contact.uid),
                                   {1, &contact.name},
                                   {3, &contact.nick},
                                   {4, &contact.signature},
                                   {5, &contact.portrait}}) {
    TakenText(kContactRules[rule], *text);
  }
}

void RequireTaken(const TribeEntry& tribe) {
  // Index 2 is missing for the same reason: `tribes.member` is a boolean.
  for (const auto& [rule, text] :
       {std::pair(0, &tribe.id), {1, &tribe.name}, {3, &tribe.bulletin}, {4, &tribe.portrait}}) {
    TakenText(kTribeRules[rule], *text);
  }
}

void RequireTaken(const MultiChatEntry& chat) {
  TakenText(kMultiChatRules[0], chat.id);
  TakenText(kMultiChatRules[1], chat.name);
}

void RequireTaken(const EmotionEntry& emotion) {
  TakenText(kEmotionRules[0], emotion.fileName);
  TakenText(kEmotionRules[1], emotion.shortcut);
  TakenText(kEmotionRules[2], emotion.name);
}

}  // namespace client
