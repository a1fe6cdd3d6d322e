#include "foundation/pic_url.h"

#include "platform/files.h"

bool ParsePicUrl(const CString& text, PicUrl& result) {
  static constexpr std::wstring_view kScheme = L"pic:";
  const auto piece = [&](std::size_t begin, std::size_t end) {
    return UrlUnescape(text.substr(begin, end - begin));
  };

  result = {};
  const auto start = text.find(kScheme);
  const auto bar = text.find(L'|', start);
  if (bar == text.npos) return false;
  auto mark = text.find(L'?', bar);
  result.kind = piece(start + kScheme.size(), bar);
  result.name = piece(bar + 1, mark);

  for (std::size_t equals; (equals = text.find(L'=', mark)) != text.npos;) {
    const auto next = text.find_first_of(L"?&", equals);
    result.params[piece(mark + 1, equals)] = piece(equals + 1, next);
    mark = next;
  }
  return true;
}
