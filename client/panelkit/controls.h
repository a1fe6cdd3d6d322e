// The kinds of controls. Each function makes the component of a widget of its class.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QTabBar>
#include <QTreeWidget>

#include "client/panelkit/component.h"
#include "platform/desktop/qt_bridge.h"

namespace panelkit {

CComPtr<Component> MakeComponent(QAbstractButton* button);
CComPtr<Component> MakeComponent(QCheckBox* box);
CComPtr<Component> MakeComponent(QLabel* label);
CComPtr<Component> MakeComponent(QLineEdit* edit);
CComPtr<Component> MakeComponent(QComboBox* box);
CComPtr<Component> MakeComponent(QDateEdit* picker);
CComPtr<Component> MakeComponent(QProgressBar* bar);
CComPtr<Component> MakeComponent(QSplitter* splitter);
CComPtr<Component> MakeComponent(QTabBar* strip);
CComPtr<Component> MakeComponent(QTreeWidget* list);
CComPtr<Component> MakeComponent(QMenu* menu);

/// The widgets that stand in for Qt's own in a layout, since they behave differently.
QWidget* NewCheckBox(QWidget* parent);
QWidget* NewTabStrip(QWidget* parent);
QWidget* NewList(QWidget* parent);
QWidget* NewDialog(QWidget* parent);
/// A window when there is no parent.
QWidget* NewBox(QWidget* parent);

/// The box in `area` that its pages fill; `area` itself when none is marked.
QWidget* PageHostIn(QWidget* area);

/// A small flat button with a picture, such as a plug-in's.
CComPtr<Component> NewCoolButton(QWidget* parent);

/// Has `button` drop the menu of that layout, whose events then travel as the button's do.
void AttachDropMenu(QAbstractButton* button, const CString& layoutPath);

/// A component that knows its widget's class.
template <class WidgetClass>
class Control : public Component {
 public:
  explicit Control(WidgetClass* widget) : Component(widget) {}

 protected:
  WidgetClass& Typed() const { return *static_cast<WidgetClass*>(Widget()); }

  void RaiseCommand(CommandEvent::Code code) {
    Raise({UIEventId::kCommand, CommandEvent{Id(), code}});
  }
};

/// A property of a command; 0 or empty when it is absent.
inline int IntOf(const IXParam& param, const wchar_t* key) {
  return param.GetProperty(key).ToInt().value_or(0);
}
inline QString TextOf(const VARIANT& value) { return ToQString(value.ToString().value_or(L"")); }
inline QString TextOf(const IXParam& param, const wchar_t* key) {
  return TextOf(param.GetProperty(key));
}

/// Qt takes a single ampersand in the text of a button, tab or item for a shortcut.
inline QString WithoutShortcut(QString text) { return text.replace("&", "&&"); }

}  // namespace panelkit
