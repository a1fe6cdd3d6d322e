#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <vector>

#include <boost/function.hpp>

#include "client/api/ui_component.h"

namespace panelkit {

/// The component of one widget, whose object name is the control's id. The widget holds a reference
/// to it until the widget is destroyed. A kind of control overrides the three `On...` functions,
/// which run on the UI thread and only while the widget exists.
class Component : public ComObject<IUIComponent>, public IUIProperty {
 public:
  explicit Component(QWidget* widget);

  /// Null once the widget is deleted. A destroyed control keeps its hidden widget for as long as an
  /// event handler may still be using it.
  QWidget* Widget() const { return widget_; }
  CString Id() const;
  /// Any thread.
  bool IsDestroyed() const { return destroyed_; }

  /// Delivers an event of this control; true when somebody handled it.
  bool Raise(const UIEvent& event);
  /// Makes this the root of a layout whose events go to `point`.
  void SetEventPoint(IUIEventPoint* point) { eventPoint_ = point; }
  /// Shows a key or click for this control to its window's filter and then to its hooks; true when
  /// it was consumed.
  bool OfferInput(const MSG& message);

  HRESULT FindChild(const CString& id, UIComponentPtr& child) final;
  HRESULT Command(UICommand command, IXParam* param) final;
  HRESULT InvokeMethod(const CString& name) override;
  HWND GetHwnd() final;
  HRESULT AddFilter(CUIMessageFilter* filter) final;
  HRESULT RemoveFilter(CUIMessageFilter* filter) final;
  HRESULT RegisterEvent(InputMessage message, Hook hook) final;
  HRESULT Destroy() final;
  HRESULT GetProperty(const CString& name, VARIANT& value) final;
  HRESULT SetProperty(const CString& name, const VARIANT& value) final;

 protected:
  struct PartOf {
    QWidget* widget;
  };
  /// For something in a widget that has a component of its own, such as a menu's item. The widget
  /// does not hold it.
  explicit Component(PartOf whole) : widget_(whole.widget) {}

  virtual HRESULT OnCommand(UICommand command, IXParam& param);
  virtual HRESULT OnGetProperty(const CString& name, VARIANT& value);
  virtual HRESULT OnSetProperty(const CString& name, const VARIANT& value);

 private:
  /// Runs `call` on the UI thread, provided that the control exists.
  HRESULT WhileAlive(const boost::function<HRESULT()>& call);
  /// Ends the events and lets go of what the owners gave.
  void Detach();

  QPointer<QWidget> widget_;
  std::atomic<bool> destroyed_ = false;
  bool destroying_ = false;
  WeakPtr<IUIEventPoint> eventPoint_;
  std::vector<CUIMessageFilter*> filters_;
  std::vector<std::pair<InputMessage, Hook>> hooks_;
};

/// The widget's component if it has one yet.
CComPtr<Component> FindComponent(const QWidget* widget);

/// The widget's component, made on first use.
CComPtr<Component> ComponentOf(QWidget* widget);

/// Lets layouts use a widget class that Qt does not know, such as "BrowserView" or "ContactTree".
/// The factory makes the widget under `parent`, and its component.
void RegisterControl(const QString& className,
                     boost::function<CComPtr<Component>(QWidget* parent)> factory);

}  // namespace panelkit
