/*
 * Paints one row as a background, a picture and a label in two colours, and tells the view how
 * much room that takes. Painting and tooltips both go through `Split`, so the name is parted from
 * its count or id, and its direction marks are isolated, in the same way in both. `kTextLeft` and
 * `PortraitRect` build on the same icon side and gap and must change together, or the text would
 * run into the picture.
 */
#include "client/contacts/tree_row.h"

#include <QPainter>

#include "client/contacts/tree_model.h"
#include "platform/desktop/qt_bridge.h"

namespace client {
namespace {

constexpr int kHeight = 28;
constexpr int kGap = 5;
constexpr int kCornerRadius = 6;
constexpr int kTextLeft = 2 * kGap + TreeModel::kIconSide + 2;
constexpr int kTextRight = 2 * kGap;
/// Of a remark with less room, nothing could be read.
constexpr int kLeastRemarkWidth = 32;

constexpr QRgb kHovered = 0xf4f6f9;
constexpr QRgb kSelected = 0xe3edfd;
constexpr QRgb kFocused = 0xcfe0fb;
constexpr QRgb kMuted = 0x667180;

void PaintBackground(QPainter& painter, const QStyleOptionViewItem& option) {
  const auto marks = QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus;
  if (!(option.state & marks)) return;
  // Focus deepens the colour of a selected row only; a focused row that is not selected is painted
  // with `kHovered`.
  const QRgb chosen = option.state & QStyle::State_HasFocus ? kFocused : kSelected;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(option.state & QStyle::State_Selected ? chosen : kHovered));
  painter.drawRoundedRect(option.rect.adjusted(0, 1, -kGap, -1), kCornerRadius, kCornerRadius);
}

struct Label {
  /// Chosen by others: its direction marks must not reach the count or the id.
  QString name;
  QString remark;
};

Label Split(const QString& label) {
  // "Ann (7)" has its last bracket at 4 and gives "Ann" and "(7)". The label "(7)" has it at 0 and
  // stays whole, as the name.
  const qsizetype bracket = label.endsWith(')') ? label.lastIndexOf('(') : -1;
  const QString name = bracket > 0 ? label.left(bracket).trimmed() : label;
  return {ToQString(IsolatedForDisplay(ToCString(name))),
          bracket > 0 ? label.mid(bracket) : QString()};
}

void PaintLabel(QPainter& painter, const QStyleOptionViewItem& option, const QString& label) {
  const auto [name, remark] = Split(label);

  QRect room = option.rect.adjusted(kTextLeft, 0, -kTextRight, 0);
  const auto write = [&](const QString& text, const QColor& color) {
    painter.setPen(color);
    painter.drawText(room, Qt::AlignVCenter,
                     option.fontMetrics.elidedText(text, Qt::ElideRight, room.width()));
    // Moves on by the full width of the text, not the elided one, so a name that had to be cut
    // leaves no room for the remark. Of 100 pixels, a name of 90 leaves 5.
    room.setLeft(room.left() + option.fontMetrics.horizontalAdvance(text) + kGap);
  };
  painter.setFont(option.font);
  write(name, option.palette.text().color());
  // A remark 20 wide needs 20 pixels; one 80 wide needs only 32, and is elided below 80.
  if (room.width() >= std::min(kLeastRemarkWidth, option.fontMetrics.horizontalAdvance(remark))) {
    write(remark, kMuted);
  }
}

}  // namespace

QRect TreeRow::PortraitRect(const QRect& row) {
  constexpr int kSide = TreeModel::kIconSide;
  return {row.left() + kGap, row.top() + (row.height() - kSide) / 2, kSide, kSide};
}

QString TreeRow::WholeLabel(const QString& label) {
  const auto [name, remark] = Split(label);
  return remark.isEmpty() ? name : name + ' ' + remark;
}

void TreeRow::paint(QPainter* painter, const QStyleOptionViewItem& option,
                    const QModelIndex& index) const {
  painter->save();
  PaintBackground(*painter, option);
  painter->drawPixmap(PortraitRect(option.rect), index.data(Qt::DecorationRole).value<QPixmap>());
  PaintLabel(*painter, option, index.data().toString());
  painter->restore();
}

QSize TreeRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int label = option.fontMetrics.horizontalAdvance(index.data().toString());
  // A font 25 high gives 30 with the gap; one 16 high leaves the row at 28.
  return {kTextLeft + label + kGap + kTextRight,
          std::max(kHeight, option.fontMetrics.height() + kGap)};
}

}  // namespace client
