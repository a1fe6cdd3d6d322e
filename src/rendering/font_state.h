#pragma once

#include <bitset>

#include "platform/cstring.h"

/// The font that the codes of a rich-text body have chosen so far. A number in a value is decimal,
/// hexadecimal after "0x" or octal after "0".
class FontState {
 public:
  enum Style { kBold, kItalic, kUnderline, kStrike, kStyleCount };

  /// The tag that opens or closes the style.
  CString Toggle(Style style);
  /// The closing tags of the styles that are on.
  CString CloseStyles() const;

  /// Red is the low byte; black for what is no number.
  void SetColour(const CString& value);
  void SetFace(const CString& value);
  /// "12" points, "12+10" with twentieths added, or ".250" twentieths. What is no number changes
  /// nothing.
  void SetSize(const CString& value);

  /// The "font" tag that opens a run of text.
  CString OpenTag() const;

 private:
  std::bitset<kStyleCount> styles_;
  CString face_ = L"宋体";
  CString colour_;
  std::int32_t twentieths_ = 180;
};
