#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include "client/panelkit/anchors.h"
#include "client/panelkit/controls.h"
#include "client/panelkit/resources.h"

namespace panelkit {
namespace {

template <class WidgetClass>
class Button : public Control<WidgetClass> {
 public:
  explicit Button(WidgetClass* button) : Control<WidgetClass>(button) {
    QObject::connect(button, &QAbstractButton::clicked,
                     [this] { this->RaiseCommand(CommandEvent::Code::kClicked); });
  }

 protected:
  HRESULT OnGetProperty(const CString& name, VARIANT& value) override {
    if (name != L"Caption") return Component::OnGetProperty(name, value);
    value = ToCString(this->Typed().text().replace("&&", "&"));
    return S_OK;
  }

  HRESULT OnSetProperty(const CString& name, const VARIANT& value) override {
    if (name != L"Caption") return Component::OnSetProperty(name, value);
    this->Typed().setText(WithoutShortcut(TextOf(value)));
    return S_OK;
  }
};

/// Only the program makes it mixed.
class CheckBoxWidget final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 private:
  void nextCheckState() override {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
};

class CheckBox final : public Button<QCheckBox> {
 public:
  using Button::Button;

 private:
  /// By the value of "Check".
  static constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};

  HRESULT OnGetProperty(const CString& name, VARIANT& value) override {
    if (name != L"Check") return Button::OnGetProperty(name, value);
    value = int(std::ranges::find(kStates, Typed().checkState()) - kStates);
    return S_OK;
  }

  HRESULT OnSetProperty(const CString& name, const VARIANT& value) override {
    if (name != L"Check") return Button::OnSetProperty(name, value);
    const auto check = value.ToInt();
    if (!check) return E_INVALIDARG;
    const bool listed = *check >= 0 && *check < std::ssize(kStates);
    Typed().setCheckState(listed ? kStates[*check] : Qt::Checked);
    return S_OK;
  }
};

/// Its size is given, so it shortens its caption at the end to fit beside its picture.
class CoolButtonWidget final : public QToolButton {
 public:
  explicit CoolButtonWidget(QWidget* parent) : QToolButton(parent) { setProperty("role", "cool"); }

 private:
  static constexpr int kPictureSize = 14;
  static constexpr int kGap = 2;

  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton frame;
    initStyleOption(&frame);
    frame.text.clear();
    frame.icon = {};
    painter.drawComplexControl(QStyle::CC_ToolButton, frame);

    const int pictureWidth = icon().isNull() ? 0 : kPictureSize + kGap;
    const QString caption = fontMetrics().elidedText(text().trimmed().replace("&&", "&"),
                                                     Qt::ElideRight, width() - pictureWidth);
    const int left = (width() - pictureWidth - fontMetrics().horizontalAdvance(caption)) / 2;
    icon().paint(&painter, left, 0, kPictureSize, height(), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.drawItemText(rect().adjusted(left + pictureWidth, 0, 0, 0), Qt::AlignVCenter, palette(),
                         isEnabled(), caption, QPalette::ButtonText);
  }
};

class CoolButton final : public Button<QAbstractButton> {
 public:
  using Button::Button;

 private:
  /// These describe a skin. They are taken, but the style sheet decides, so that the button matches
  /// its neighbours.
  static constexpr const wchar_t* kSkinProperties[] = {
      L"BackColor",    L"BackGroundImage", L"BackGroundImageLayout", L"BorderStyle", L"Cursor",
      L"TextColor",    L"EndEllipsis",     L"NormalImage",           L"HotImage",    L"PushedImage",
      L"DisableImage", L"FocusImage",      L"ButtonMargin"};

  HRESULT OnGetProperty(const CString& name, VARIANT& value) override {
    if (name != L"ButtonImage") return Button::OnGetProperty(name, value);
    value = image_;
    return S_OK;
  }

  HRESULT OnSetProperty(const CString& name, const VARIANT& value) override {
    if (name == L"ButtonImage") {
      image_ = value.ToString().value_or(L"");
      Typed().setIcon(LoadIcon(image_));
    } else if (name == L"ResizeCtrlX") {
      const bool followsRight = value.ToBool().value_or(false);
      Anchor(Widget(), Qt::TopEdge | (followsRight ? Qt::RightEdge : Qt::LeftEdge));
    } else if (std::ranges::count(kSkinProperties, name) == 0) {
      return Button::OnSetProperty(name, value);
    }
    return S_OK;
  }

  CString image_;
};

}  // namespace

CComPtr<Component> MakeComponent(QAbstractButton* button) {
  return MakeCom<Button<QAbstractButton>>(button);
}

CComPtr<Component> MakeComponent(QCheckBox* box) { return MakeCom<CheckBox>(box); }

QWidget* NewCheckBox(QWidget* parent) { return new CheckBoxWidget(parent); }

CComPtr<Component> NewCoolButton(QWidget* parent) {
  return MakeCom<CoolButton>(new CoolButtonWidget(parent));
}

}  // namespace panelkit
