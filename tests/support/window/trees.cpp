/*
 * Finds tree nodes by a path of labels and clicks or reads them in whichever tree is in front.
 * `FindNode` walks down from the root, expanding each level before it searches the next, and the
 * public functions build on it. A failed search is reported there, and the callers then only have
 * to give up quietly.
 */
#include "tests/support/window/trees.h"

#include <gtest/gtest.h>

#include "tests/support/ui/controls.h"

namespace ui_test {
namespace {

// "Friends (2)" gives "Friends". Without a parenthesis the index is -1, for which `left` returns
// the whole label.
QString ShortLabel(const QModelIndex& node) {
  const QString label = node.data().toString();
  return label.left(label.lastIndexOf('(')).trimmed();
}

// Expanding may rebuild a node's children, but never the node.
void Expand(QTreeView& tree, const QModelIndex& node) {
  if (!node.isValid() || tree.isExpanded(node)) return;
  tree.expand(node);
  Settle();
}

QModelIndex FindNode(QTreeView& tree, const QString& path) {
  // Persistent, so that it follows the node when expanding changes the rows around it. It starts
  // invalid, which stands for the root, and an empty path returns it so.
  QPersistentModelIndex node;
  for (const QString& label : path.split('/', Qt::SkipEmptyParts)) {
    Expand(tree, node);
    QModelIndex found;
    // Runs upwards from the last row without stopping, so the topmost of several matching nodes
    // wins.
    for (int row = tree.model()->rowCount(node) - 1; row >= 0; --row) {
      const QModelIndex child = tree.model()->index(row, 0, node);
      if (child.data() == label || ShortLabel(child) == label) found = child;
    }
    if (!found.isValid()) {
      ADD_FAILURE() << "no node " << label.toStdString() << " on the way to " << path.toStdString();
      return {};
    }
    node = found;
  }
  return node;
}

}  // namespace

QTreeView* FrontTree() {
  auto* byDate = Find<QTreeView>("ID_ANNALEX_SHOWBYTIME_TREEVIEW");
  return IsShown(byDate) ? byDate : Find<QTreeView>("ID_ANNALEX_SHOWBYGROUP_TREEVIEW");
}

void ShowGroupTree() { ClickTab("ID_ANNALEX_CONTACTS_TAB", 0); }

void ShowDateTree() { ClickTab("ID_ANNALEX_CONTACTS_TAB", 1); }

QPoint RevealNode(const QString& path) {
  QTreeView& tree = *FrontTree();
  const QModelIndex node = FindNode(tree, path);
  if (!node.isValid()) return {};
  tree.scrollTo(node);
  // Only the visible part of the row counts, so the centre of a label wider than the pane can
  // still be clicked.
  return tree.visualRect(node).intersected(tree.viewport()->rect()).center();
}

void SelectNode(const QString& path) {
  if (const QPoint point = RevealNode(path); !point.isNull()) Click(FrontTree(), point);
}

void RightClickNode(const QString& path) {
  if (const QPoint point = RevealNode(path); !point.isNull()) RightClick(FrontTree(), point);
}

QStringList ChildLabels(const QString& path) {
  QTreeView& tree = *FrontTree();
  const QPersistentModelIndex node = FindNode(tree, path);
  Expand(tree, node);
  QStringList labels;
  for (int row = 0; row < tree.model()->rowCount(node); ++row) {
    labels << tree.model()->index(row, 0, node).data().toString();
  }
  return labels;
}

QString SelectedNode() {
  QStringList labels;
  // `value(0)` gives an invalid index when nothing is selected, so the loop is skipped and the
  // path is empty.
  QModelIndex node = FrontTree()->selectionModel()->selectedIndexes().value(0);
  for (; node.isValid(); node = node.parent()) labels.prepend(ShortLabel(node));
  return labels.join('/');
}

}  // namespace ui_test
