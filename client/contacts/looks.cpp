#include "client/contacts/looks.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "client/api/core.h"
#include "client/api/ui_framework.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"

namespace client {
namespace {

constexpr qreal kCornerShare = 0.2;

}  // namespace

QString TableText(const CString& key) {
  CComPtr<IDuDezo> core;
  CComPtr<ITextTable> table;
  CString text;
  const bool found = SUCCEEDED(GetDuDezo(core)) && SUCCEEDED(core->GetTextTable(L"", table)) &&
                     SUCCEEDED(table->GetText(key, text));
  return ToQString(found ? text : key);
}

QString PictureFile(const CString& path) {
  if (path.empty()) return {};
  for (const CString& place : {MakeAbsoluteResPath(path), path}) {
    for (const wchar_t* extension : {L"", L".png"}) {
      const QString file = QFile::decodeName(ToNativePath(place + extension).c_str());
      if (QFileInfo(file).isFile()) return file;
    }
  }
  return {};
}

QPixmap SquarePicture(const CString& path, int side) {
  QImageReader reader(PictureFile(path));
  reader.setDecideFormatFromContent(true);
  const QImage picture = reader.read();
  if (picture.isNull()) return {};

  const qreal ratio = qGuiApp->devicePixelRatio();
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
    painter.setBrush(scaled);
    painter.drawRoundedRect(scaled.rect(), pixels * kCornerShare, pixels * kCornerShare);
  }
  square.setDevicePixelRatio(ratio);
  return square;
}

QIcon UntintedIcon(const QPixmap& picture) {
  QIcon icon(picture);
  icon.addPixmap(picture, QIcon::Selected);
  return icon;
}

RECT ToRect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

QRect KeptOnScreen(QRect rect) {
  const QScreen* screen = QGuiApplication::screenAt(rect.topLeft());
  const QRect area = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
  rect.moveRight(std::min(rect.right(), area.right()));
  rect.moveBottom(std::min(rect.bottom(), area.bottom()));
  rect.moveTo(std::max(rect.left(), area.left()), std::max(rect.top(), area.top()));
  return rect;
}

}  // namespace client
