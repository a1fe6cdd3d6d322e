// The sample's texts, which are kept in the resources' "sample" folder.
//
// A script is a heading, "@" and some words, and then one line a message: who speaks, optionally
// ":" and the message type, a blank, and the text. The speaker is ">" for the user, "<" for the
// partner, "*" for a notice in a group, or a member's uid. In the text "{slot}" stands for a word
// from "words.txt", and square brackets hold what is not text:
//
//   [/:)]  an emotion          [\B]  rich-text codes        [link address text]
//   [picture 3]  [sticker]  [animation]
//
// A line that is only one of these records a transfer:
//
//   [file name]  [offline name]  [lost name]  [folder name]  [partial name]
#pragma once

#include <map>
#include <random>
#include <vector>

#include "platform/cstring.h"

namespace client::sample {

struct Line {
  static constexpr wchar_t kUser[] = L">";
  static constexpr wchar_t kPartner[] = L"<";
  static constexpr wchar_t kNotice[] = L"*";

  CString speaker;
  /// Empty for the usual type of the conversation.
  CString type;
  CString text;
};

struct Script {
  std::vector<CString> heading;
  std::vector<Line> lines;
};

/// Throws `StoreError` when the file cannot be read.
std::vector<Script> ReadScripts(const CString& fileName);

/// The same numbers on every system, which the standard distributions do not promise.
class Dice {
 public:
  std::uint64_t Bits() { return engine_(); }
  std::size_t Below(std::size_t limit) { return Bits() % limit; }
  /// From 0 to just under 1, and more often small than large.
  double Skewed() {
    const double even = static_cast<double>(Bits() >> 11) * 0x1p-53;
    return even * even;
  }

 private:
  std::mt19937_64 engine_;
};

/// Fills slots. Throws `StoreError` when the words cannot be read.
class Vocabulary {
 public:
  explicit Vocabulary(Dice& dice);

  /// A slot keeps its word until `Forget`; "{city2}" is another word from the list of "{city}".
  CString Fill(const CString& text);
  void Forget() { chosen_.clear(); }

 private:
  const CString& WordFor(const CString& slot);
  CString Choose(const std::vector<CString>& words);

  Dice& dice_;
  std::map<CString, std::vector<CString>> words_;
  std::map<CString, CString> chosen_;
};

}  // namespace client::sample
