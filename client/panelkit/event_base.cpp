#include <QPropertyAnimation>

#include "client/api/ui_framework.h"
#include "client/panelkit/anchors.h"
#include "client/panelkit/layouts.h"
#include "client/panelkit/resources.h"
#include "platform/desktop/qt_bridge.h"

using panelkit::LiveWidget;

namespace {

HRESULT SetBackground(QWidget* widget, const QBrush& brush) {
  if (!widget) return E_UNEXPECTED;
  QPalette palette = widget->palette();
  palette.setBrush(QPalette::Window, brush);
  widget->setPalette(palette);
  return S_OK;
}

}  // namespace

CUIEventBase::CUIEventBase(CString layoutPath, CString rootId)
    : layoutPath_(std::move(layoutPath)), rootId_(std::move(rootId)) {}

// The framework's weak reference to this page is dead by now, so no event reaches it.
CUIEventBase::~CUIEventBase() { DestroyUIComponent(); }

HRESULT CUIEventBase::DispatchEvent(IUIComponent* component, const UIEvent& event, HRESULT* result,
                                    bool* handled) {
  if (!result || !handled) return E_FAIL;
  const auto* created = event.As<ComponentsCreatedEvent>();
  if (created && created->root == component) root_ = component;
  *result = S_OK;
  *handled = false;
  return S_OK;
}

HRESULT CUIEventBase::LoadUIComponent(IUIComponent* parent) {
  if (GetUIComponent()) return S_FALSE;
  return panelkit::LoadLayout(layoutPath_, rootId_, parent, this, &root_) ? S_OK : E_FAIL;
}

UIComponentPtr CUIEventBase::GetUIComponent() const {
  const auto* own = dynamic_cast<panelkit::Component*>(root_.get());
  return own && own->IsDestroyed() ? nullptr : root_;
}

HRESULT CUIEventBase::DestroyUIComponent() {
  const UIComponentPtr root = GetUIComponent();
  return root ? root->Destroy() : S_FALSE;
}

HRESULT CUIEventBase::ShowUIComponent(ShowCommand command) {
  const HWND window = CUICallHelper(root_).get_Hwnd();
  ShowWindow(window, command);
  return window ? S_OK : E_UNEXPECTED;
}

bool CUIEventBase::IsUIComponentVisible() const { return CUICallHelper(root_).get_Visible(); }

HRESULT CUIEventBase::SetUIComponentPosition(const RECT& rect) {
  QWidget* widget = LiveWidget(root_.get());
  if (!widget) return E_UNEXPECTED;
  QPoint corner(rect.left, rect.top);
  if (!widget->isWindow()) corner = widget->parentWidget()->mapFromGlobal(corner);
  panelkit::Place(widget, {corner, QSize(rect.Width(), rect.Height())});
  return S_OK;
}

HRESULT CUIEventBase::GetUIComponentGetRect(RECT& rect) const {
  return CUICallHelper(root_).GetScreenRect(rect);
}

HRESULT CUIEventBase::BringUIComponentToTop() {
  QWidget* widget = LiveWidget(root_.get());
  if (!widget) return E_UNEXPECTED;
  widget->raise();
  return S_OK;
}

HRESULT CUIEventBase::AnimateComponent(int milliseconds, bool show) {
  QWidget* widget = LiveWidget(root_.get());
  if (!widget) return E_UNEXPECTED;
  delete widget->findChild<QPropertyAnimation*>("fade", Qt::FindDirectChildrenOnly);
  auto* fade = new QPropertyAnimation(widget, "windowOpacity", widget);
  fade->setObjectName("fade");
  fade->setDuration(std::max(0, milliseconds));
  fade->setStartValue(show ? 0.0 : 1.0);
  fade->setEndValue(show ? 1.0 : 0.0);
  QObject::connect(fade, &QPropertyAnimation::finished, widget, [widget, show] {
    if (!show) widget->hide();
    widget->setWindowOpacity(1);
  });
  if (show) widget->show();
  fade->start(QAbstractAnimation::DeleteWhenStopped);
  return S_OK;
}

HRESULT CUIEventBase::ChangeSkinColor(std::uint32_t color) {
  return SetBackground(LiveWidget(root_.get()), panelkit::ToQColor(color));
}

HRESULT CUIEventBase::ChangeSkinTexture(const CString& path) {
  const QPixmap texture(panelkit::ResourceFile(path));
  return texture.isNull() ? E_INVALIDARG : SetBackground(LiveWidget(root_.get()), texture);
}
