/*
 * Converts between wide text and bytes in UTF-8 or code page 936. UTF-8 is handled one code point
 * at a time by Boost, code page 936 by iconv. Bad input does not stop a conversion: the UTF-8 pair
 * puts U+FFFD in its place, the other pair a question mark.
 */
#include <algorithm>
#include <cerrno>

#include <boost/locale/utf.hpp>
#include <iconv.h>

#include "platform/cstring.h"

namespace {

namespace utf = boost::locale::utf;
using Utf8Traits = utf::utf_traits<char>;

constexpr utf::code_point kReplacement = 0xFFFD;

// Converts with iconv; a unit of input that it refuses becomes a question mark.
template <class To, class From>
std::basic_string<To> Convert(const char* toCharset, const char* fromCharset,
                              std::basic_string_view<From> input) {
  // Digits and Latin letters, which is most of what is asked, are the same in both.
  if (std::ranges::all_of(input, [](From c) { return c > 0 && c < 0x7F; })) {
    return {input.begin(), input.end()};
  }
  const iconv_t converter = iconv_open(toCharset, fromCharset);
  if (converter == iconv_t(-1)) return std::basic_string<To>(input.size(), To('?'));

  // Twice the input is enough both ways: a wide character needs at most two bytes in code page
  // 936, and a byte yields at most one wide character.
  std::basic_string<To> output(input.size() * 2, To());
  char* in = reinterpret_cast<char*>(const_cast<From*>(input.data()));
  std::size_t inLeft = input.size() * sizeof(From);
  char* out = reinterpret_cast<char*>(output.data());
  std::size_t outLeft = output.size() * sizeof(To);
  // On failure iconv leaves the pointers at the refused unit, with everything before it converted.
  // The body replaces that one unit and the loop resumes after it, so a refused character between
  // "a" and "b" gives "a?b". A character cut off at the end is handled the same way.
  while (iconv(converter, &in, &inLeft, &out, &outLeft) == std::size_t(-1) && errno != E2BIG) {
    *reinterpret_cast<To*>(out) = To('?');
    out += sizeof(To);
    outLeft -= sizeof(To);
    in += sizeof(From);
    inLeft -= sizeof(From);
  }
  iconv_close(converter);
  output.resize(output.size() - outLeft / sizeof(To));
  return output;
}

}  // namespace

CString CString::FromUtf8(std::string_view bytes) {
  // UTF-8 never holds more code points than bytes, so the buffer cannot overflow; the excess is
  // cut off below.
  CString text(bytes.size(), L'\0');
  wchar_t* out = text.data();
  for (const char *next = bytes.data(), *stop = next + bytes.size(); next != stop;) {
    const char* start = next;
    utf::code_point c = Utf8Traits::decode(next, stop);
    if (c == utf::illegal || c == utf::incomplete) {
      c = kReplacement;
      // A failed decode may have read past the bad byte. Restarting one byte after `start` keeps
      // what follows: E4 41 gives U+FFFD and then "A".
      next = start + 1;
    }
    *out++ = wchar_t(c);
  }
  text.resize(out - text.data());
  if (text.size() * 2 < bytes.size()) text.shrink_to_fit();
  return text;
}

std::string CString::Utf8() const {
  std::string bytes;
  bytes.reserve(size());
  for (const wchar_t c : *this) {
    const auto point = utf::code_point(c);
    // Surrogates and values above 0x10FFFF have no UTF-8 form, and `encode` expects a valid code
    // point.
    Utf8Traits::encode(utf::is_valid_codepoint(point) ? point : kReplacement,
                       std::back_inserter(bytes));
  }
  return bytes;
}

CString CString::FromCodePage936(std::string_view bytes) {
  return Convert<wchar_t>("WCHAR_T", "CP936", bytes);
}

std::string CString::CodePage936() const {
  return Convert<char>("CP936", "WCHAR_T", std::wstring_view(*this));
}
