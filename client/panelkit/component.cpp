#include "client/panelkit/component.h"

#include <QMenu>

#include "client/api/ui_framework.h"
#include "client/panelkit/disposal.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/threads.h"

namespace panelkit {
namespace {

constexpr char kComponentProperty[] = "component";

/// The components that an event of `widget` passes, from its own outwards. A menu belongs to the
/// window of the control that drops it.
std::vector<CComPtr<Component>> RouteOf(const QWidget* widget) {
  std::vector<CComPtr<Component>> route;
  for (; widget; widget = widget->parentWidget()) {
    if (const auto component = FindComponent(widget)) route.push_back(component);
    if (widget->isWindow() && !qobject_cast<const QMenu*>(widget)) break;
  }
  return route;
}

/// An exception must not travel through Qt's frames; it ends the one event.
bool RunHandler(const boost::function<bool()>& handler) {
  try {
    return handler();
  } catch (const _com_error& error) {
    qWarning("An event handler failed: 0x%x", error.Error());
    return true;
  }
}

bool Deliver(const CComPtr<IUIEventPoint>& point, IUIComponent* root, const UIEvent& event) {
  return point && RunHandler([&] {
           HRESULT result = S_OK;
           bool handled = false;
           point->DispatchEvent(root, event, &result, &handled);
           return handled;
         });
}

}  // namespace

Component::Component(QWidget* widget) : widget_(widget) {
  widget->setProperty(kComponentProperty, QVariant::fromValue<void*>(this));
  // The connection is the widget's reference.
  QObject::connect(widget, &QObject::destroyed, [self = CComPtr<Component>(this)](QObject* gone) {
    gone->setProperty(kComponentProperty, {});
    self->widget_.clear();
    self->Detach();
  });
}

CComPtr<Component> FindComponent(const QWidget* widget) {
  if (!widget) return nullptr;
  return static_cast<Component*>(widget->property(kComponentProperty).value<void*>());
}

CString Component::Id() const { return widget_ ? ToCString(widget_->objectName()) : CString(); }

bool Component::Raise(const UIEvent& event) {
  if (destroyed_) return false;
  const HandlerScope scope;
  const auto route = RouteOf(widget_);
  for (const auto& component : route) {
    for (const CUIMessageFilter* filter : component->filters_) {
      if (filter->Wants(event.id)) return Deliver(filter->GetTarget(), route.back().get(), event);
    }
  }
  for (const auto& component : route) {
    if (Deliver(component->eventPoint_.Lock(), component.get(), event)) return true;
  }
  return false;
}

bool Component::OfferInput(const MSG& message) {
  if (destroyed_) return false;
  const HandlerScope scope;
  return RunHandler([&] {
    const auto window = FindComponent(widget_->window());
    const auto point = window ? window->eventPoint_.Lock() : nullptr;
    auto* filter = dynamic_cast<IUIWin32MessageFilter*>(point.get());
    if (filter && filter->PreTranslateMessage(message)) return true;
    // A copy, because a hook may register another or destroy the control.
    for (const auto& [wanted, hook] : decltype(hooks_)(hooks_)) {
      if (wanted == message.message && hook(message)) return true;
    }
    return destroyed_.load();
  });
}

HRESULT Component::WhileAlive(const boost::function<HRESULT()>& call) {
  if (destroyed_) return E_UNEXPECTED;
  const CComPtr<Component> self(this);
  HRESULT result = E_UNEXPECTED;
  CallOnUiThread([&] {
    if (!destroyed_ && widget_) result = call();
  });
  return result;
}

HRESULT Component::FindChild(const CString& id, UIComponentPtr& child) {
  return WhileAlive([&] {
    // Qt takes an empty name for any name.
    auto* found = id.empty() ? nullptr : widget_->findChild<QWidget*>(ToQString(id));
    if (!found) return E_FAIL;
    child = ComponentOf(found);
    return S_OK;
  });
}

HRESULT Component::Command(UICommand command, IXParam* param) {
  return WhileAlive([&] {
    const HandlerScope scope;
    const CComPtr<IXParam> properties = param ? CComPtr<IXParam>(param) : CreateXParam();
    return OnCommand(command, *properties);
  });
}

HRESULT Component::OnCommand(UICommand command, IXParam&) {
  if (command != UICommand::kBringToTop) return E_NOTIMPL;
  widget_->window()->raise();
  widget_->window()->activateWindow();
  return S_OK;
}

HRESULT Component::InvokeMethod(const CString&) { return destroyed_ ? E_UNEXPECTED : E_NOTIMPL; }

HWND Component::GetHwnd() {
  HWND window = nullptr;
  WhileAlive([&] {
    window = HandleOf(widget_);
    return S_OK;
  });
  return window;
}

HRESULT Component::AddFilter(CUIMessageFilter* filter) {
  if (!filter) return E_POINTER;
  return WhileAlive([&] {
    filters_.push_back(filter);
    return S_OK;
  });
}

HRESULT Component::RemoveFilter(CUIMessageFilter* filter) {
  return WhileAlive([&] { return std::erase(filters_, filter) > 0 ? S_OK : S_FALSE; });
}

HRESULT Component::RegisterEvent(InputMessage message, Hook hook) {
  if (!hook) return E_POINTER;
  return WhileAlive([&] {
    hooks_.emplace_back(message, std::move(hook));
    return S_OK;
  });
}

HRESULT Component::GetProperty(const CString& name, VARIANT& value) {
  return WhileAlive([&] { return OnGetProperty(name, value); });
}

HRESULT Component::SetProperty(const CString& name, const VARIANT& value) {
  return WhileAlive([&] {
    const HandlerScope scope;
    return OnSetProperty(name, value);
  });
}

HRESULT Component::Destroy() {
  return WhileAlive([&] {
    if (std::exchange(destroying_, true)) return S_FALSE;
    if (widget_->isWindow()) Raise({UIEventId::kDestroy});
    if (destroyed_) return S_OK;

    QWidget* root = widget_;
    for (QWidget* widget : root->findChildren<QWidget*>() + QWidgetList{root}) {
      if (const auto component = FindComponent(widget)) component->Detach();
      RetireHandle(widget);
      widget->setObjectName({});
      // This ends the loop of a dialog that is open over the window.
      if (widget->isWindow()) widget->hide();
    }
    Dispose(root);
    return S_OK;
  });
}

void Component::Detach() {
  destroyed_ = true;
  eventPoint_ = {};
  filters_.clear();
  hooks_.clear();
}

}  // namespace panelkit
