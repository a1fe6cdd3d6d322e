// What a search looks for in the text of a message. The search index only suggests messages, and
// a search may read every one, so this must be quick on texts that do not hold the keyword.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring.h"

struct sqlite3;

namespace client {

/// Any thread.
class Keyword {
 public:
  explicit Keyword(const CString& text);

  bool IsEmpty() const { return lowered_.empty(); }
  /// Exactly whether `CString::FromUtf8(text).Lowered()` holds the keyword's `Lowered()`, so
  /// case is ignored in every script and a malformed byte is U+FFFD. An empty keyword is in every
  /// text.
  bool IsIn(std::string_view text) const;

 private:
  CString lowered_;
  /// The keyword in UTF-8 when a text holds it exactly when the text's bytes, with ASCII letters
  /// in lower case, do: when no character but an ASCII capital has the lower case of another.
  std::optional<std::string> folded_;
  /// Else the keyword when it is ASCII, and only then, for texts that are too.
  std::optional<std::string> ascii_;
  /// The UTF-8 forms of one of the keyword's characters, one of which every other text that holds
  /// the keyword has among its bytes; nothing when no character is fit for that.
  std::optional<std::vector<std::string>> forms_;
};

/// Gives the statements of `connection` the function `holds_keyword(text, keyword)`: whether
/// `Keyword(keyword).IsIn(text)`. A keyword that is a bound parameter is read once a statement.
void DefineHoldsKeyword(sqlite3* connection);

}  // namespace client
