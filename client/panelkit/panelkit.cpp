/*
 * Prepares the application once: first its event loop and the watch on input, then the style,
 * palette, font and style sheet. A sheet that cannot be opened leaves the Fusion style with the
 * light palette.
 */
#include "client/panelkit/panelkit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include "client/panelkit/input.h"
#include "client/panelkit/resources.h"
#include "platform/desktop/qt_bridge.h"

namespace panelkit {
namespace {

constexpr int kFontPixels = 13;

/// What the style sheet leaves to the style is drawn in these, whatever the desktop's theme.
QPalette LightPalette() {
  const QColor window(0xf4f6f9);
  const QColor text(0x1f2733);
  const QColor faint(0xa3abb8);
  const QColor accent(0x2f6fde);

  QPalette palette(window, window);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, text);
    // Must follow the line above, which sets the colour for all states, the disabled one included.
    palette.setColor(QPalette::Disabled, role, faint);
  }
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::PlaceholderText, QColor(0x7b8594));
  palette.setColor(QPalette::Highlight, accent);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, accent);
  return palette;
}

}  // namespace

void Initialize() {
  static QPointer<QApplication> initialized;
  // The old value is null on the first call, and again after that application was destroyed, so a
  // new one is set up as well.
  if (std::exchange(initialized, qApp)) return;

  AttachEventLoop();
  WatchInput();

  QApplication::setStyle("Fusion");
  QApplication::setPalette(LightPalette());
  QFont font = QApplication::font();
  // Tried in this order; the font that the application had before comes last.
  font.setFamilies({"Noto Sans", "Noto Sans CJK SC", font.family()});
  font.setPixelSize(kFontPixels);
  QApplication::setFont(font);

  QDir::addSearchPath("style", ResourceFile(L"style"));
  QFile sheet("style:annalex.qss");
  if (sheet.open(QIODevice::ReadOnly)) qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

}  // namespace panelkit
