#include "platform/desktop/qt_bridge.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/threads.h"

namespace {

/// Well within the time that a window may go without painting.
constexpr std::chrono::milliseconds kAsideLookInterval(5);
/// How often a kept close looks again whether the box that blocks its window has gone.
constexpr std::chrono::milliseconds kBlockedCloseInterval(100);

/// A handle is a serial number, because the address of a deleted widget may come back.
constexpr char kHandleProperty[] = "windowHandle";

QHash<quintptr, QWidget*>& Widgets() {
  static QHash<quintptr, QWidget*> widgets;
  return widgets;
}

/// Closes `window` once no operation is under way: the platform's queued calls wait for that. A
/// window under a modal box of that operation is closed once the box has gone, as a close that the
/// box blocked is not carried out by Qt.
void CloseWhenIdle(const QPointer<QWindow>& window) {
  PostToUiThread([window] {
    if (!window) return;
    const QWindow* modal = QGuiApplication::modalWindow();
    if (modal && modal != window) {
      QTimer::singleShot(kBlockedCloseInterval, [window] { CloseWhenIdle(window); });
      return;
    }
    window->close();
  });
}

/// The busy cursor over every window, and the user's input dropped, while it lives. A close of a
/// window is kept, and carried out once the operation that waited has returned.
class InputDrop final : public QObject {
 public:
  InputDrop() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The newest filter of the application sees each event first, before any widget does.
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~InputDrop() override {
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
    for (const QPointer<QWindow>& window : closes_) CloseWhenIdle(window);
  }
  InputDrop(const InputDrop&) = delete;
  InputDrop& operator=(const InputDrop&) = delete;

 private:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Close:
        if (!receiver->isWindowType()) return false;
        if (std::ranges::find(closes_, receiver) == closes_.end()) {
          closes_.emplace_back(static_cast<QWindow*>(receiver));
        }
        return true;
      case QEvent::ShortcutOverride:
        // Taken, so that no shortcut is tried for the key.
        event->accept();
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
      case QEvent::NonClientAreaMouseMove:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::InputMethod:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TouchCancel:
      case QEvent::TabletPress:
      case QEvent::TabletMove:
      case QEvent::TabletRelease:
      case QEvent::NativeGesture:
      case QEvent::Gesture:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        return true;
      default:
        return false;
    }
  }

  std::vector<QPointer<QWindow>> closes_;
};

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
        const InputDrop drop;
        QTimer look;
        look.start(kAsideLookInterval);
        const UiCallHold hold;
        // Input is let in, so that it reaches the filter now and is not carried out at the end.
        qt_bridge_detail::ServeUntil(&look, &QTimer::timeout, done, QEventLoop::AllEvents);
      });
}
