// The toolbar, the backup tip, and what follows from the window's size and place.
#include "foundation/services.h"
#include "foundation/texts.h"
#include "foundation/ui_helpers.h"
#include "window/annalex_wnd.h"

namespace {

// Fills the toolbar's lists, works out from the window's width how many buttons fit, and keeps the
// backup tip at its button. `InitToolbarButton` builds three parallel lists, and `OnSize` sets the
// limit that `UpdateMoreButton` compares with their length. The tip is made on first use by
// `ShowBackupWizardTip`; moving and hiding touch it only while it shows.
constexpr wchar_t kBackupButtonId[] = L"ID_ANNALEX_BACKUP_BUTTON";

// The id serves twice: it finds the control, and behind "HistoryMananger." it is the resource key
// of the caption.
struct ToolbarButton {
  const wchar_t* id;
  const wchar_t* image;
  const wchar_t* tipKey;
  bool onlyOnTradeSite = false;
};

// In the order of the toolbar's lists.
constexpr ToolbarButton kToolbarButtons[] = {
    {L"ID_ANNALEX_RECOVERY_BUTTON", L"Annalex\\Restore_Pic.png", L"HistoryMananger.Tip_RestoreBtn"},
    {kBackupButtonId, L"Annalex\\Backup_Pic.png", L"HistoryMananger.Tip_BackupBtn"},
    {L"ID_ANNALEX_REFRESH_BUTTON", L"Annalex\\Refresh_Pic.png", L"HistoryMananger.Tip_RefreshBtn"},
    {L"ID_ANNALEX_REPORT_BUTTON", L"Annalex\\Report_Pic.png", L"HistoryMananger.Tip_ReportBtn",
     true},
};
// The buttons' positions in that list, in the order in which they get their tooltips.
constexpr std::size_t kTipOrder[] = {1, 0, 2, 3};

// Beyond the narrow width, each pitch past the base width makes room for one more button.
constexpr int kNarrowWidth = 910;
constexpr int kToolbarBaseWidth = 850;
constexpr int kButtonPitch = 57;

constexpr wchar_t kTipSeenSetting[] = L"wizard_backup_hismsg";
constexpr int kTipLifeMs = 10000;
constexpr int kTipWidth = 200;

// The splitter is only ever pulled back to the limit. With a bar of 8 and a right panel of at
// least 560, a window 1000 wide gives 1000 - 8 - 560 - 15 = 417.
void KeepRoomForRightArea(const UIComponentPtr& splitter, int windowWidth) {
  constexpr int kMargin = 15;
  const int limit = windowWidth - GetCompIntProperty(splitter, 8, L"SplitBarWidth") -
                    GetCompIntProperty(splitter, 560, L"PanelMinSize2") - kMargin;
  if (GetCompIntProperty(splitter, 1024, L"SplitterPos") >= limit) SetSplitterPos(splitter, limit);
}

}  // namespace

HRESULT CAnnalexWnd::InitToolbarButton() {
  return Guarded(windowLog, L"CAnnalexWnd::InitToolbarButton", [&] {
    const bool tradeSite = IsTradeSiteLogin();
    const auto shown = [&](const ToolbarButton& button) {
      return tradeSite || !button.onlyOnTradeSite;
    };
    // Whole before the first lookup, since the plug-ins' buttons come behind these entries.
    toolbarIds_.clear();
    toolbarCaptions_.clear();
    toolbarImages_.clear();
    for (const ToolbarButton& button : kToolbarButtons) {
      if (!shown(button)) continue;
      CString caption = GetResourceString(CString(L"HistoryMananger.") + button.id);
      // Only leading white space goes; a caption of nothing else becomes empty.
      caption.erase(caption.begin(), std::ranges::find_if_not(caption, iswspace));
      // One index must mean the same button in all three lists, so they grow together.
      toolbarIds_.push_back(button.id);
      toolbarCaptions_.push_back(std::move(caption));
      toolbarImages_.push_back(button.image);
    }

    controls_.topBar = RequireChild(GetUIComponent(), L"ID_ANNALEX_WINDOW_TOP");
    // These positions index `kToolbarButtons`, not `toolbarIds_`, which may lack a button;
    // reordering that array means changing `kTipOrder` too.
    for (const std::size_t position : kTipOrder) {
      const ToolbarButton& button = kToolbarButtons[position];
      if (!shown(button)) continue;
      TipForCtrl::Show(RequireChild(controls_.topBar, button.id)->GetHwnd(),
                       GetResourceString(button.tipKey));
    }
    UpdateMoreButton();
  });
}

