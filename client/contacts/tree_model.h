// Tree items as Qt's views read them.
#pragma once

#include <QAbstractItemModel>
#include <QPixmap>
#include <map>

#include "client/contacts/tree_item.h"

namespace client {

/// One column over the items under a root. Pictures are read when their row is first drawn.
class TreeModel final : public QAbstractItemModel {
 public:
  static constexpr int kIconSide = 20;

  TreeItem& Root() const { return *root_; }
  /// Null for the invalid index.
  static TreeItem* ItemAt(const QModelIndex& index);
  /// `item` is the root or lies below it.
  QModelIndex IndexOf(TreeItem& item) const;

  /// The items' owner brackets every change with these.
  using QAbstractItemModel::beginInsertRows;
  using QAbstractItemModel::beginRemoveRows;
  using QAbstractItemModel::endInsertRows;
  using QAbstractItemModel::endRemoveRows;
  /// Has the pictures read from their files again.
  void ForgetPictures() { pictures_.clear(); }

  QModelIndex index(int row, int column, const QModelIndex& parent) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex&) const override { return 1; }
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  TreeItem& ItemOrRoot(const QModelIndex& index) const;
  const QPixmap& PictureOf(const TreeItem& item) const;

  CComPtr<TreeItem> root_ = MakeCom<TreeItem>();
  mutable std::map<ItemPictures, QPixmap> pictures_;
};

}  // namespace client
