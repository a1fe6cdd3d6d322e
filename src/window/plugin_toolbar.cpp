// The plug-ins' toolbar buttons. Control n always shows the button at position n; the buttons that
// do not fit come last and have no control.
#include "foundation/errors.h"
#include "foundation/sdk_access.h"
#include "foundation/strings.h"
#include "foundation/ui_helpers.h"
#include "window/annalex_wnd.h"

namespace {

constexpr std::wstring_view kControlIdPrefix = L"ID_ANNALEX_TOOLBAR_ITEM_";
constexpr int kButtonPitch = 57;
constexpr int kMaxCaptionWidth = 50;

CString ControlId(std::size_t position) {
  return CString(kControlIdPrefix) + std::to_wstring(position);
}

CString ClickEventName(const CPluginSlotItem& button) {
  return Format(L"ims.history.toolbarbutton.clicked_%08x", button.Handle());
}

CString FitCaption(HWND window, const QVSDK::SlotItemRecord& button) {
  CString text = button.Caption + (button.Image.empty() ? L"" : L"   ");
  if (GetTextWidth(window, text) <= kMaxCaptionWidth) return text;
  while (!text.empty() && GetTextWidth(window, text + L"...") > kMaxCaptionWidth) text.pop_back();
  return text + L"...";
}

UIComponentPtr CreateControl(const UIComponentPtr& topBar, const CString& id,
                             const CString& neighbourId) {
  const int left = GetWindowRect(RequireChild(topBar, neighbourId)->GetHwnd()).left -
                   GetWindowRect(topBar->GetHwnd()).left - kButtonPitch;
  const XParamPtr place = CreateXParamPtr({{L"Left", left},
                                           {L"Top", 4},
                                           {L"Width", 55},
                                           {L"Height", 23},
                                           {L"ID", id},
                                           {L"ParentComponent", topBar}});
  UIComponentPtr control;
  CheckResult(CUIHelper::CreateComponentQI(L"coolbutton", place.get(), control));

  const wchar_t* const background = L"ID_SYS_BACKGROUND_ANNALEX_BUTTON";
  const XProperty look[] = {
      {L"BackColor", L"12632256"}, {L"BackGroundImage", L"NULL"}, {L"BackGroundImageLayout", 0},
      {L"BorderStyle", 0},         {L"Cursor", L"NULL"},          {L"Visible", true},
      {L"TextColor", L"0x806549"}, {L"EndEllipsis", true},        {L"NormalImage", background},
      {L"HotImage", background},   {L"PushedImage", background},  {L"DisableImage", background},
      {L"FocusImage", background}, {L"ResizeCtrlX", 1},           {L"ButtonMargin", 5}};
  for (const auto& [name, value] : look) CUICallHelper(control).SetProperty(name, value);
  return control;
}

}  // namespace

HRESULT CAnnalexWnd::ShowPluginButtons(const std::vector<PluginItemPtr>& buttons) {
  const std::size_t builtIn = toolbarIds_.size() - pluginButtons_.size();
  std::vector<CString> ids(toolbarIds_.begin(), toolbarIds_.begin() + builtIn);
  try {
    for (std::size_t position = 0; position < buttons.size(); ++position) {
      if (!OptionalChild(controls_.topBar, ControlId(position)) && !ids.empty() &&
          std::ssize(ids) < maxToolbarButtons_) {
        CreateControl(controls_.topBar, ControlId(position), ids.back());
      }
      ids.push_back(ControlId(position));
    }
  } catch (const _com_error&) {
    // A control that was made before the failure shows the button whose place it has.
    PaintPluginButtons();
    throw;
  }

  std::vector<CString> captions(toolbarCaptions_.begin(), toolbarCaptions_.begin() + builtIn);
  std::vector<CString> images(toolbarImages_.begin(), toolbarImages_.begin() + builtIn);
  for (const PluginItemPtr& button : buttons) {
    const auto known = std::ranges::find(pluginButtons_, button);
    const std::size_t entry = builtIn + std::size_t(known - pluginButtons_.begin());
    const bool kept = known != pluginButtons_.end();
    captions.push_back(kept ? toolbarCaptions_[entry] : button->Record().Caption);
    images.push_back(kept ? toolbarImages_[entry] : button->Record().Image);
  }

  // From here on the controls follow the lists, whatever fails.
  toolbarIds_ = std::move(ids);
  toolbarCaptions_ = std::move(captions);
  toolbarImages_ = std::move(images);
  pluginButtons_ = buttons;
  PaintPluginButtons();
  HRESULT result = CatchResult([&] { UpdateMoreButton(); });
  if (const auto spare = OptionalChild(controls_.topBar, ControlId(buttons.size()))) {
    const HRESULT destroyed = spare->Destroy();
    if (FAILED(destroyed)) {
      // A click on it would publish nothing, and a button added later makes it show again.
      CUICallHelper(spare).put_Visible(false);
      if (SUCCEEDED(result)) result = destroyed;
    }
  }
  return result;
}

