#include "client/panelkit/controls.h"

namespace panelkit {
namespace {

bool IsPageHost(const QWidget* widget) { return widget->property("pageHost").isValid(); }

/// Qt's tab order is that of creation, which puts pages, and the parts that a browser view makes
/// later, at the end. Here they take the place of their host.
class WindowWidget final : public QWidget {
  QWidgetList TabStops() const {
    QWidgetList stops;
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
      if (IsPageHost(next)) {
        stops << next->findChildren<QWidget*>();
      } else if (!stops.contains(next)) {
        stops << next;
      }
    }
    stops.removeIf([this](const QWidget* stop) {
      // A control that has just been disabled or hidden passes the focus on from its own place.
      if (stop == focusWidget()) return false;
      return !(stop->focusPolicy() & Qt::TabFocus) || stop->focusProxy() || !stop->isVisible() ||
             !stop->isEnabled() || stop->window() != this;
    });
    return stops;
  }

  bool focusNextPrevChild(bool forwards) override {
    QWidgetList stops = TabStops();
    if (stops.isEmpty() || stops == QWidgetList{focusWidget()}) return false;
    if (!forwards) std::ranges::reverse(stops);
    stops[(stops.indexOf(focusWidget()) + 1) % stops.size()]->setFocus(
        forwards ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
};

}  // namespace

QWidget* NewBox(QWidget* parent) { return parent ? new QWidget(parent) : new WindowWidget; }

QWidget* PageHostIn(QWidget* area) {
  const QWidgetList widgets = area->findChildren<QWidget*>();
  const auto host = std::ranges::find_if(widgets, IsPageHost);
  return host == widgets.end() ? area : *host;
}

}  // namespace panelkit
