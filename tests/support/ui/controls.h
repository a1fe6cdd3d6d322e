// Finding controls and working them as a user does.
//
// An action on a control that is missing or hidden fails the test; on a disabled one it does what a
// user's would: nothing. It returns when the program has dealt with it, so after any modal dialog
// that it opens: see "dialogs.h".
#pragma once

#include <QMenu>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <ostream>

#include <boost/function.hpp>

namespace ui_test {

inline constexpr std::chrono::seconds kWaitLimit{30};

/// Runs the event loop until `condition` holds; false when the limit passes first.
[[nodiscard]] bool WaitFor(const boost::function<bool()>& condition,
                           std::chrono::milliseconds limit = kWaitLimit);
/// Deals with the events that are waiting, and deletes the widgets that were destroyed.
void Settle();

/// The control or window of that id, in any window; null when there is none.
QWidget* FindControl(const QString& id);
template <class Widget>
Widget* Find(const QString& id) {
  return dynamic_cast<Widget*>(FindControl(id));
}

/// A control, given as its widget or by its id.
struct Control {
  Control(QWidget* widget) : widget(widget) {}
  Control(const QString& id) : widget(FindControl(id)), id(id) {}
  Control(const char* id) : Control(QString(id)) {}

  QWidget* widget;
  QString id;
};

/// Whether it is on the screen; false for a missing one.
bool IsShown(const Control& control);
bool IsEnabled(const Control& control);
/// The text of a label, edit, button or combo box, or the title of a window.
QString Caption(const Control& control);

/// Each moves the pointer there first. A null `point` is the middle, or a check box's box; for a
/// list or a tree it is a point of the viewport.
void Click(const Control& control, QPoint point = {});
void DoubleClick(const Control& control, QPoint point = {});
/// Asks for the context menu.
void RightClick(const Control& control, QPoint point = {});
void ClickTab(const Control& tabStrip, int index);
/// Clicks the check box of a list's row.
void ClickRowCheck(const Control& list, int row);
void DoubleClickRow(const Control& list, int row);
/// A column of a list, from its first row to its last.
QStringList ColumnTexts(const Control& list, int column = 0);

/// Activates the control's window and gives the control the focus.
void Focus(const Control& control);
/// Types `text`, in any script, in place of what the edit holds.
void Type(const Control& edit, const QString& text);
void PressKey(const Control& control, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// The menu that is open now, or null.
QMenu* OpenMenu();
/// The ids of the open menu's visible items, a disabled one in parentheses; empty without a menu.
QStringList MenuItems();
/// Waits for a menu and clicks its item, which must be visible and enabled.
void ChooseMenuItem(const QString& id);
void CloseMenu();

}  // namespace ui_test

/// Makes a failed expectation show a text as text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
