/*
 * Copies text character by character and escapes what could break a line or act on a terminal;
 * both entry points share one loop, which a null indent switches to a single line.
 */
#include "client/store/plain_text.h"

namespace client {
namespace {

bool IsLineBreak(wchar_t c) {
  return c == L'\n' || c == L'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsActive(wchar_t c) {
  return (c < 0x20 && c != L'\t') || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E ||
         c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// With `indent`, line breaks end lines; without it, they are escaped.
std::string Written(const CString& text, const CString* indent) {
  CString written = indent ? *indent : CString();
  for (std::size_t at = 0; at < text.size(); ++at) {
    const wchar_t c = text[at];
    if (indent && IsLineBreak(c)) {
      // A carriage return and the line feed after it are one break, so the second is skipped.
      if (c == L'\r' && text.compare(at + 1, 1, L"\n") == 0) ++at;
      written += L'\n' + *indent;
    } else if (IsActive(c) || IsLineBreak(c) ||
               (c == L'\\' && text.compare(at + 1, 2, L"u{") == 0)) {
      written += Format(L"\\u{%X}", unsigned(c));
    } else {
      written += c;
    }
  }
  return written.Utf8();
}

}  // namespace

std::string OneLine(const CString& text) { return Written(text, nullptr); }

std::string IndentedLines(const CString& text, const CString& indent) {
  return Written(text, &indent);
}

}  // namespace client
