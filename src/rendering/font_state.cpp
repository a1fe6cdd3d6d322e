#include "rendering/font_state.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <optional>

#include "rendering/html_text.h"

namespace {

constexpr const wchar_t* kStyleTags[FontState::kStyleCount] = {L"b", L"i", L"u", L"strike"};
constexpr std::int64_t kTwentiethsInPoint = 20;
// The face is repeated for each run, so an endless one would multiply the size of the body.
constexpr std::size_t kLongestFace = 100;

// The low 32 bits of the number that begins at `from`.
std::optional<std::int32_t> NumberAt(const CString& value, std::size_t from) {
  const wchar_t* start = value.c_str() + from;
  wchar_t* end = nullptr;
  const long long number = std::wcstoll(start, &end, 0);
  if (end == start) return std::nullopt;
  return static_cast<std::int32_t>(number);
}

}  // namespace

CString FontState::Toggle(Style style) {
  styles_.flip(style);
  return Format(styles_[style] ? L"<%s>" : L"</%s>", kStyleTags[style]);
}

CString FontState::CloseStyles() const {
  CString tags;
  for (int style = 0; style < kStyleCount; ++style) {
    if (styles_[style]) tags += Format(L"</%s>", kStyleTags[style]);
  }
  return tags;
}

void FontState::SetColour(const CString& value) {
  // Stored with red in the low byte. The high half is shifted down with its sign, and a negative
  // value keeps only the six digits that a colour has.
  const std::int32_t stored = NumberAt(value, 0).value_or(0);
  const std::uint32_t colour = (static_cast<std::uint32_t>(stored & 0xFF) << 16) |
                               static_cast<std::uint32_t>(stored & 0xFF00) |
                               static_cast<std::uint32_t>(stored >> 16);
  colour_ = Format(L"#%06x", colour & 0xFFFFFF);
}

void FontState::SetFace(const CString& value) { face_ = value.substr(0, kLongestFace); }

void FontState::SetSize(const CString& value) {
  if (const auto stop = value.find(L'.'); stop != CString::npos) {
    twentieths_ = NumberAt(value, stop + 1).value_or(twentieths_);
    return;
  }
  const auto points = NumberAt(value, 0);
  std::int64_t size = points ? *points * kTwentiethsInPoint : twentieths_;
  if (const auto plus = value.find(L'+'); plus != CString::npos) {
    size += NumberAt(value, plus + 1).value_or(0);
  }
  using Limits = std::numeric_limits<std::int32_t>;
  twentieths_ = std::clamp<std::int64_t>(size, Limits::min(), Limits::max());
}

CString FontState::OpenTag() const {
  const std::int32_t halfPoints = twentieths_ / 10;
  return Format(L"<font face='%s' color='%s' style='font-size:%3.1fpt;'>", EscapeMarkup(face_),
                colour_, halfPoints * 0.5);
}
