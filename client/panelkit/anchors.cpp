#include "client/panelkit/anchors.h"

#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>

#include <boost/function.hpp>

namespace panelkit {
namespace {

/// A child of the anchored widget that watches the widget's parent.
class Anchoring final : public QObject {
 public:
  Anchoring(QWidget* widget, Qt::Edges edges) : QObject(widget), widget_(widget), edges_(edges) {
    Remember(widget->geometry());
    widget->parentWidget()->installEventFilter(this);
  }

  static Anchoring* Of(QWidget* widget) {
    for (QObject* child : widget->children()) {
      if (auto* anchoring = dynamic_cast<Anchoring*>(child)) return anchoring;
    }
    return nullptr;
  }

  void Remember(const QRect& place) {
    place_ = place;
    parentSize_ = widget_->parentWidget()->size();
  }

  /// Always from the remembered place, so that a parent that was too small for a while leaves no
  /// trace.
  void Follow() {
    const QSize growth = widget_->parentWidget()->size() - parentSize_;
    const int dx = edges_ & Qt::RightEdge ? growth.width() : 0;
    const int dy = edges_ & Qt::BottomEdge ? growth.height() : 0;
    widget_->setGeometry(
        place_.adjusted(edges_ & Qt::LeftEdge ? 0 : dx, edges_ & Qt::TopEdge ? 0 : dy, dx, dy));
  }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) Follow();
    return false;
  }

  QWidget* widget_;
  Qt::Edges edges_;
  QRect place_;
  QSize parentSize_;
};

/// Hides a box while a condition holds that depends on the place or the visibility of other
/// widgets.
class Hider final : public QObject {
 public:
  Hider(QWidget* box, const QWidgetList& watched, boost::function<bool()> hidden)
      : QObject(box), box_(box), hidden_(std::move(hidden)) {
    for (QWidget* widget : watched) widget->installEventFilter(this);
    box_->setHidden(hidden_());
  }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::Move) {
      box_->setHidden(hidden_());
    }
    return false;
  }

  QWidget* box_;
  boost::function<bool()> hidden_;
};

QWidgetList ChildrenOf(const QWidget* widget) {
  return widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

bool Holds(const QLayout* layout, const QWidget* widget) {
  for (int i = 0; layout && i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget || Holds(item->layout(), widget)) return true;
  }
  return false;
}

}  // namespace

void Anchor(QWidget* widget, Qt::Edges edges) {
  delete Anchoring::Of(widget);
  new Anchoring(widget, edges);
}

Qt::Edges ParseEdges(const QString& names) {
  Qt::Edges edges;
  edges.setFlag(Qt::LeftEdge, names.contains("left"));
  edges.setFlag(Qt::TopEdge, names.contains("top"));
  edges.setFlag(Qt::RightEdge, names.contains("right"));
  edges.setFlag(Qt::BottomEdge, names.contains("bottom"));
  return edges;
}

QRect PlaceOf(QWidget* widget) {
  // A hidden parent hears of its own new size only when it is shown.
  if (Anchoring* anchoring = Anchoring::Of(widget)) anchoring->Follow();
  return widget->geometry();
}

void Place(QWidget* widget, const QRect& place) {
  const bool laidOut = !widget->isWindow() && Holds(widget->parentWidget()->layout(), widget);
  const bool fixed = laidOut || widget->minimumSize() == widget->maximumSize();
  if (fixed && place.width() != widget->width()) widget->setFixedWidth(place.width());
  if (fixed && place.height() != widget->height()) widget->setFixedHeight(place.height());
  if (laidOut) return;

  // A window that was never moved is placed by the desktop.
  if (place.topLeft() == widget->geometry().topLeft()) {
    widget->resize(place.size());
  } else {
    widget->setGeometry(place);
  }
  if (Anchoring* anchoring = Anchoring::Of(widget)) anchoring->Remember(place);
}

void ArrangeHidden(QWidget* widget) {
  widget->ensurePolished();
  if (widget->layout()) widget->layout()->activate();
  QResizeEvent resized(widget->size(), QSize());
  QCoreApplication::sendEvent(widget, &resized);
  for (QWidget* child : ChildrenOf(widget)) {
    if (!child->isWindow()) ArrangeHidden(child);
  }
}

void HideWhenEmpty(QWidget* box) {
  new Hider(box, ChildrenOf(box),
            [box] { return std::ranges::all_of(ChildrenOf(box), &QWidget::isHidden); });
}

void HideWhenCovered(QWidget* box, QWidget* cover) {
  new Hider(box, {cover}, [box, cover] { return cover->geometry().intersects(box->geometry()); });
}

}  // namespace panelkit
