// How a row of the tree view, or of a list of suggestions, looks.
#pragma once

#include <QAbstractItemDelegate>

namespace client {

/// Draws the picture and the label. The count or id in parentheses that ends a label is set apart
/// in a quieter colour, and is the first to be cut when the row is too narrow.
class TreeRow final : public QAbstractItemDelegate {
 public:
  using QAbstractItemDelegate::QAbstractItemDelegate;

  static QRect PortraitRect(const QRect& row);
  /// `label` as one text, for a tooltip: its name set apart from the count or id after it.
  static QString WholeLabel(const QString& label);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace client
