/*
 * Presents a tree of TreeItem objects to Qt as a model with one column. An index carries a plain
 * pointer to its item, and the invalid index stands for the root. Labels are read from the items
 * at each request, while finished pictures are kept in a map by their three paths.
 */
#include "client/contacts/tree_model.h"

#include <QPainter>

#include "client/contacts/looks.h"
#include "platform/desktop/qt_bridge.h"

namespace client {
namespace {

constexpr int kBadgeSide = 9;

QPixmap Compose(const ItemPictures& pictures) {
  QPixmap icon = SquarePicture(pictures.icon, TreeModel::kIconSide);
  // Without an icon the badges are not drawn either, as there is nothing to paint on.
  if (icon.isNull()) return icon;
  // 20 - 9 = 11, so the status badge ends exactly in the lower right corner; the source badge
  // takes the upper left one.
  constexpr int kFar = TreeModel::kIconSide - kBadgeSide;
  QPainter painter(&icon);
  painter.drawPixmap(kFar, kFar, SquarePicture(pictures.status, kBadgeSide));
  painter.drawPixmap(0, 0, SquarePicture(pictures.source, kBadgeSide));
  // Painting has to end before the pixmap is returned, because the painter's destructor would run
  // only after that.
  painter.end();
  return icon;
}

}  // namespace

TreeItem* TreeModel::ItemAt(const QModelIndex& index) {
  return static_cast<TreeItem*>(index.internalPointer());
}

TreeItem& TreeModel::ItemOrRoot(const QModelIndex& index) const {
  return index.isValid() ? *ItemAt(index) : *root_;
}

QModelIndex TreeModel::IndexOf(TreeItem& item) const {
  // The index does not keep the item alive, so it holds good only as long as the item stays in the
  // tree.
  return &item == root_ ? QModelIndex() : createIndex(item.Row(), 0, &item);
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
  TreeItem* const child = column == 0 ? ItemOrRoot(parent).Child(row) : nullptr;
  return child ? IndexOf(*child) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
  // The item of a valid index is never the root, so while it is in the tree it has a parent.
  return child.isValid() ? IndexOf(*ItemAt(child)->Parent()) : QModelIndex();
}

int TreeModel::rowCount(const QModelIndex& parent) const { return ItemOrRoot(parent).ChildCount(); }

QVariant TreeModel::data(const QModelIndex& index, int role) const {
  const TreeItem* const item = ItemAt(index);
  if (item && role == Qt::DisplayRole) return ToQString(item->Label()).simplified();
  if (item && role == Qt::DecorationRole) return PictureOf(*item);
  return {};
}

const QPixmap& TreeModel::PictureOf(const TreeItem& item) const {
  // Items with the same three paths share one pixmap. An empty result is kept as well, so a
  // picture that failed to load is not tried again until ForgetPictures.
  const auto [entry, added] = pictures_.try_emplace(item.Pictures());
  if (added) entry->second = Compose(item.Pictures());
  return entry->second;
}

}  // namespace client
