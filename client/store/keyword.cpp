#include "client/store/keyword.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <unordered_map>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace client {
namespace {

constexpr wchar_t kCharacterEnd = 0x110000;
// What a malformed byte becomes, so no byte of a text need stand for it.
constexpr wchar_t kReplacement = 0xFFFD;

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text,
                             [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

char LowerAscii(char byte) { return byte >= 'A' && byte <= 'Z' ? char(byte + ('a' - 'A')) : byte; }

// For each character, the others that `CString::Lowered` turns into it. Made once, by asking.
const std::unordered_multimap<wchar_t, wchar_t>& OtherForms() {
  static const auto forms = [] {
    CString every(std::size_t(kCharacterEnd), L'\0');
    std::iota(every.begin(), every.end(), L'\0');
    const CString lowered = every.Lowered();
    std::unordered_multimap<wchar_t, wchar_t> forms;
    for (wchar_t character = 0; character < kCharacterEnd; ++character) {
      if (lowered[character] != character) forms.emplace(lowered[character], character);
    }
    return forms;
  }();
  return forms;
}

// The characters whose lower case is `lowered`.
std::vector<wchar_t> FormsOf(wchar_t lowered) {
  std::vector<wchar_t> forms;
  if (CString(1, lowered).Lowered().front() == lowered) forms.push_back(lowered);
  const auto [first, last] = OtherForms().equal_range(lowered);
  for (auto form = first; form != last; ++form) forms.push_back(form->second);
  std::ranges::sort(forms);
  return forms;
}

// Whether the characters whose lower case is `lowered` are those whose bytes, with ASCII letters in
// lower case, are the bytes of `lowered`.
bool IsFoldedAsAscii(wchar_t lowered) {
  std::vector<wchar_t> forms = {lowered};
  if (lowered >= L'a' && lowered <= L'z') forms.insert(forms.begin(), lowered - (L'a' - L'A'));
  // A character that UTF-8 cannot hold is written as U+FFFD.
  const bool isWritten = lowered < 0xD800 || (lowered > 0xDFFF && lowered < kCharacterEnd);
  return isWritten && lowered != kReplacement && FormsOf(lowered) == forms;
}

// `lowered` is not empty.
bool HoldsFolded(std::string_view text, std::string_view lowered) {
  if (lowered.size() > text.size()) return false;
  const char first = lowered.front();
  const std::string_view rest = lowered.substr(1);
  for (std::size_t at = 0, last = text.size() - lowered.size(); at <= last; ++at) {
    if (LowerAscii(text[at]) == first &&
        std::ranges::equal(text.substr(at + 1, rest.size()), rest, {}, LowerAscii)) {
      return true;
    }
  }
  return false;
}

std::string_view TextOf(sqlite3_value* value) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return {bytes ? bytes : "", std::size_t(sqlite3_value_bytes(value))};
}

void HoldsKeyword(sqlite3_context* context, int, sqlite3_value** arguments) {
  try {
    const std::string_view text = TextOf(arguments[0]);
    if (const auto* kept = static_cast<const Keyword*>(sqlite3_get_auxdata(context, 1))) {
      return sqlite3_result_int(context, kept->IsIn(text));
    }
    auto keyword = std::make_unique<Keyword>(CString::FromUtf8(TextOf(arguments[1])));
    sqlite3_result_int(context, keyword->IsIn(text));
    // SQLite keeps it for the next rows, or deletes it at once.
    sqlite3_set_auxdata(context, 1, keyword.release(),
                        [](void* keyword) { delete static_cast<Keyword*>(keyword); });
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(context);
  } catch (const std::exception& error) {
    sqlite3_result_error(context, error.what(), -1);
  }
}

}  // namespace

Keyword::Keyword(const CString& text) : lowered_(text.Lowered()) {
  if (std::ranges::all_of(lowered_, IsFoldedAsAscii)) {
    folded_ = lowered_.Utf8();
    return;
  }
  if (std::ranges::all_of(lowered_, [](wchar_t character) { return character < 0x80; })) {
    ascii_ = lowered_.Utf8();
  }
  // The character with the fewest forms rules out the most texts.
  for (const wchar_t character : lowered_) {
    if (character == kReplacement) continue;
    std::vector<std::string> forms;
    for (const wchar_t form : FormsOf(character)) forms.push_back(CString(1, form).Utf8());
    if (!forms_ || forms.size() < forms_->size()) forms_ = std::move(forms);
  }
}

bool Keyword::IsIn(std::string_view text) const {
  if (lowered_.empty()) return true;
  if (folded_) return HoldsFolded(text, *folded_);
  // A text in ASCII stays so in lower case.
  if (IsAscii(text)) return ascii_ && HoldsFolded(text, *ascii_);
  const auto holds = [&](const std::string& form) { return text.find(form) != text.npos; };
  if (forms_ && std::ranges::none_of(*forms_, holds)) return false;
  return CString::FromUtf8(text).Lowered().Contains(lowered_);
}

void DefineHoldsKeyword(sqlite3* connection) {
  constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY;
  const int result = sqlite3_create_function_v2(connection, "holds_keyword", 2, kFlags, nullptr,
                                                HoldsKeyword, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) throw SQLite::Exception(connection, result);
}

}  // namespace client