void CAnnalexWnd::UpdateMoreButton() {
  // A list that exactly fills the limit needs no such button.
  CUICallHelper(RequireChild(controls_.topBar, L"ID_ANNALEX_MORE_BUTTON"))
      .put_Visible(std::ssize(toolbarIds_) > maxToolbarButtons_);
}

void CAnnalexWnd::OnSize(const SizeEvent& size) {
  if (controls_.splitter && size.type == SizeEvent::Type::kRestored) {
    KeepRoomForRightArea(controls_.splitter, size.width);
  }
  const int formerMax = std::exchange(maxToolbarButtons_, kLeastToolbarButtons);
  if (size.width > kNarrowWidth) {
    // Whole pitches count: 963 gives 113 / 57 = 1 more button, 964 gives 2. At 910 or less none is
    // added, although the division would yield 1.
    maxToolbarButtons_ += (size.width - kToolbarBaseWidth) / kButtonPitch;
  }
  // Most steps of a resize leave the number unchanged, and the buttons are then not laid out
  // again.
  if (maxToolbarButtons_ != formerMax && !pluginButtons_.empty()) ShowPluginButtons(pluginButtons_);
  if (built_ && IsBackupTipShown() && !IsIconic(ownerHwnd_)) ShowBackupWizardTip();
}

void CAnnalexWnd::OnMove() {
  // The tip was placed relative to the window, so a move needs no new coordinates.
  if (IsBackupTipShown() && !IsIconic(ownerHwnd_)) backupTip_->MoveTip();
}

void CAnnalexWnd::OfferBackupTip() {
  // An empty or non-numeric setting reads as 0, so the tip is offered.
  if (_wtoi(IMCU_GetConfig(kTipSeenSetting).c_str()) == 0) ShowBackupWizardTip();
}

void CAnnalexWnd::ShowBackupWizardTip() {
  RECT button;
  RECT window;
  // Both rectangles are needed before anything is made; on failure the setting stays unwritten and
  // the tip can be offered another time.
  if (FAILED(
          CUICallHelper(OptionalChild(GetUIComponent(), kBackupButtonId)).GetScreenRect(button)) ||
      FAILED(CUICallHelper(GetUIComponent()).GetScreenRect(window))) {
    return;
  }
  if (!backupTip_) {
    backupTip_ = std::make_unique<CSimpleToolTip>(L"AnnalexWnd", ownerHwnd_);
    backupTip_->EnableAutoDestroy(true);
    backupTip_->SetAutoDestroyTime(kTipLifeMs);
    backupTip_->SetClickDestroyFlag(true);
    // Written once the tip object exists, not when the user closes it.
    IMCU_SetConfig(kTipSeenSetting, L"1");
  }
  // Screen coordinates become window ones, centred below the button: left 300, width 40 and window
  // left 100 give 300 - 100 + 20 = 220.
  backupTip_->ShowTip(GetResourceString(L"wizard.backup_hismsg"),
                      button.left - window.left + button.Width() / 2, button.bottom - window.top,
                      kTipWidth);
}

void CAnnalexWnd::HideBackupTip() {
  if (IsBackupTipShown()) backupTip_->UnShowTip();
}

// The object can outlast its display, so both checks are needed; callers rely on the first before
// they dereference it.
bool CAnnalexWnd::IsBackupTipShown() const { return backupTip_ && backupTip_->IsShow(); }
