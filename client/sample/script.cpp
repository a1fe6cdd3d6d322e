/*
 * Reads the sample's scripts and word lists from the resources and fills the slots of a text with
 * words. A word may hold slots itself, so `Fill`, `WordFor` and `Choose` call each other until
 * none is left. They share the words chosen so far through `chosen_`.
 */
#include "client/sample/script.h"

#include <fstream>

#include "client/api/ui_framework.h"
#include "client/store/profile.h"
#include "platform/files.h"
#include "platform/properties.h"

namespace client::sample {
namespace {

std::string PathOf(const CString& fileName) {
  return ToNativePath(MakeAbsoluteResPath(L"sample\\" + fileName));
}

StoreError Unreadable(const CString& fileName) {
  return StoreError("The sample's texts could not be read from " + PathOf(fileName) + ".");
}

Line ParseLine(const CString& text) {
  // Only the first blank and the colons before it divide the line: "<:SM a: b" has the speaker
  // "<", the type "SM" and the text "a: b".
  const auto blank = text.find(L' ');
  const std::vector<CString> who = CString(text.substr(0, blank)).Split(L":");
  return {who.at(0), who.size() > 1 ? who[1] : CString(), text.substr(blank + 1)};
}

}  // namespace

std::vector<Script> ReadScripts(const CString& fileName) {
  std::ifstream file(PathOf(fileName));
  std::vector<Script> scripts;
  for (std::string bytes; std::getline(file, bytes);) {
    const CString text = CString::FromUtf8(bytes);
    if (text.starts_with(L'@')) {
      scripts.push_back({.heading = text.Split(L"@ :")});
    } else if (!scripts.empty() && !text.empty()) {
      scripts.back().lines.push_back(ParseLine(text));
    }
  }
  // A file that cannot be opened yields no lines, so it ends here like one without a heading.
  if (scripts.empty()) throw Unreadable(fileName);
  return scripts;
}

Vocabulary::Vocabulary(Dice& dice) : dice_(dice) {
  const auto lists = ReadProperties(PathOf(L"words.txt"));
  if (!lists) throw Unreadable(L"words.txt");
  for (const auto& [slot, list] : *lists) words_[slot] = list.Split(L"|");
}

CString Vocabulary::Fill(const CString& text) {
  CString filled;
  std::size_t from = 0;
  for (auto open = text.find(L'{'); open != text.npos; open = text.find(L'{', from)) {
    const auto close = text.find(L'}', open);
    filled.append(text, from, open - from);
    filled += WordFor(text.substr(open + 1, close - open - 1));
    from = close + 1;
  }
  return filled.append(text, from);
}

const CString& Vocabulary::WordFor(const CString& slot) {
  if (const auto known = chosen_.find(slot); known != chosen_.end()) return known->second;
  if (!slot.ends_with(L'2')) return chosen_[slot] = Choose(words_.at(slot));

  // The parts of the second word are chosen afresh, and do not replace those of the first.
  const CString first = slot.substr(0, slot.size() - 1);
  // A copy, since the map that holds the word is moved away next. The list must offer two
  // different words, or the loop below never ends.
  const CString taken = WordFor(first);
  auto kept = std::move(chosen_);
  CString word;
  do {
    Forget();
    word = Choose(words_.at(first));
  } while (word == taken);
  chosen_ = std::move(kept);
  return chosen_[slot] = word;
}

// Some words are common and some rare, as in real talk.
CString Vocabulary::Choose(const std::vector<CString>& words) {
  const CString& word = words[static_cast<std::size_t>(dice_.Skewed() * words.size())];
  const auto dots = word.find(L"..");
  if (dots == word.npos) return Fill(word);
  // Two dots make a range: "3..9" gives 3 plus a number below 7, thus 3 to 9. The second number
  // must not be the smaller.
  const int least = _wtoi(word.c_str());
  return std::to_wstring(least + dice_.Below(_wtoi(word.c_str() + dots + 2) - least + 1));
}

}  // namespace client::sample
