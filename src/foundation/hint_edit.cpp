/*
 * Switches an edit between its hint and typed text, with `hintShown` telling which of them the
 * caption is. Gaining the focus and Escape lead to `BeginTyping`; attaching, and losing the focus
 * while empty, lead to `ShowHint`. `GetText` goes by the flag, so the hint is not taken for input.
 */
#include "foundation/hint_edit.h"

#include "foundation/errors.h"

// The flag changes before the caption does, because the edit reports a new caption at once.
struct CHintEdit::State {
  void BeginTyping(bool clear) {
    hintShown = false;
    if (clear) CheckResult(CUICallHelper(edit).put_Caption(L""));
    CheckResult(CUICallHelper(edit).put_TextColor(kTextColor));
  }

  void ShowHint() {
    hintShown = true;
    CheckResult(CUICallHelper(edit).put_Caption(hint));
    CheckResult(CUICallHelper(edit).put_TextColor(hintColor));
  }

  static constexpr std::uint32_t kTextColor = 0;

  UIComponentPtr edit;
  // Starting as true lets `GetText` answer with an empty string before `Attach`, without touching
  // the null edit.
  bool hintShown = true;
  CString hint;
  std::uint32_t hintColor = 0;
};

CHintEdit::CHintEdit() : state_(std::make_shared<State>()) {}

void CHintEdit::SetHintColor(std::uint32_t color) { state_->hintColor = color; }

HRESULT CHintEdit::Attach(const UIComponentPtr& edit, const CString& hint) {
  state_->edit = edit;
  state_->hint = hint;
  return CatchResult([&] {
    state_->ShowHint();
    return edit->RegisterEvent(InputMessage::kKeyDown,
                               [weak = std::weak_ptr(state_)](const MSG& message) {
                                 // The hook holds the state weakly, so once the owner is gone
                                 // `lock` gives null and the hook just answers false.
                                 const auto state = weak.lock();
                                 if (!state || message.key != VirtualKey::kEscape) return false;
                                 // The result is dropped: Escape answers true even when emptying
                                 // the edit fails.
                                 CatchResult([&] { state->BeginTyping(true); });
                                 return true;
                               });
  });
}

CString CHintEdit::GetText() const {
  return state_->hintShown ? CString() : CUICallHelper(state_->edit).get_Caption();
}

HRESULT CHintEdit::OnEditNotify(CommandEvent::Code code) {
  return CatchResult([&] {
    if (code == CommandEvent::Code::kSetFocus) {
      // The old flag decides whether to clear: a showing hint is removed, but "abc" typed earlier
      // stays when the focus returns.
      state_->BeginTyping(state_->hintShown);
    } else if (code == CommandEvent::Code::kKillFocus && GetText().empty()) {
      // Only the hint is grey: a word that was typed must not look like no word at all.
      state_->ShowHint();
    }
  });
}
