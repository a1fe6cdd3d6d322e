// Text from others, written into a plain-text file so that it cannot pass for the file's own lines
// and so that a terminal or an editor shows it rather than acting on it.
#pragma once

#include <string>
#include <string_view>

#include "platform/cstring.h"

namespace client {

/// `text` in UTF-8 on one line. A control character other than a tab (C0, DEL, C1), a line break
/// (also U+2028, U+2029) and a mark that changes the direction of writing (U+061C, U+200E, U+200F,
/// U+202A to U+202E, U+2066 to U+2069) is written as "\u{" its code in upper-case hexadecimal "}",
/// and so is a backslash that "u{" follows, so every such sequence in the result is one of these.
std::string OneLine(const CString& text);

/// The same, but each line break ("\r\n", "\n", "\r", U+0085, U+2028 or U+2029) ends a line, and
/// every line, the first too, begins with `indent`.
std::string IndentedLines(const CString& text, const CString& indent);

}  // namespace client
