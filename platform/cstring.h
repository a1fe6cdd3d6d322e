// Wide text, its conversions at the edges, and printf-style formatting.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// Text borrowed for the length of a call across the COM boundary. Null means empty.
using BSTR = const wchar_t*;

/// A `std::wstring` (one code point a character) with the few operations that it lacks.
class CString : public std::wstring {
 public:
  using std::wstring::wstring;
  CString() = default;
  CString(const wchar_t* text) : std::wstring(text ? text : L"") {}
  CString(std::wstring text) : std::wstring(std::move(text)) {}

  /// Malformed input becomes U+FFFD; neither direction fails.
  static CString FromUtf8(std::string_view bytes);
  std::string Utf8() const;

  /// Code page 936. What has no counterpart becomes '?'.
  static CString FromCodePage936(std::string_view bytes);
  std::string CodePage936() const;

  /// Case is folded in every script, whatever the process's locale.
  CString Lowered() const;
  int CompareNoCase(std::wstring_view other) const;
  bool EqualsNoCase(std::wstring_view other) const { return CompareNoCase(other) == 0; }

  bool Contains(std::wstring_view part) const { return find(part) != npos; }
  /// Without white space at either end.
  CString Trimmed() const;
  /// With every `from`, which must not be empty, replaced by `to`.
  CString Replaced(std::wstring_view from, std::wstring_view to) const;
  /// The pieces between any of the `delimiters`; empty pieces are dropped.
  std::vector<CString> Split(std::wstring_view delimiters) const;
};

template <>
struct std::hash<CString> : std::hash<std::wstring> {};

/// The decimal number at the start of `text` (after white space, with a sign); 0 without one, and
/// the nearest limit when it is too large.
int _wtoi(const wchar_t* text);

/// `text` for display beside other text: between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE,
/// so that its direction follows its own first letter and its direction marks act on it alone. Its
/// own isolates are closed at its end, and an end of isolate that it did not open is left out. A
/// character that ends a paragraph for the bidirectional algorithm (line feed, carriage return,
/// U+001C to U+001E, NEXT LINE, PARAGRAPH SEPARATOR) would close every isolate around it, so it
/// is shown as a space. Never to be stored, copied or searched for.
CString IsolatedForDisplay(std::wstring_view text);

/// Put before each of a name's own isolate marks (U+2066 to U+2069) in `IsolatedForPage`.
inline constexpr wchar_t kNamesOwnMark = 0x1E;

/// The same as `IsolatedForDisplay`, for the history page, which keeps every character of a name
/// in its text: the name between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE, its paragraph
/// ends as spaces, and each of its own isolate marks whole, after `kNamesOwnMark`, so that the page
/// tells them from the marks around the name. Since the name's own U+001E is a space by then,
/// `kNamesOwnMark` never stands for a character of it.
CString IsolatedForPage(std::wstring_view text);

/// One argument of `Format`.
struct FormatArg {
  template <std::integral T>
  FormatArg(T number) : value(+number) {}
  FormatArg(double number) : value(number) {}
  FormatArg(const wchar_t* text) : value(std::wstring_view(text ? text : L"")) {}
  FormatArg(const std::wstring& text) : value(std::wstring_view(text)) {}

  std::variant<int, unsigned, long, unsigned long, long long, unsigned long long, double,
               std::wstring_view>
      value;
};

CString FormatList(std::wstring_view format, std::initializer_list<FormatArg> args);

/// printf formatting in which "%s" takes wide text. A format that does not fit its arguments
/// throws `_com_error` with E_INVALIDARG, so it may come from outside the program.
template <class... Args>
CString Format(std::wstring_view format, const Args&... args) {
  return FormatList(format, {FormatArg(args)...});
}
