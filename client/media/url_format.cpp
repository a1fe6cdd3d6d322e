// Finds addresses in UTF-8 text with a configurable pattern. `Parse` compiles the pattern and the
// characters that may not end an address, and `Match` searches and trims with them. The width must
// be defined before pcre2.h is included, since it makes the generic names stand for the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8

#include <algorithm>

#include <pcre2.h>

#include "client/api/media.h"

namespace {

PCRE2_SPTR Bytes(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

}  // namespace

struct CPCREURLFormat::Compiled {
  // Without the characters that may not end an address.
  std::string_view Shortened(std::string_view address) const {
    // Repeats because removing one ending can expose another: with "." and ")" listed, "a.b/c)."
    // loses the dot, then the bracket, and "a.b/c" remains.
    for (;;) {
      const auto last =
          std::ranges::find_if(notAtEnd, [&](const auto& end) { return address.ends_with(end); });
      if (last == notAtEnd.end()) return address;
      address.remove_suffix(last->size());
    }
  }

  std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code{nullptr, pcre2_code_free};
  std::vector<std::string> notAtEnd;
};

CPCREURLFormat::CPCREURLFormat() = default;
CPCREURLFormat::~CPCREURLFormat() = default;

HRESULT CPCREURLFormat::Parse(const std::string& pattern, const std::string& notAtEnd) {
  // Dropped first, so after a failed `Parse` there is no old pattern left and `Match` finds
  // nothing.
  compiled_.reset();
  auto compiled = std::make_unique<Compiled>();
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  compiled->code.reset(pcre2_compile(Bytes(pattern), pattern.size(),
                                     PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &errorOffset,
                                     nullptr));
  if (pattern.empty() || !compiled->code) return E_INVALIDARG;
  // Where this fails the pattern is interpreted.
  pcre2_jit_compile(compiled->code.get(), PCRE2_JIT_COMPLETE);
  for (const wchar_t character : CString::FromUtf8(notAtEnd)) {
    // Kept as strings, since a character outside ASCII takes several bytes in UTF-8 and must be
    // removed whole.
    compiled->notAtEnd.push_back(CString(1, character).Utf8());
  }
  compiled_ = std::move(compiled);
  return S_OK;
}

std::optional<CPCREURLFormat::Range> CPCREURLFormat::Match(std::string_view text,
                                                           std::size_t from) const {
  if (!compiled_) return std::nullopt;
  const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
      pcre2_match_data_create(1, nullptr), pcre2_match_data_free);
  // The whole text is passed with a start offset, so lookbehind can see what precedes `from` and
  // the offsets count bytes from the start of `text`. Empty matches are excluded, as they would
  // not move the search on.
  while (from < text.size() && pcre2_match(compiled_->code.get(), Bytes(text), text.size(), from,
                                           PCRE2_NOTEMPTY, match.get(), nullptr) >= 0) {
    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(match.get());
    const auto address = compiled_->Shortened(text.substr(bounds[0], bounds[1] - bounds[0]));
    if (!address.empty()) return Range{bounds[0], bounds[0] + address.size()};
    // The match consisted entirely of characters that may not end an address, so the search goes
    // on behind it.
    from = bounds[1];
  }
  return std::nullopt;
}
