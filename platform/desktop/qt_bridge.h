// Between the platform's types and Qt's, for the layers that are written on Qt.
#pragma once

#include <QEventLoop>
#include <QString>
#include <QWidget>

#include <boost/function.hpp>

#include "platform/threads.h"
#include "platform/windows.h"

inline QString ToQString(const std::wstring& text) { return QString::fromStdWString(text); }
inline CString ToCString(const QString& text) { return text.toStdWString(); }

/// A handle stays the same for a widget's life and is never used for another. UI thread.
HWND HandleOf(QWidget* widget);
/// Null for a null or stale handle.
QWidget* WidgetOf(HWND window);
/// Makes the handle stale now, for a widget whose deletion has to wait.
void RetireHandle(QWidget* widget);

/// Makes the application's event loop serve the platform's UI calls; once, after the application
/// object exists. `RunAside` then waits as `WaitHoldingInput` does, but a deletion may take
/// seconds, after which the trees and lists under the pointer have changed: so from the start of
/// its wait every window shows the busy cursor, and the keys and clicks that arrive meanwhile are
/// dropped, not carried out at its end. A close of a window that arrives meanwhile is kept, and
/// carried out once the operation that waited has returned to the event loop.
void AttachEventLoop();

namespace qt_bridge_detail {

/// Serves the event loop with `flags` until `done`, which is asked again each time `waker` emits
/// `signal`.
template <class Sender, class Signal>
void ServeUntil(const Sender* waker, Signal signal, const boost::function<bool()>& done,
                QEventLoop::ProcessEventsFlags flags) {
  while (!done()) {
    QEventLoop loop;
    QObject::connect(waker, signal, &loop, &QEventLoop::quit);
    // Once the application is quitting no loop runs any more, but events can still be processed.
    if (loop.exec(flags) < 0) loop.processEvents(flags | QEventLoop::WaitForMoreEvents);
  }
}

}  // namespace qt_bridge_detail

/// Serves the event loop until `done`, for a wait inside an operation that must not be re-entered:
/// the windows go on painting and timers firing, while input and the platform's queued calls stay
/// held back until it returns. `done` is asked again each time `waker` emits `signal`. The waits
/// for the page are of this kind: they last milliseconds, and a click held back for that long is
/// still meant for what it lands on. UI thread.
template <class Sender, class Signal>
void WaitHoldingInput(const Sender* waker, Signal signal, const boost::function<bool()>& done) {
  const UiCallHold hold;
  qt_bridge_detail::ServeUntil(waker, signal, done, QEventLoop::ExcludeUserInputEvents);
}
