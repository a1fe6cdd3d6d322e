/*
 * Shows an address with a warning and lets the user open it or leave it. `SetPromptWithOutCheck`
 * only stores its arguments; `OnComponentsCreated` reads them to fill and place the dialog, so it
 * has to be called before the controls are made. The two buttons arrive in `OnEvent`, which ends
 * the dialog or, when the address cannot be opened, leaves it up with the reason.
 */
#include <QPlainTextEdit>

#include "client/api/client_windows.h"
#include "client/api/ui_page.h"
#include "client/contacts/looks.h"
#include "client/panelkit/resources.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/shell.h"

namespace {

constexpr wchar_t kOpenButton[] = L"ID_UNSAFEURLPROMPT_OPEN_BUTTON";
constexpr wchar_t kCancelButton[] = L"ID_UNSAFEURLPROMPT_CANCEL_BUTTON";

bool IsWebAddress(const CString& url) {
  const CString lowered = url.Lowered();
  return lowered.starts_with(L"http://") || lowered.starts_with(L"https://");
}

class UnsafeUrlPrompt final : public CUnsafeUrlPromptDlg, public CUIEventImpl {
 public:
  UnsafeUrlPrompt() : CUIEventImpl(L"common\\UnsafeUrlPrompt.xml", L"ID_UNSAFEURLPROMPT_DLG") {}

  void SetPromptWithOutCheck(const CString& url, POINT position, PromptType type) override {
    url_ = url;
    position_ = position;
    type_ = type;
  }

  IUIEventPoint* GetEventPoint() override { return this; }

 private:
  HRESULT OnComponentsCreated() override {
    QWidget* const dialog = WidgetOf(GetUIComponent()->GetHwnd());
    auto* const address = dialog->findChild<QPlainTextEdit*>("ID_UNSAFEURLPROMPT_URL_EDIT");
    if (!address) return E_FAIL;
    // Set as plain text, so that markup within the address is shown as it stands. It may wrap
    // anywhere, as a long address need not contain a space.
    address->setPlainText(ToQString(url_));
    address->setWordWrapMode(QTextOption::WrapAnywhere);

    const bool unsafe = type_ == PromptType::kUnsafe;
    Say(L"ID_UNSAFEURLPROMPT_HEADING_LABEL", unsafe ? "UnsafeHeading" : "CautionHeading");
    Say(L"ID_UNSAFEURLPROMPT_ADVICE_LABEL", unsafe ? "UnsafeAdvice" : "CautionAdvice");
    Control(L"ID_UNSAFEURLPROMPT_WARNING_IMAGE").put_Visible(unsafe);
    // Must follow the texts above, since `Refuse` replaces the heading and the advice.
    if (!IsWebAddress(url_)) Refuse("NotWeb");
    // A stray key must not open the address.
    SetFocus(Control(kCancelButton).get_Hwnd());

    const QRect place(QPoint(position_.x, position_.y), dialog->size());
    dialog->move(client::KeptOnScreen(place).topLeft());
    return S_OK;
  }

  bool OnEvent(const UIEvent& event) override {
    const auto* command = event.As<CommandEvent>();
    if (!command || (command->id != kOpenButton && command->id != kCancelButton)) return false;
    const bool open = command->id == kOpenButton;
    // Cancel skips the call and ends with IDCANCEL. Open ends with IDOK only if the address was
    // opened; otherwise the dialog stays.
    if (open && !ShellOpenUrl(url_)) {
      Refuse("NotOpened");
    } else {
      CDialogHelper::EndDialog(GetUIComponent().get(), open ? IDOK : IDCANCEL);
    }
    return true;
  }

  CUICallHelper Control(const CString& id) const {
    UIComponentPtr control;
    GetUIComponent()->FindChild(id, control);
    return CUICallHelper(control);
  }

  void Say(const CString& labelId, const QString& textName) const {
    // "NotWeb" is looked up as "UnsafeUrlPrompt.NotWeb".
    Control(labelId).put_Caption(ToCString(panelkit::TableText("UnsafeUrlPrompt." + textName)));
  }

  /// The address stays, so that it can be copied.
  void Refuse(const QString& reasonName) const {
    Say(L"ID_UNSAFEURLPROMPT_HEADING_LABEL", "RefusedHeading");
    Say(L"ID_UNSAFEURLPROMPT_ADVICE_LABEL", reasonName);
    Control(kOpenButton).put_Enable(false);
  }

  CString url_;
  POINT position_;
  PromptType type_ = PromptType::kUnsafe;
};

}  // namespace

CComPtr<CUnsafeUrlPromptDlg> CUnsafeUrlPromptDlg::Create() { return MakeCom<UnsafeUrlPrompt>(); }
