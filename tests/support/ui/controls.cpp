/*
 * Works widgets with synthetic mouse and key events. Actions look their widget up through Reach,
 * which fails the test when it is missing or hidden. Mouse actions then go through PointAt, which
 * finds the innermost widget under the point and sends the events there; typing goes through
 * Focus. Settle lets the program react before an action returns, and WaitFor repeats it until a
 * condition holds.
 */
#include "tests/support/ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace ui_test {
namespace {

/// From the left edge of a check box or of a row to the middle of its box.
constexpr int kBoxOffset = 8;
constexpr int kRowBoxOffset = 18;

/// The widget to act on; null, and the test fails, when a user could not reach it.
template <class Widget = QWidget>
Widget* Reach(const Control& control) {
  // What has just been shown finds its place first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  auto* widget = dynamic_cast<Widget*>(control.widget);
  if (widget && widget->isVisible()) return widget;
  const QString id = control.widget ? control.widget->objectName() : control.id;
  ADD_FAILURE() << "The control \"" << id.toStdString() << "\" is "
                << (widget ? "hidden" : "missing or of another kind");
  return nullptr;
}

/// Moves the pointer to a point of the control, and lets `act` work on the widget that is there.
void PointAt(const Control& control, QPoint point,
             const boost::function<void(QWidget*, QPoint)>& act) {
  QWidget* widget = Reach(control);
  if (!widget) return;
  // A list or tree takes its mouse events in the viewport, so points count from there.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) widget = area->viewport();
  // The point (0, 0) counts as null too, so the top left corner cannot be asked for.
  if (point.isNull()) {
    point = widget->rect().center();
    // The middle of a wide check box can lie beyond its label, where a click does nothing.
    if (qobject_cast<QCheckBox*>(widget)) point.setX(kBoxOffset);
  }
  // QTest sends an event to the very widget it is given, so the child is looked up here. For a
  // child at (30, 10), the point (50, 15) becomes (20, 5).
  if (QWidget* inner = widget->childAt(point)) {
    point = inner->mapFrom(widget, point);
    widget = inner;
  }
  QCursor::setPos(widget->mapToGlobal(point));
  act(widget, point);
  Settle();
}

QRect RowRect(QTreeView* list, int row) {
  const QModelIndex index = list->model()->index(row, 0);
  EXPECT_TRUE(index.isValid()) << "The list has no row " << row;
  // Scrolling comes first, because the rectangle is relative to what the viewport shows.
  list->scrollTo(index);
  return list->visualRect(index);
}

}  // namespace

bool WaitFor(const boost::function<bool()>& condition, std::chrono::milliseconds limit) {
  // Not QTest's wait, which sleeps between rounds: the web engine takes hundreds to load a page.
  QTimer lookAgain;
  // Wakes the wait below at least every 5 ms; without it, a quiet event loop could sleep past the
  // deadline.
  lookAgain.start(5);
  const QDeadlineTimer deadline(limit);
  for (Settle(); !condition(); Settle()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void Settle() {
  QCoreApplication::processEvents();
  // processEvents leaves the requests of deleteLater waiting, so they are sent here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* FindControl(const QString& id) {
  QWidget* found = nullptr;
  for (QWidget* widget : QApplication::allWidgets()) {
    // Several widgets may share an id: a visible one replaces a hidden one, and a hidden one is
    // kept only if it came first.
    if (widget->objectName() == id && (!found || widget->isVisible())) found = widget;
  }
  return found;
}

bool IsShown(const Control& control) { return control.widget && control.widget->isVisible(); }

bool IsEnabled(const Control& control) {
  EXPECT_TRUE(control.widget) << "There is no control \"" << control.id.toStdString() << '"';
  return control.widget && control.widget->isEnabled();
}

QString Caption(const Control& control) {
  EXPECT_TRUE(control.widget) << "There is no control \"" << control.id.toStdString() << '"';
  if (!control.widget) return {};
  if (auto* box = qobject_cast<QComboBox*>(control.widget)) return box->currentText();
  if (auto* button = qobject_cast<QAbstractButton*>(control.widget)) {
    // A button writes a plain ampersand as two: "Save && close" shows as "Save & close".
    return button->text().replace("&&", "&");
  }
  // Covers labels and edits alike; a widget without such a property, such as a window, gives its
  // title.
  const QVariant text = control.widget->property("text");
  return text.isValid() ? text.toString() : control.widget->windowTitle();
}

void Click(const Control& control, QPoint point) {
  PointAt(control, point,
          [](QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); });
}

void DoubleClick(const Control& control, QPoint point) {
  PointAt(control, point, [](QWidget* widget, QPoint at) {
    // The second press arrives as a double click event, so a plain click goes before it and a
    // release ends it.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  });
}

void RightClick(const Control& control, QPoint point) {
  PointAt(control, point, [](QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::RightButton, {}, at);
    // QTest sends only the button's events; the request for a menu, which the platform would add,
    // is made by hand.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &request);
  });
}

void ClickTab(const Control& tabStrip, int index) {
  auto* strip = Reach<QTabBar>(tabStrip);
  if (!strip) return;
  ASSERT_LT(index, strip->count());
  Click(strip, strip->tabRect(index).center());
}

void ClickRowCheck(const Control& list, int row) {
  if (auto* view = Reach<QTreeView>(list)) {
    Click(view, {kRowBoxOffset, RowRect(view, row).center().y()});
  }
}

void DoubleClickRow(const Control& list, int row) {
  if (auto* view = Reach<QTreeView>(list)) {
    DoubleClick(view, {view->viewport()->width() / 2, RowRect(view, row).center().y()});
  }
}

QStringList ColumnTexts(const Control& list, int column) {
  QStringList texts;
  const auto* view = Reach<QTreeView>(list);
  for (int row = 0; view && row < view->model()->rowCount(); ++row) {
    texts << view->model()->index(row, column).data().toString();
  }
  return texts;
}

void Focus(const Control& control) {
  // Activating the window runs the event loop, which may delete the widget; the pointer then turns
  // null.
  const QPointer widget = Reach(control);
  if (!widget) return;
  if (!widget->isActiveWindow()) {
    widget->activateWindow();
    EXPECT_TRUE(WaitFor([&] { return !widget || widget->isActiveWindow(); }));
  }
  if (widget) widget->setFocus();
  Settle();
}

void Type(const Control& edit, const QString& text) {
  auto* widget = Reach<QLineEdit>(edit);
  if (!widget) return;
  Focus(widget);
  widget->selectAll();
  // Typing replaces the selection, but an empty text has no key to do that, so Backspace clears
  // it.
  if (text.isEmpty()) QTest::keyClick(widget, Qt::Key_Backspace);
  // Goes by code points, so that a character that takes two UTF-16 units arrives whole in one key
  // event.
  for (const char32_t character : text.toUcs4()) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                        {});
  }
  Settle();
}

void PressKey(const Control& control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  const QPointer widget = Reach(control);
  if (!widget) return;
  // A window gets the key directly, and the focus within it stays where it was.
  if (!widget->isWindow()) Focus(widget.data());
  QTest::keyClick(widget.data(), key, modifiers);
  Settle();
}

}  // namespace ui_test