void CAnnalexWnd::PaintPluginButtons() const {
  for (std::size_t position = 0; position < pluginButtons_.size(); ++position) {
    const UIComponentPtr control = OptionalChild(controls_.topBar, ControlId(position));
    if (!control) continue;
    const QVSDK::SlotItemRecord& button = pluginButtons_[position]->Record();
    const CUICallHelper helper(control);
    helper.put_Caption(FitCaption(redrawHwnd_, button));
    helper.SetProperty(L"ButtonImage", button.Image);
    helper.put_Enable(button.Status != 0);
    helper.put_Visible(true);
    TipForCtrl::Show(control->GetHwnd(), button.Tooltip);
  }
}

HRESULT CAnnalexWnd::AddToolbarButton(const PluginItemPtr& item) {
  return Guarded(windowLog, L"CAnnalexWnd::AddToolbarButton", [&] {
    std::vector<PluginItemPtr> buttons = pluginButtons_;
    buttons.push_back(item);
    const HRESULT shown = ShowPluginButtons(buttons);
    if (const auto events = GetSdkEvents()) {
      events->Declare(ClickEventName(*item), item->Record().EventValue2,
                      item->Record().EventValue1);
    }
    ThrowIfFailed(shown);
  });
}

HRESULT CAnnalexWnd::RemoveToolbarButton(const PluginItemPtr& item) {
  return Guarded(windowLog, L"CAnnalexWnd::RemoveToolbarButton", [&] {
    std::vector<PluginItemPtr> buttons = pluginButtons_;
    if (std::erase(buttons, item) == 0) return;
    const HRESULT shown = ShowPluginButtons(buttons);
    WithdrawClickEvent(*item);
    ThrowIfFailed(shown);
  });
}

void CAnnalexWnd::WithdrawClickEvent(const CPluginSlotItem& button) {
  if (const auto events = GetSdkEvents()) {
    events->Withdraw(ClickEventName(button), button.Record().EventValue1);
  }
}

UIComponentPtr CAnnalexWnd::ControlOf(const CPluginSlotItem& button) const {
  const auto found = std::ranges::find(pluginButtons_, &button, &PluginItemPtr::get);
  if (found == pluginButtons_.end()) return nullptr;
  return OptionalChild(controls_.topBar, ControlId(found - pluginButtons_.begin()));
}

void CAnnalexWnd::PutButtonProperty(const wchar_t* operation, const CPluginSlotItem& button,
                                    const wchar_t* name, const VARIANT& value) const {
  Guarded(windowLog, operation, [&] {
    if (const auto control = ControlOf(button)) {
      CheckResult(CUICallHelper(control).SetProperty(name, value));
    }
  });
}

void CAnnalexWnd::Toolbar_PutImage(const CPluginSlotItem& item) {
  PutButtonProperty(L"CAnnalexWnd::Toolbar_PutImage", item, L"ButtonImage", item.Record().Image);
}

void CAnnalexWnd::Toolbar_PutCaption(const CPluginSlotItem& item) {
  PutButtonProperty(L"CAnnalexWnd::Toolbar_PutCaption", item, L"Caption", item.Record().Caption);
}

void CAnnalexWnd::Toolbar_PutStatus(const CPluginSlotItem& item) {
  PutButtonProperty(L"CAnnalexWnd::Toolbar_PutStatus", item, L"Enable", item.Record().Status);
}

void CAnnalexWnd::Toolbar_PutTooltip(const CPluginSlotItem& item) {
  Guarded(windowLog, L"CAnnalexWnd::Toolbar_PutTooltip", [&] {
    if (const auto control = ControlOf(item))
      TipForCtrl::Show(control->GetHwnd(), item.Record().Tooltip);
  });
}

HRESULT CAnnalexWnd::OnToolbarItem(const CommandEvent& command) {
  return Guarded(windowLog, L"CAnnalexWnd::OnToolbarItem", [&] {
    const int position = StrToIntSafe(command.id.substr(kControlIdPrefix.size()).c_str());
    if (position < 0 || position >= std::ssize(pluginButtons_)) return;
    PublishSdkEvent(ClickEventName(*pluginButtons_[position]));
  });
}
