/*
 * Case folding, trimming, replacing and splitting of wide text, and the wrapping of names in
 * direction marks. Letters and white space are classified by one shared UTF-8 locale, so results
 * do not vary with the process's locale while that one can be created. The methods build new
 * strings and leave the text they are called on unchanged.
 */
#include "platform/cstring.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cwchar>
#include <cwctype>

namespace {

locale_t UnicodeLocale() {
  // Created once and kept. It is null where the system lacks this locale; `Lower` then changes
  // ASCII letters only, and `IsSpace` asks the process's locale.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return locale;
}

wchar_t Lower(wchar_t c) {
  if (c < 0x80) return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
  return UnicodeLocale() ? wchar_t(towlower_l(wint_t(c), UnicodeLocale())) : c;
}

bool IsSpace(wchar_t c) {
  return UnicodeLocale() ? iswspace_l(wint_t(c), UnicodeLocale()) : std::iswspace(wint_t(c));
}

}  // namespace

CString CString::Lowered() const {
  CString lowered = *this;
  std::ranges::transform(lowered, lowered.begin(), Lower);
  return lowered;
}

int CString::CompareNoCase(std::wstring_view other) const {
  const auto order = std::lexicographical_compare_three_way(
      begin(), end(), other.begin(), other.end(),
      [](wchar_t a, wchar_t b) { return Lower(a) <=> Lower(b); });
  return order < 0 ? -1 : order > 0;
}

CString CString::Trimmed() const {
  const auto first = std::find_if_not(begin(), end(), IsSpace);
  // The backward search stops at `first`, so a text of nothing but white space gives an empty
  // result.
  const auto last = std::find_if_not(rbegin(), std::make_reverse_iterator(first), IsSpace).base();
  return CString(first, last);
}

CString CString::Replaced(std::wstring_view from, std::wstring_view to) const {
  CString result;
  size_type start = 0;
  // The search resumes after the match in the source, so what `to` brings in is not searched
  // again: "aaa" with "aa" replaced by "b" gives "ba". An empty `from` would never advance.
  for (size_type hit; (hit = find(from, start)) != npos; start = hit + from.size()) {
    result.append(*this, start, hit - start).append(to);
  }
  result.append(*this, start);
  return result;
}

std::vector<CString> CString::Split(std::wstring_view delimiters) const {
  std::vector<CString> pieces;
  for (size_type start = 0; (start = find_first_not_of(delimiters, start)) != npos;) {
    const size_type stop = find_first_of(delimiters, start);
    // For the last piece `stop` may be `npos`; `substr` then cuts the length at the end of the
    // text, and the next search ends the loop.
    pieces.push_back(substr(start, stop - start));
    start = stop;
  }
  return pieces;
}

namespace {

constexpr wchar_t kLeftToRightIsolate = 0x2066;
constexpr wchar_t kFirstStrongIsolate = 0x2068;
constexpr wchar_t kPopDirectionalIsolate = 0x2069;

bool EndsParagraph(wchar_t character) {
  return character == L'\n' || character == L'\r' || (character >= 0x1C && character <= 0x1E) ||
         character == 0x85 || character == 0x2029;
}

bool IsIsolateMark(wchar_t character) {
  return character >= kLeftToRightIsolate && character <= kPopDirectionalIsolate;
}

}  // namespace

CString IsolatedForDisplay(std::wstring_view text) {
  CString isolated(1, kFirstStrongIsolate);
  // Counts the text's own isolates that are still open. Two opened and one closed leave 1, so two
  // closing marks are appended: one for the text's, one for the outer isolate.
  std::size_t open = 0;
  for (const wchar_t character : text) {
    if (character == kPopDirectionalIsolate) {
      if (open == 0) continue;
      --open;
    } else if (IsIsolateMark(character)) {
      ++open;
    }
    isolated += EndsParagraph(character) ? L' ' : character;
  }
  isolated.append(open + 1, kPopDirectionalIsolate);
  return isolated;
}

CString IsolatedForPage(std::wstring_view text) {
  CString isolated(1, kFirstStrongIsolate);
  for (const wchar_t character : text) {
    if (IsIsolateMark(character)) isolated += kNamesOwnMark;
    isolated += EndsParagraph(character) ? L' ' : character;
  }
  return isolated + kPopDirectionalIsolate;
}

int _wtoi(const wchar_t* text) {
  // `wcstoll` already stops at the limits of its own type, so the clamp also holds for longer
  // numbers: "99999999999" gives 2147483647.
  return int(std::clamp<long long>(std::wcstoll(text, nullptr, 10), INT_MIN, INT_MAX));
}
