/*
 * Shows balloons inside an owner widget, and ordinary tooltips on controls. ShowTip measures the
 * text, sizes the balloon and stores the spot it points at; Place then fits it between the owner's
 * sides, and painting puts the arrow back over the spot. Qt's parent relation lets the owner
 * delete the balloon first, so the methods that use it check the pointer. Hiding keeps the widget
 * for the next ShowTip.
 */
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>

#include "client/api/ui_framework.h"
#include "platform/desktop/qt_bridge.h"

namespace {

// The arrow's height and also half its width, so it is 14 wide at its base.
constexpr int kArrowSize = 7;
constexpr int kPadding = 10;
constexpr int kCornerRadius = 6;
constexpr int kOwnerMargin = 8;

/// It lies inside its owner, so it can never stay behind on the desktop.
class BalloonWidget final : public QLabel {
 public:
  BalloonWidget(const CString& name, QWidget* owner) : QLabel(owner) {
    setObjectName(ToQString(name));
    setProperty("role", "balloon");
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setContentsMargins(kPadding, kArrowSize + kPadding, kPadding, kPadding);
    hide();
  }

  void Place() {
    // In an owner 300 wide, a balloon of 120 may start at 300 - 120 - 8 = 172 at most; for a spot
    // at 280 it moves from 220 to 172. The max keeps the upper bound from falling below the lower
    // one, which std::clamp does not allow, when the balloon is wider than its owner.
    const int lastLeft = std::max(kOwnerMargin, parentWidget()->width() - width() - kOwnerMargin);
    move(std::clamp(spot.x() - width() / 2, kOwnerMargin, lastLeft), spot.y());
    // The arrow's place within the balloon may have changed even if the balloon has not moved.
    update();
  }

  QPoint spot;
  bool hidesOnClick = false;

 private:
  void mousePressEvent(QMouseEvent*) override {
    if (hidesOnClick) hide();
  }

  void paintEvent(QPaintEvent* event) override {
    // The spot in the balloon's own coordinates: 280 - 172 = 108 in the example of Place.
    const qreal tip = spot.x() - x();
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    shape.addRoundedRect(rect().adjusted(0, kArrowSize, 0, 0), kCornerRadius, kCornerRadius);
    shape.addPolygon(
        QPolygonF({{tip - kArrowSize, kArrowSize}, {tip, 0}, {tip + kArrowSize, kArrowSize}}));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, palette().highlight());
    // QLabel opens a painter of its own on this widget, and only one may be active at a time. The
    // text then lies over the shape.
    painter.end();
    QLabel::paintEvent(event);
  }
};

}  // namespace

class CSimpleToolTip::Balloon {
 public:
  // Does nothing if the owner has already deleted the widget, since the QPointer is null by then.
  ~Balloon() { delete widget; }

  /// Null when the owner is gone.
  QPointer<BalloonWidget> widget;
  QTimer lifetime;
  bool expires = false;
};

CSimpleToolTip::CSimpleToolTip(const CString& name, HWND owner)
    : balloon_(std::make_unique<Balloon>()) {
  if (QWidget* widget = WidgetOf(owner)) balloon_->widget = new BalloonWidget(name, widget);
  balloon_->lifetime.setSingleShot(true);
  // The timer is part of `balloon_` and goes with it, so it cannot fire after this object is gone.
  balloon_->lifetime.callOnTimeout([this] { UnShowTip(); });
}

// Defined here because the unique_ptr needs the complete Balloon to delete it.
CSimpleToolTip::~CSimpleToolTip() = default;

void CSimpleToolTip::EnableAutoDestroy(bool enable) { balloon_->expires = enable; }

void CSimpleToolTip::SetAutoDestroyTime(int milliseconds) {
  // The time has an effect only while EnableAutoDestroy is on, since ShowTip starts the timer only
  // then.
  balloon_->lifetime.setInterval(milliseconds);
}

void CSimpleToolTip::SetClickDestroyFlag(bool destroyOnClick) {
  if (balloon_->widget) balloon_->widget->hidesOnClick = destroyOnClick;
}

void CSimpleToolTip::ShowTip(const CString& text, int x, int y, int maxWidth) {
  BalloonWidget* widget = balloon_->widget;
  if (!widget) return;
  // Showing it again elsewhere does not give it a longer life.
  if (balloon_->expires && !IsShow()) balloon_->lifetime.start();

  widget->setText(ToQString(text));
  const int textWidth = widget->fontMetrics().horizontalAdvance(widget->text()) + 1;
  // `maxWidth` limits the text and not the balloon: a text of 150 with a limit of 100 gives 100 +
  // 20 = 120. The height must follow from this width, as the text wraps.
  const int width = std::min(textWidth, maxWidth) + 2 * kPadding;
  widget->resize(width, widget->heightForWidth(width));
  widget->spot = {x, y};
  widget->Place();
  widget->show();
  widget->raise();
}

void CSimpleToolTip::UnShowTip() {
  if (balloon_->widget) balloon_->widget->hide();
}

// Still true while only the owner is hidden, because isHidden() asks about the balloon itself.
bool CSimpleToolTip::IsShow() const { return balloon_->widget && !balloon_->widget->isHidden(); }

void CSimpleToolTip::MoveTip() {
  // For an owner whose size has changed: the spot stays and the balloon is fitted to the new
  // width.
  if (balloon_->widget) balloon_->widget->Place();
}

void TipForCtrl::Show(HWND control, const CString& text) {
  QWidget* widget = WidgetOf(control);
  if (!widget) return;
  // Qt guesses whether a tooltip is HTML; one that would pass for it is escaped.
  const QString plain = ToQString(text);
  widget->setToolTip(Qt::mightBeRichText(plain) ? Qt::convertFromPlainText(plain) : plain);
}
