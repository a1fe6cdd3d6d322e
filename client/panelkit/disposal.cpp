#include "client/panelkit/disposal.h"

#include <QPointer>
#include <QThread>
#include <utility>
#include <vector>

namespace panelkit {
namespace {

int runningHandlers = 0;
std::vector<QPointer<QWidget>> waiting;

}  // namespace

HandlerScope::HandlerScope() { ++runningHandlers; }

HandlerScope::~HandlerScope() {
  if (--runningHandlers > 0) return;
  for (const QPointer<QWidget>& widget : std::exchange(waiting, {})) {
    if (widget) widget->deleteLater();
  }
}

void Dispose(QWidget* widget) {
  widget->hide();
  if (runningHandlers > 0) {
    waiting.emplace_back(widget);
  } else if (QThread::currentThread()->loopLevel() > 0) {
    widget->deleteLater();
  } else {
    delete widget;
  }
}

}  // namespace panelkit
