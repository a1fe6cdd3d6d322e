#include "window/hover_card.h"

#include "foundation/bus.h"
#include "foundation/errors.h"
#include "window/name_card.h"

namespace {

constexpr int kCheckIntervalMs = 500;

/// Runs on the timer thread, so it leaves the work to the bus and holds nothing of the window.
void HoverPortraitTimerProc() {
  CatchResult([] { PostBusMessage(GetMessageBus(), HoverCard::kTimerTopic); });
}

}  // namespace

void HoverCard::Show(const CString& uid, const RECT& portrait) {
  shown_ = true;
  portrait_ = portrait;
  ShowNameCard(uid, GetCursorPos(), /*active=*/true, /*fromWhatsNew=*/false,
               /*fromOperatorIcon=*/false);
  if (!timer_) timer_ = queue_timerex_task(HoverPortraitTimerProc, kCheckIntervalMs);
}

void HoverCard::OnHoverPortraitTimer() {
  const POINT pointer = GetCursorPos();
  if (!shown_ || portrait_.Contains(pointer)) return;
  if (RECT card; GetNameCardRect(card) && card.Contains(pointer)) return;
  Hide();
}

void HoverCard::Hide() {
  if (!shown_) return;
  shown_ = false;
  timer_ = nullptr;
  HideNameCard();
}
