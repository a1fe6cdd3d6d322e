// The properties that every control has, and their typed access.
#include <QApplication>

#include "client/panelkit/anchors.h"
#include "client/panelkit/component.h"
#include "client/panelkit/resources.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/threads.h"

namespace panelkit {
namespace {

// Holds the number as the caller gave it, not the colour that is shown. TextColor therefore reads
// back unchanged even when SetTextColor has put the grey of hints in its place.
constexpr char kTextColorProperty[] = "textColor";
/// A lighter text could not be read on a light window, and is shown in the grey of hints.
constexpr int kPalestText = 160;

struct Dimension {
  const wchar_t* name;
  int (QRect::*get)() const;
  void (QRect::*set)(int);
};

// The move functions shift the rectangle and keep its size. With Left 10 and Width 100, setting
// Left to 30 keeps the width at 100, where QRect::setLeft would hold the right edge still and
// shrink it to 80.
constexpr Dimension kDimensions[] = {
    {L"Left", &QRect::left, &QRect::moveLeft},
    {L"Top", &QRect::top, &QRect::moveTop},
    {L"Width", &QRect::width, &QRect::setWidth},
    {L"Height", &QRect::height, &QRect::setHeight},
};

/// A colour is a number, or a text that holds one in decimal or, after "0x", in hexadecimal.
HRESULT SetTextColor(QWidget* widget, const VARIANT& value) {
  bool isNumber = false;
  // Base 0 lets the prefix choose, so "255" and "0xFF" both give 255. A value that has no text
  // becomes an empty one, which is no number and is refused.
  const uint color = ToQString(value.ToString().value_or(L"")).toUInt(&isNumber, 0);
  if (!isNumber) return E_INVALIDARG;
  // A property that was never set is an invalid QVariant and differs even from 0, so a first black
  // is still applied.
  if (widget->property(kTextColorProperty) == QVariant(color)) return S_OK;
  widget->setProperty(kTextColorProperty, color);
  QColor shown = ToQColor(color);
  // Lightness is midway between the strongest and the weakest channel: 0xFFFFFF has 255 and turns
  // grey, while pure red, 0x0000FF, has about 127 and stays.
  if (shown.lightness() > kPalestText) shown = QApplication::palette().placeholderText().color();
  // Named by class, so that neither the widget's menu nor its tooltip takes the colour.
  widget->setStyleSheet(
      QString(".%1:enabled { color: %2; }").arg(widget->metaObject()->className(), shown.name()));
  return S_OK;
}

}  // namespace

HRESULT Component::OnGetProperty(const CString& name, VARIANT& value) {
  for (const Dimension& dimension : kDimensions) {
    if (name != dimension.name) continue;
    value = (PlaceOf(widget_).*dimension.get)();
    return S_OK;
  }
  if (name == L"Caption") {
    value = ToCString(widget_->windowTitle());
  } else if (name == L"Enable") {
    // The control's own state. isEnabled() would also be false while only a parent is disabled.
    value = !widget_->testAttribute(Qt::WA_ForceDisabled);
  } else if (name == L"Visible") {
    // Likewise isHidden() tells of the control itself, where isVisible() would be false under a
    // hidden parent.
    value = !widget_->isHidden();
  } else if (name == L"TextColor") {
    value = widget_->property(kTextColorProperty).toUInt();
  } else {
    return E_INVALIDARG;
  }
  return S_OK;
}

HRESULT Component::OnSetProperty(const CString& name, const VARIANT& value) {
  for (const Dimension& dimension : kDimensions) {
    if (name != dimension.name) continue;
    if (!value.ToInt()) return E_INVALIDARG;
    // Place takes a whole rectangle, so the present one is read, changed in one dimension and
    // written back.
    QRect place = PlaceOf(widget_);
    (place.*dimension.set)(*value.ToInt());
    Place(widget_, place);
    return S_OK;
  }
  if (name == L"TextColor") return SetTextColor(widget_, value);
  // A value of the wrong kind fails its condition here and ends in the same E_INVALIDARG as an
  // unknown name.
  if (name == L"Caption" && value.ToString()) {
    widget_->setWindowTitle(ToQString(*value.ToString()));
  } else if (name == L"Enable" && value.ToBool()) {
    widget_->setEnabled(*value.ToBool());
  } else if (name == L"Visible" && value.ToBool()) {
    widget_->setVisible(*value.ToBool());
  } else {
    return E_INVALIDARG;
  }
  return S_OK;
}

}  // namespace panelkit

VARIANT CUICallHelper::GetProperty(const CString& name) const {
  VARIANT value;
  // The cast of a null component gives null too. The result code is dropped, so a failure leaves
  // the caller with whatever `value` holds, by default an empty VARIANT.
  if (auto* properties = dynamic_cast<IUIProperty*>(component_.get())) {
    properties->GetProperty(name, value);
  }
  return value;
}

HRESULT CUICallHelper::SetProperty(const CString& name, const VARIANT& value) const {
  auto* properties = dynamic_cast<IUIProperty*>(component_.get());
  return properties ? properties->SetProperty(name, value) : E_POINTER;
}

HRESULT CUICallHelper::GetScreenRect(RECT& rect) const {
  const HWND window = get_Hwnd();
  if (!window) return E_UNEXPECTED;
  // The lambda writes to the caller's `rect` by reference, so it has to have run by the time
  // CallOnUiThread returns. Without a window `rect` stays as it was.
  CallOnUiThread([&] { rect = GetWindowRect(window); });
  return S_OK;
}

HRESULT CUICallHelper::Update() const {
  const HWND window = get_Hwnd();
  if (!window) return E_UNEXPECTED;
  CallOnUiThread([&] { RedrawWindow(window); });
  return S_OK;
}
