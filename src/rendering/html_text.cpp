/*
 * Each public function runs the same loop, `Escape`, with its own choice of replacements. The
 * attribute and text variants fall back on `MarkupEntity`, so a change there reaches all three.
 */
#include "rendering/html_text.h"

namespace {

constexpr wchar_t kBlank[] = L"&nbsp;";

const wchar_t* MarkupEntity(wchar_t character) {
  switch (character) {
    case L'"':
      return L"&quot;";
    case L'&':
      return L"&amp;";
    case L'\'':
      return L"&#039;";
    case L'<':
      return L"&lt;";
    case L'>':
      return L"&gt;";
    default:
      return nullptr;
  }
}

const wchar_t* AttributeEntity(wchar_t character) {
  // An empty string drops the character, whereas null would keep it unchanged.
  if (character == L'\r') return L"";
  return character == L' ' ? kBlank : MarkupEntity(character);
}

const wchar_t* TextEntity(wchar_t character) {
  switch (character) {
    case L'\t':
      return L"&nbsp;&nbsp;&nbsp;";
    case L'\n':
    case L'\v':
    case L'\r':
      return L"<br>";
    case L' ':
      return kBlank;
    default:
      return MarkupEntity(character);
  }
}

CString Escape(std::wstring_view text, const wchar_t* (*entityOf)(wchar_t)) {
  CString html;
  html.reserve(text.size());
  for (const wchar_t character : text) {
    if (const wchar_t* entity = entityOf(character)) {
      html += entity;
    } else {
      html += character;
    }
  }
  return html;
}

}  // namespace

CString EscapeMarkup(std::wstring_view text) { return Escape(text, MarkupEntity); }

CString EscapeEntities(std::wstring_view text) { return Escape(text, AttributeEntity); }

CString EscapeTextToHtml(std::wstring_view text) {
  // A CR LF pair becomes one LF first, or it would give two breaks: "a\r\nb" becomes "a<br>b". A
  // lone CR still gives a break.
  return Escape(CString(text.substr(0, text.find(L'\0'))).Replaced(L"\r\n", L"\n"), TextEntity);
}
