#include "client/panelkit/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "client/panelkit/component.h"
#include "client/panelkit/disposal.h"
#include "platform/desktop/qt_bridge.h"

namespace panelkit {
namespace {

class WindowWatcher final : public QObject {
 public:
  explicit WindowWatcher(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 private:
  using SysCommand = SysCommandEvent::Command;

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
        Raise({UIEventId::kMove});
        return false;
      case QEvent::Resize:
        KeepSizeInBounds();
        RaiseSize();
        return false;
      case QEvent::WindowStateChange:
        OnStateChanged();
        return false;
      case QEvent::Close:
        event->setAccepted(Close());
        return true;
      default:
        return false;
    }
  }

  bool Raise(const UIEvent& event) {
    const auto component = FindComponent(window_);
    return component && component->Raise(event);
  }

  /// A desktop without a window manager gives a window whatever size it is asked for, below its
  /// minimum too, where its controls would be cut and cover one another. A desktop that refuses
  /// the size that it is then asked for is not asked again until it has sent one that fits.
  void KeepSizeInBounds() {
    constexpr Qt::WindowStates kOwnSize =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (window_->windowState() & kOwnSize) return;
    const QSize size = window_->size();
    const QSize bounded = size.expandedTo(window_->minimumSize()).boundedTo(window_->maximumSize());
    if (bounded == size) {
      asked_ = {};
    } else if (bounded != asked_) {
      asked_ = bounded;
      window_->resize(bounded);
    }
  }

  void RaiseSize() {
    const auto type = window_->isMinimized()   ? SizeEvent::Type::kMinimized
                      : window_->isMaximized() ? SizeEvent::Type::kMaximized
                                               : SizeEvent::Type::kRestored;
    Raise({UIEventId::kSize, SizeEvent{type, window_->width(), window_->height()}});
  }

  /// The desktop may tell the new state after the new size, so the size is raised again.
  void OnStateChanged() {
    if (window_->isMinimized() || window_->isMaximized()) {
      const auto command = window_->isMinimized() ? SysCommand::kMinimize : SysCommand::kMaximize;
      Raise({UIEventId::kSysCommand, SysCommandEvent{command}});
    }
    RaiseSize();
  }

  /// False when the window stays open.
  bool Close() {
    const HandlerScope scope;
    Raise({UIEventId::kSysCommand, SysCommandEvent{SysCommand::kClose}});
    if (Raise({UIEventId::kClose})) return false;
    if (const auto component = FindComponent(window_)) component->Destroy();
    return true;
  }

  QWidget* window_;
  /// The size that the window last took back for itself.
  QSize asked_;
};

VirtualKey ToVirtualKey(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return VirtualKey::kReturn;
  return key == Qt::Key_Escape ? VirtualKey::kEscape : VirtualKey::kOther;
}

/// Qt passes input that a widget leaves on to its parents; it is offered only on its first stop.
class InputWatcher final : public QObject {
 public:
  explicit InputWatcher(QObject* application) : QObject(application) {
    application->installEventFilter(this);
  }

 private:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!receiver->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(receiver);
    if (event->type() == QEvent::KeyPress) {
      const QWidget* focus = widget->window()->focusWidget();
      if (focus && focus != widget && widget->isAncestorOf(focus)) return false;
      return Offer(widget, InputMessage::kKeyDown,
                   ToVirtualKey(static_cast<QKeyEvent*>(event)->key()));
    }
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* click = static_cast<QMouseEvent*>(event);
      if (click->button() != Qt::LeftButton || widget->childAt(click->pos())) return false;
      return Offer(widget, InputMessage::kLeftButtonDown, VirtualKey::kOther);
    }
    return false;
  }

  /// The input is for the control of which `widget` is a part.
  static bool Offer(QWidget* widget, InputMessage message, VirtualKey key) {
    while (!FindComponent(widget) && !widget->isWindow()) widget = widget->parentWidget();
    const auto component = FindComponent(widget);
    return component && component->OfferInput({HandleOf(widget), message, key});
  }
};

}  // namespace

void WatchWindow(QWidget* window) { new WindowWatcher(window); }

void WatchInput() { new InputWatcher(qApp); }

}  // namespace panelkit
