/*
 * Turns one picture code into an image tag, followed by a note when the emotion is animated.
 * `TakePictureCode` cuts the file name off the front of the caller's view, has `TakeSection` look
 * for the fields behind it, and gives the decoded fields to both HTML builders. The view is the
 * state shared with the caller: what is removed from it here is not read again as text or as
 * another code.
 */
#include "rendering/picture_code.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "foundation/texts.h"
#include "rendering/html_text.h"

namespace {

enum Field { kAccelerator, kEmotionName, kAnimation, kAnimationId, kPlayed, kFieldCount };

// The lengths count bytes of the encoded text, not characters, so the section is converted before
// it is split. "<2>ab<3>cde" gives "ab" and "cde". A length past the end takes what is left; a
// malformed one ends the list but keeps the fields before it.
std::vector<CString> ReadFields(std::wstring_view section) {
  const std::string encoded = CString(section).CodePage936();
  std::vector<CString> fields;
  for (std::string_view bytes = encoded; fields.size() < kFieldCount && bytes.starts_with('<');) {
    const char* end = bytes.data() + bytes.size();
    std::size_t length = 0;
    const auto [stop, error] = std::from_chars(bytes.data() + 1, end, length);
    if (error != std::errc() || stop == end || *stop != '>') break;
    bytes = std::string_view(stop + 1, end);
    fields.push_back(CString::FromCodePage936(bytes.substr(0, length)));
    bytes.remove_prefix(std::min(length, bytes.size()));
  }
  return fields;
}

std::wstring_view UpToNextCode(std::wstring_view text) { return text.substr(0, text.find(L'\\')); }

// Takes the fields from `rest`, which begins after the file name. Other codes may stand before
// them, but then only a real field counts: a text that begins with "<" is not one.
std::wstring_view TakeSection(std::wstring_view& rest) {
  std::wstring_view from = rest;
  while (from.size() >= 2 && from[0] == L'\\' && from[1] != L'P') {
    // Before "<" just the backslash goes, because the bracket opens the first field.
    from.remove_prefix(from[1] == L'<' ? 1 : 2);
  }
  if (!from.starts_with(L'<')) return {};
  const std::wstring_view section = UpToNextCode(from);
  // For "\T<b>" the walk stops at "<b>", which holds no length, so `rest` stays untouched and the
  // run is still shown as text.
  if (from.size() != rest.size() && ReadFields(section).empty()) return {};
  rest = from.substr(section.size());
  return section;
}

CString PictureTag(std::wstring_view fileName, const std::vector<CString>& fields) {
  const CString file = EscapeEntities(fileName);
  const CString accelerator = EscapeEntities(fields[kAccelerator]);
  const CString name = EscapeEntities(fields[kEmotionName]);
  // The tip brings its own quotes.
  CString tag =
      Format(L"<img class=\"ImageStyle\" style=cursor:hand; title=%s src=\"pic:%s|%s\" id='%s' ",
             GetResourceString(L"HistoryMananger.Tip_ViewOriginalImage"),
             accelerator.empty() ? L"picture" : L"custom", file, file);
  if (!accelerator.empty()) tag += Format(L"accelerator='%s' ", accelerator);
  if (!name.empty()) tag += Format(L"emotion-name='%s' alt='%s %s' ", name, name, accelerator);
  return tag + L'>';
}

CString AnimationNote(std::wstring_view section, const std::vector<CString>& fields) {
  if (fields[kAnimation].empty() || fields[kAnimationId].empty()) return {};
  const CString note = Format(L"Flickmote：%s。", EscapeEntities(fields[kEmotionName]));
  // A missing value counts as not played, just as "0" does, and so gets the link.
  if (!fields[kPlayed].empty() && fields[kPlayed][0] != L'0') return note;
  return note + Format(L"<a event_flag='1' href='#MagicEmotionPlay%s' name='%s'>点此播放</a>",
                       EscapeMarkup(fields[kAnimationId]), EscapeMarkup(section));
}

}  // namespace

CString TakePictureCode(std::wstring_view& rest) {
  const std::wstring_view fileName = rest.substr(0, rest.find_first_of(L"<\\"));
  rest.remove_prefix(fileName.size());
  const std::wstring_view section = TakeSection(rest);
  // The client ends each picture with a reset that is not meant for the font.
  if (rest.starts_with(L"\\R")) rest.remove_prefix(2);

  std::vector<CString> fields = ReadFields(section);
  // Pads the absent fields with empty ones, since both builders index the vector without a check.
  fields.resize(kFieldCount);
  return PictureTag(fileName, fields) + AnimationNote(section, fields);
}
