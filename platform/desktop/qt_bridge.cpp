#include "platform/desktop/qt_bridge.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QTimer>
#include <cstdint>

#include "platform/threads.h"

namespace {

/// Well within the time that a window may go without painting.
constexpr std::chrono::milliseconds kAsideLookInterval(5);
/// A wait that lasts longer shows the busy cursor, since the window takes no input meanwhile.
constexpr qint64 kBusyAfterMs = 300;

/// A handle is a serial number, because the address of a deleted widget may come back.
constexpr char kHandleProperty[] = "windowHandle";

QHash<quintptr, QWidget*>& Widgets() {
  static QHash<quintptr, QWidget*> widgets;
  return widgets;
}

}  // namespace

HWND HandleOf(QWidget* widget) {
  if (!widget) return nullptr;
  auto serial = widget->property(kHandleProperty).value<quintptr>();
  if (serial == 0) {
    static quintptr lastSerial = 0;
    serial = ++lastSerial;
    widget->setProperty(kHandleProperty, QVariant::fromValue(serial));
    Widgets().insert(serial, widget);
    QObject::connect(widget, &QObject::destroyed, [serial] { Widgets().remove(serial); });
  }
  return reinterpret_cast<HWND>(serial);
}

QWidget* WidgetOf(HWND window) { return Widgets().value(reinterpret_cast<quintptr>(window)); }

void RetireHandle(QWidget* widget) {
  Widgets().remove(reinterpret_cast<quintptr>(HandleOf(widget)));
}

void AttachEventLoop() {
  AttachUiThread(
      [] {
        if (auto* application = QCoreApplication::instance()) {
          QMetaObject::invokeMethod(application, &ServeUiCalls, Qt::QueuedConnection);
        }
      },
      [](const boost::function<bool()>& done) {
        QTimer look;
        QElapsedTimer waited;
        bool busy = false;
        QObject::connect(&look, &QTimer::timeout, [&] {
          if (busy || !waited.hasExpired(kBusyAfterMs)) return;
          busy = true;
          QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        });
        waited.start();
        look.start(kAsideLookInterval);
        WaitHoldingInput(&look, &QTimer::timeout, done);
        if (busy) QGuiApplication::restoreOverrideCursor();
      });
}
