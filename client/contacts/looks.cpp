/*
 * Prepares pictures and rectangles for the contact windows. SquarePicture works in physical pixels
 * and sets the ratio last, so the result is sharp on a scaled display. The rectangle helpers
 * bridge the different edge conventions of RECT and QRect, and keep windows on a screen.
 */
#include "client/contacts/looks.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "client/panelkit/resources.h"

namespace client {
namespace {

constexpr qreal kCornerShare = 0.2;

}  // namespace

QPixmap SquarePicture(const CString& path, int side) {
  if (path.empty()) return {};
  const QImage picture(panelkit::ResourceFile(path));
  if (picture.isNull()) return {};

  const qreal ratio = qGuiApp->devicePixelRatio();
  // A side of 56 at a ratio of 1.5 gives 84 pixels.
  const int pixels = qRound(side * ratio);
  const QImage scaled =
      picture.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPixmap square(pixels, pixels);
  square.fill(Qt::transparent);
  {
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((pixels - scaled.width()) / 2, (pixels - scaled.height()) / 2);
    painter.setPen(Qt::NoPen);
    // The picture is the brush, so the rounded rectangle cuts its corners with smooth edges.
    painter.setBrush(scaled);
    painter.drawRoundedRect(scaled.rect(), pixels * kCornerShare, pixels * kCornerShare);
  }
  square.setDevicePixelRatio(ratio);
  return square;
}

RECT ToRect(const QRect& rect) {
  // The right and bottom of a RECT lie one past the last pixel, while QRect::right() is the last
  // pixel itself.
  return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

QRect KeptOnScreen(QRect rect) {
  // Null when the corner lies on no screen; the primary one serves then.
  const QScreen* screen = QGuiApplication::screenAt(rect.topLeft());
  const QRect area = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
  rect.moveRight(std::min(rect.right(), area.right()));
  rect.moveBottom(std::min(rect.bottom(), area.bottom()));
  // Left and top come last, so a rectangle larger than the screen keeps its top left corner
  // visible.
  rect.moveTo(std::max(rect.left(), area.left()), std::max(rect.top(), area.top()));
  return rect;
}

}  // namespace client
