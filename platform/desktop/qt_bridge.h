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

/// Makes the application's event loop serve the platform's UI calls, and `RunAside` wait in
/// `WaitHoldingInput`; once, after the application object exists.
void AttachEventLoop();

/// Serves the event loop until `done`, for a wait inside an operation that must not be re-entered:
/// the windows go on painting and timers firing, while input and the platform's queued calls stay
/// held back until it returns. `done` is asked again each time `waker` emits `signal`. UI thread.
template <class Sender, class Signal>
void WaitHoldingInput(const Sender* waker, Signal signal, const boost::function<bool()>& done) {
  const UiCallHold hold;
  while (!done()) {
    QEventLoop loop;
    QObject::connect(waker, signal, &loop, &QEventLoop::quit);
    // Once the application is quitting no loop runs any more, but events can still be processed.
    if (loop.exec(QEventLoop::ExcludeUserInputEvents) < 0) {
      loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
  }
}
