// Working the tree that is in front.
//
// A node is named by the path of labels that leads to it, such as "All contacts/Friends/Alice". A
// label's part in parentheses, a count or an id, may be left out.
#pragma once

#include <QStringList>
#include <QTreeView>

namespace ui_test {

QTreeView* FrontTree();
void ShowGroupTree();
void ShowDateTree();

/// Expands the nodes on the way, as a user would, and gives the point of the node's label in the
/// viewport. A node that is missing fails the test and gives a null point.
QPoint RevealNode(const QString& path);
void SelectNode(const QString& path);
/// Leaves the node's menu open, when it has one.
void RightClickNode(const QString& path);

/// The whole labels of the node's children, once it is expanded; those of the top level for "".
QStringList ChildLabels(const QString& path);
/// The selected node's path, without the parts in parentheses; empty when there is none.
QString SelectedNode();

}  // namespace ui_test
