/*
 * Paints the sample's portraits, landscapes and sticker with Qt, from fixed shapes and colours
 * and, but for the sticker, a number that selects among them. `Draw` sets up a clear canvas and
 * hands its painter to a lambda, and small helpers add shapes to it. What is painted later covers
 * what came before, so the order of the steps makes the picture. No random draw is involved, and
 * no state outlasts a call.
 */
#include "client/sample/drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace client::sample {
namespace {

constexpr QRgb kInk = 0x3a2c28;

template <class T, std::size_t kCount>
const T& Nth(const T (&choices)[kCount], std::size_t number) {
  return choices[number % kCount];
}

template <class Paint>
QImage Draw(int width, int height, Paint paint) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new `QImage` holds whatever was in its memory, so it must be cleared before painting.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  paint(painter);
  painter.end();
  return image;
}

void Oval(QPainter& painter, const QColor& colour, QPointF centre, double rx, double ry) {
  painter.setBrush(colour);
  painter.drawEllipse(centre, rx, ry);
}

void Smile(QPainter& painter, QPointF between) {
  for (const int side : {-10, 10}) Oval(painter, kInk, between + QPointF(side, 0), 2.6, 3.2);
  QPainterPath mouth(between + QPointF(-8, 12));
  mouth.quadTo(between + QPointF(0, 20), between + QPointF(8, 12));
  painter.strokePath(mouth, QPen(QColor(kInk), 2.4, Qt::SolidLine, Qt::RoundCap));
}

QColor Mix(const QColor& from, const QColor& to, double share) {
  return QColor::fromRgbF(std::lerp(from.redF(), to.redF(), share),
                          std::lerp(from.greenF(), to.greenF(), share),
                          std::lerp(from.blueF(), to.blueF(), share));
}

// A sum of folded waves, which has peaks like those of a range of mountains.
QPainterPath Ridge(int width, double foot, double height, double phase) {
  QPainterPath ridge({0, foot});
  for (int x = 0; x <= width; x += 2) {
    double rise = 0;
    // Each fold has a sharp peak where the sine crosses zero. Four waves count, from 1 to about
    // 9.66, and the finer ones weigh less. The ridge stays between 0.25 and about 1.33 of `height`
    // above the foot.
    for (double wave = 1; wave < 20; wave *= 2.13) {
      rise += (1 - std::abs(std::sin(x * wave / 130 + phase * wave))) / wave;
    }
    ridge.lineTo(x, foot - height * (0.25 + rise * 0.6));
  }
  ridge.lineTo(width, foot);
  return ridge;
}

}  // namespace

QImage DrawPortrait(std::size_t number) {
  // The four tables have 7, 11, 13 and 5 entries, which share no factor with each other or with
  // the 2 lengths of hair, so a portrait comes again only after 10,010 numbers.
  static constexpr QRgb kGrounds[] = {0xffd9cf, 0xcfe4ff, 0xe6dbff, 0xd2f0dc,
                                      0xffeab8, 0xcdeef2, 0xfbd7e8};
  static constexpr QRgb kSkins[] = {0xf6d0ac, 0xfadcc4, 0xf3cdb3, 0xf0c6a4, 0xdca97e, 0xf7d5b8,
                                    0xf2cba2, 0xc68b5f, 0x94603f, 0xecc297, 0xbd8257};
  static constexpr QRgb kHair[] = {0x2a2430, 0xd3a04c, 0xa9a9b3, 0x6b4226, 0x4a2e22,
                                   0xa5542b, 0x23202a, 0x33261f, 0x1f1a1c, 0x26232b,
                                   0x241c1e, 0x2c2426, 0x201d26};
  static constexpr QRgb kClothes[] = {0xd9594c, 0x3d74c9, 0x7a5bc0, 0x369a6a, 0xdd9428};
  return Draw(128, 128, [&](QPainter& painter) {
    const QColor skin = Nth(kSkins, number);
    const QColor hair = Nth(kHair, number);
    const bool longHair = number % 2 == 0;
    painter.fillRect(0, 0, 128, 128, QColor(Nth(kGrounds, number)));
    painter.setBrush(hair);
    // The hair behind the head comes first, so that clothes, neck and face cover it; the fringe
    // has to wait until the face is there.
    painter.drawRoundedRect(QRectF(33, 20, 62, longHair ? 84 : 52), 30, 30);
    Oval(painter, Nth(kClothes, number), {64, 134}, 48, 38);
    Oval(painter, skin.darker(110), {64, 92}, 11, 15);
    Oval(painter, skin, {64, 60}, 26, 30);

    QPainterPath fringe({36, 58});
    fringe.cubicTo(30, 14, 98, 14, 92, 58);
    fringe.quadTo(86, 46, longHair ? 68 : 80, 38);
    fringe.quadTo(longHair ? QPointF(56, 54) : QPointF(44, 42), {36, 58});
    painter.fillPath(fringe, hair);
    Smile(painter, {64, 62});
  });
}

