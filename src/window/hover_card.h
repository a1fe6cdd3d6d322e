#pragma once

#include "client/api/core.h"
#include "platform/windows.h"

/// Keeps the name card of a portrait open while the pointer is on the portrait or on the card. UI
/// thread.
class HoverCard {
 public:
  /// Posted on the default bus twice a second while a card shows; the owner answers with
  /// `OnHoverPortraitTimer`.
  static constexpr wchar_t kTimerTopic[] = L"updatehoverportraittimer";

  /// Opens the card at the pointer, in place of the one that shows.
  void Show(const CString& uid, const RECT& portrait);
  /// Hides the card once the pointer has left.
  void OnHoverPortraitTimer();
  /// Hides a card that shows, also one that no check watches because the core gave no timer.
  void Hide();

 private:
  bool shown_ = false;
  RECT portrait_;
  /// Runs while a card shows, unless the core has no timer to give.
  TimerTaskHandle timer_;
};
