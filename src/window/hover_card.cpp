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
  portrait_ = portrait;
  ShowNameCard(uid, GetCursorPos(), /*active=*/true, /*fromWhatsNew=*/false,
               /*fromOperatorIcon=*/false);
  if (!timer_) timer_ = queue_timerex_task(HoverPortraitTimerProc, kCheckIntervalMs);
}

void HoverCard::OnHoverPortraitTimer() {
  const POINT pointer = GetCursorPos();
  if (!timer_ || portrait_.Contains(pointer)) return;
  if (RECT card; GetNameCardRect(card) && card.Contains(pointer)) return;
  Hide();
}

void HoverCard::Hide() {
  if (!timer_) return;
  timer_ = nullptr;
  HideNameCard();
}