QImage DrawLandscape(std::size_t number) {
  struct Light {
    QRgb zenith, horizon, sun, land;
    QPointF sunAt;
  };
  static constexpr Light kLights[] = {{0x7fa8d8, 0xffe3c4, 0xfff7e0, 0x2d4a63, {130, 96}},
                                      {0x47397a, 0xff9d66, 0xffe2a0, 0x2a1e42, {340, 100}},
                                      {0x3d8fe0, 0xd9f0ff, 0xffffff, 0x1f5560, {390, 46}},
                                      {0xa9cfc4, 0xf3f5e2, 0xfffdf0, 0x23513e, {100, 58}},
                                      {0x8fc3e8, 0xfff0c9, 0xfff9d9, 0x47632c, {250, 62}},
                                      {0x0e1738, 0x4c629c, 0xf2f2e4, 0x0a1128, {360, 54}}};
  constexpr int kWidth = 480;
  constexpr int kHeight = 280;
  constexpr int kShore = 190;
  constexpr int kRidges = 4;
  const Light& light = Nth(kLights, number);

  // The land is painted apart, because the lake needs it again as a reflection: its 190 rows are
  // mirrored and squeezed into the 90 below the shore.
  const QImage land = Draw(kWidth, kShore, [&](QPainter& painter) {
    QLinearGradient sky(0, 0, 0, kShore * 0.75);
    sky.setStops({{0, light.zenith}, {1, light.horizon}});
    painter.fillRect(0, 0, kWidth, kShore, sky);
    QRadialGradient glow(light.sunAt, 90);
    QColor sun(light.sun);
    Oval(painter, sun, light.sunAt, 17, 17);
    sun.setAlpha(130);
    glow.setColorAt(0, sun);
    // The glow fades to the same colour with an alpha of 0. Beyond the radius that last colour
    // goes on, so filling the whole sky leaves the rest of it unchanged.
    sun.setAlpha(0);
    glow.setColorAt(1, sun);
    painter.fillRect(0, 0, kWidth, kShore, glow);
    // The first two pictures show one place.
    const double place = std::max<std::size_t>(number, 1) * 2.7;
    for (int ridge = 1; ridge <= kRidges; ++ridge) {
      // From far to near the heights are 96, 70, 44 and 18, and the land's share of the colour
      // grows from a quarter to the whole. The factor `1.0` avoids a division of integers, which
      // would give 0 for the first three.
      painter.fillPath(Ridge(kWidth, kShore, 122 - 26 * ridge, place + ridge * 1.9),
                       Mix(light.horizon, light.land, 1.0 * ridge / kRidges));
    }
  });
  return Draw(kWidth, kHeight, [&](QPainter& painter) {
    painter.drawImage(0, 0, land);
    const QRect lake(0, kShore, kWidth, kHeight - kShore);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(lake, land.mirrored());
    painter.setOpacity(0.4);
    painter.fillRect(lake, QColor(light.zenith));
  });
}

QImage DrawSticker() {
  return Draw(96, 96, [](QPainter& painter) {
    constexpr int kCorners = 10;
    QPolygonF star;
    for (int corner = 0; corner < kCorners; ++corner) {
      // The corners lie 36 degrees apart, by turns 42 and 25 from the centre; the first points
      // straight up, at (48, 9).
      const double angle = 2 * std::numbers::pi * corner / kCorners;
      const double radius = corner % 2 ? 25 : 42;
      star << QPointF(48 + radius * std::sin(angle), 51 - radius * std::cos(angle));
    }
    const QColor gold(0xffc93c);
    painter.setBrush(gold);
    painter.setPen(QPen(gold, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(star);
    // Without this the cheeks would get the thick gold outline too.
    painter.setPen(Qt::NoPen);
    for (const int x : {31, 65}) Oval(painter, 0xff9a6b, QPointF(x, 55), 5, 3.5);
    Smile(painter, {48, 46});
  });
}

}  // namespace client::sample
