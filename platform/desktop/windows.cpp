/*
 * Answers window calls on handles by way of Qt widgets. A function that takes a handle looks up
 * its widget first, and without one does nothing or answers false, zero or an empty rectangle.
 * SetRedraw keeps its count as a property on the widget itself, so the count lasts exactly as long
 * as the widget.
 */
#include "platform/windows.h"

#include <QApplication>
#include <QScreen>

#include "platform/desktop/qt_bridge.h"
#include "platform/threads.h"

namespace {

constexpr char kSuspensionsProperty[] = "redrawSuspensions";

RECT ToRect(const QRect& rect) {
  // Right and bottom lie just past the last pixel: x 10 and width 100 give 110, where
  // QRect::right() would say 109.
  return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

}  // namespace

bool IsWindow(HWND window) { return WidgetOf(window); }

bool IsWindowVisible(HWND window) {
  const QWidget* widget = WidgetOf(window);
  return widget && widget->isVisible();
}

bool IsIconic(HWND window) {
  const QWidget* widget = WidgetOf(window);
  return widget && widget->isMinimized();
}

bool IsWindowLayered(HWND window) {
  const QWidget* widget = WidgetOf(window);
  return widget && widget->testAttribute(Qt::WA_TranslucentBackground);
}

HWND GetActiveWindow() {
  // A modal dialog counts as active before the window manager has got round to it.
  QWidget* modal = QApplication::activeModalWidget();
  return HandleOf(modal ? modal : QApplication::activeWindow());
}

void ShowWindow(HWND window, ShowCommand command) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return;
  if (command == ShowCommand::kRestore) {
    // A window that was maximised before it was minimised comes back so.
    widget->setWindowState(widget->isMinimized() ? widget->windowState() & ~Qt::WindowMinimized
                                                 : Qt::WindowStates(Qt::WindowNoState));
  }
  // Every command but kHide shows the window. The state is changed before this, so a hidden window
  // appears already restored.
  widget->setVisible(command != ShowCommand::kHide);
}

void SetFocus(HWND window) {
  if (QWidget* widget = WidgetOf(window)) widget->setFocus();
}

void FlashWindow(HWND window) {
  if (QWidget* widget = WidgetOf(window)) QApplication::alert(widget);
}

void PostClose(HWND window) {
  // The task carries the handle, not the widget pointer, so the lookup happens when it runs and a
  // null answer then skips the close.
  PostToUiThread([window] {
    if (QWidget* widget = WidgetOf(window)) widget->close();
  });
}

void PumpMessages() { QCoreApplication::processEvents(); }

void SetRedraw(HWND window, bool enabled) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return;
  // Suspensions nest: after two calls with false, the first true leaves 1 and the second reaches
  // 0, which turns updates on. An unset property reads as 0. A surplus true stays at 0, since a
  // count of -1 would make the next false fail to suspend.
  const int suspensions =
      std::max(0, widget->property(kSuspensionsProperty).toInt() + (enabled ? -1 : 1));
  widget->setProperty(kSuspensionsProperty, suspensions);
  widget->setUpdatesEnabled(suspensions == 0);
  // Qt drops a request to paint that arrives during the suspension, and then never makes another.
  if (suspensions == 0) {
    // The top-level window paints for its children, so the request goes there. The event queue
    // owns the event, and low priority lets other pending events go first.
    QCoreApplication::postEvent(widget->window(), new QEvent(QEvent::UpdateRequest),
                                Qt::LowEventPriority);
  }
}

void RedrawWindow(HWND window) {
  if (QWidget* widget = WidgetOf(window)) widget->update();
}

RECT GetWindowRect(HWND window) {
  const QWidget* widget = WidgetOf(window);
  return widget ? ToRect({widget->mapToGlobal(QPoint()), widget->size()}) : RECT{};
}

POINT GetCursorPos() {
  const QPoint position = QCursor::pos();
  return {position.x(), position.y()};
}

RECT GetWorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? ToRect(screen->availableGeometry()) : RECT{};
}

int GetTextWidth(HWND window, const CString& text) {
  const QWidget* widget = WidgetOf(window);
  return widget ? widget->fontMetrics().horizontalAdvance(ToQString(text)) : 0;
}
