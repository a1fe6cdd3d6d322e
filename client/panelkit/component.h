#pragma once

#include <QPointer>
#include <QWidget>

#include <boost/function.hpp>

#include "client/api/ui_component.h"

namespace panelkit {

/// The component of one widget, whose object name is the control's id. The widget holds a reference
/// to it until the widget is destroyed. A kind of control overrides the three `On...` functions,
/// which run on the UI thread and only while the widget exists.
class Component : public ComObject<IUIComponent>, public IUIProperty {
 public:
  explicit Component(QWidget* widget);

  /// Null once the control is destroyed.
  QWidget* Widget() const { return widget_; }
  CString Id() const;

  /// Delivers an event of this control; true when somebody handled it.
  bool Raise(const UIEvent& event);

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
  virtual HRESULT OnCommand(UICommand command, IXParam& param);
  virtual HRESULT OnGetProperty(const CString& name, VARIANT& value);
  virtual HRESULT OnSetProperty(const CString& name, const VARIANT& value);

 private:
  QPointer<QWidget> widget_;
};

/// The widget's component, made on first use.
CComPtr<Component> ComponentOf(QWidget* widget);

/// Lets layouts use a widget class that Qt does not know, such as "BrowserView" or "ContactTree".
/// The factory makes the widget under `parent`, and its component.
void RegisterControl(const QString& className,
                     boost::function<CComPtr<Component>(QWidget* parent)> factory);

}  // namespace panelkit
