/*
 * Converts a message body to HTML in one pass from front to back. `Converter::Run` reads a code
 * letter, `Apply` lets the matching method take its value from `rest_` and add to `html_`, and
 * `Run` then drops what is left before the next backslash. Colour, face and size are only noted in
 * `font_` and show in the next run of text, while the style toggles write to the page at once.
 */
#include "rendering/rich_text.h"

#include "foundation/services.h"
#include "foundation/strings.h"
#include "platform/files.h"
#include "rendering/font_state.h"
#include "rendering/html_text.h"
#include "rendering/links.h"
#include "rendering/picture_code.h"

namespace {

constexpr wchar_t kEscape = L'\\';

CString Anchor(std::wstring_view address, std::wstring_view text) {
  return L"<a href=\"" + EscapeEntities(address) + L"\">" + EscapeEntities(text) + L"</a>";
}

CString ElementToHtml(const CString& value) {
  NoCaseMap attributes;
  for (const CString& pair : value.Split(L"?&")) {
    // The first equals sign divides the pair, so "text=a=b" has the value "a=b".
    const auto equals = pair.find(L'=');
    if (equals != CString::npos) attributes[CString(pair, 0, equals)] = pair.substr(equals + 1);
  }
  if (!attributes[L"type"].EqualsNoCase(L"hyperlink")) return {};
  return Anchor(attributes[L"href"], attributes[L"text"]);
}

class Converter {
 public:
  Converter(std::wstring_view body, const CString& idBase) : rest_(body), idBase_(idBase) {}

  CString Run() {
    // After `TakeValue` the rest is empty or begins with a backslash, so the letter is at index 1.
    // A lone backslash at the end stops the loop. An unknown letter does nothing in `Apply`, and
    // its value is dropped here.
    for (TakeValue(); rest_.size() >= 2; TakeValue()) {
      const wchar_t code = rest_[1];
      rest_.remove_prefix(2);
      Apply(code);
    }
    return html_ + font_.CloseStyles();
  }

 private:
  void Apply(wchar_t code) {
    switch (code) {
      case L'B':
        html_ += font_.Toggle(FontState::kBold);
        break;
      case L'I':
        html_ += font_.Toggle(FontState::kItalic);
        break;
      case L'U':
        html_ += font_.Toggle(FontState::kUnderline);
        break;
      case L'D':
        html_ += font_.Toggle(FontState::kStrike);
        break;
      case L'C':
        font_.SetColour(TakeValue());
        break;
      case L'F':
        font_.SetFace(TakeValue());
        break;
      case L'S':
        font_.SetSize(TakeValue());
        break;
      case L'R':
        font_ = {};
        break;
      case L'T':
        WriteRun(TakeRun());
        break;
      case L'P':
        html_ += TakePictureCode(rest_);
        break;
      case L'L':
        WriteLink();
        break;
      case L'E':
        html_ += ElementToHtml(TakeValue());
        break;
    }
  }

  CString Take(std::size_t length) {
    const CString taken(rest_.substr(0, length));
    // Uses the size taken, not `length`, which is npos when no further code follows.
    rest_.remove_prefix(taken.size());
    return taken;
  }

  CString TakeValue() { return Take(rest_.find(kEscape)); }

  // Like a value, but a doubled backslash does not end it.
  CString TakeRun() {
    // In "a\\b\T" the backslash at 1 is doubled, so the search goes on from 3 and ends at 4. The
    // run is "a\\b", which `WriteRun` shows as "a\b".
    auto end = rest_.find(kEscape);
    while (end != rest_.npos && rest_.substr(end + 1).starts_with(kEscape)) {
      end = rest_.find(kEscape, end + 2);
    }
    return Take(end);
  }

  void WriteRun(const CString& run) {
    // Line breaks after a shortcut are left out of the lookup, and vanish if it is an emotion;
    // otherwise the whole run is written as text.
    if (run.starts_with(L'/') && WriteEmotion(run.substr(0, run.find_last_not_of(L"\r\n") + 1))) {
      return;
    }
    html_ += font_.OpenTag() + LinksToImages(run.Replaced(L"\\\\", L"\\"), idBase_) + L"</font>";
  }

  // False when the shortcut is not that of a built-in emotion.
  bool WriteEmotion(const CString& shortcut) {
    // Loaded at the first run that begins with a slash, then kept for the rest of the body.
    if (!emotions_) {
      ThrowIfFailed(GetEmotionServiceObject(emotions_));
      ThrowIfFailed(emotions_->Load());
    }
    CComPtr<IEmotion> emotion;
    bool builtIn = false;
    if (SUCCEEDED(emotions_->FindByShortcut(shortcut, emotion))) emotion->IsBuiltIn(builtIn);
    if (!builtIn) return false;

    CString key;
    CString caption;
    emotion->GetKey(key);
    emotion->GetCaption(caption);
    html_ += Format(L"<IMG class=\"ImageStyle\" alt='%s' src=\"pic:emotion|%s\">",
                    EscapeEntities(key + L' ' + caption), UrlEscapeSegment(key));
    return true;
  }

  // An address may hold backslashes, and so further link codes. One dollar sign ends only one
  // address, or a short body could make a page of any size.
  void WriteLink() {
    // In "\La\Lb$t" the first link has the address "a\Lb" and leaves 1 character after the dollar
    // sign. At the second code 3 characters remain, so that sign is already used and no link is
    // written.
    if (rest_.size() > afterLastDollar_) return;
    const auto dollar = rest_.find(L'$');
    if (dollar == rest_.npos) {
      // No dollar sign is left, so later link codes return without searching again.
      afterLastDollar_ = 0;
      return;
    }
    const std::wstring_view after = rest_.substr(dollar + 1);
    afterLastDollar_ = after.size();
    html_ += Anchor(rest_.substr(0, dollar), after.substr(0, after.find(kEscape)));
  }

  std::wstring_view rest_;
  const CString& idBase_;
  CString html_;
  FontState font_;
  CComPtr<IEmotionService> emotions_;
  std::size_t afterLastDollar_ = std::wstring_view::npos;  // how much of the body follows it
};

}  // namespace

CString RichTextToHtml(std::wstring_view body, const CString& idBase) {
  return Converter(body.substr(0, body.find(L'\0')), idBase).Run();
}
