// The tree of contacts, groups and folders.
#pragma once

#include <QTimer>
#include <QTreeView>
#include <deque>

#include "client/contacts/tree_model.h"
#include "client/panelkit/component.h"

namespace client {

/// The widget of the layout class "ContactTree".
///
/// Whoever gets its events may change the items and select again from inside them. So an event that
/// a key or a click causes is raised only when Qt has finished with that input, and no longer holds
/// rows that may go.
class TreeView final : public QTreeView, private TreeObserver {
 public:
  /// Makes a view and its component.
  static CComPtr<panelkit::Component> Create(QWidget* parent);
  /// Null for a component that is null, destroyed or no tree view.
  static TreeView* Of(IUIComponent* component);

  ~TreeView() override;

  TreeItem& Root() const { return model_.Root(); }
  /// Null when nothing is selected.
  TreeItem* SelectedItem() const { return selected_.get(); }
  /// Selects `item` alone and brings it into view, or takes the selection from it; the events are
  /// raised at once. E_INVALIDARG for an item that is not in this view.
  HRESULT SetSelected(TreeItem* item, bool selected);

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  explicit TreeView(QWidget* parent);

  void BeforeInsert(TreeItem& parent, int row) override;
  void AfterInsert(TreeItem& item) override;
  void BeforeClear(TreeItem& parent) override;
  void AfterClear() override;
  void OnLookChanged(TreeItem& item) override;
  void OnExpansionChanged(TreeItem& item) override;

  void RestoreExpansion(TreeItem& item);
  void OnToggled(const QModelIndex& index, bool expanded);
  /// Runs `change` and raises the events that it has caused afterwards.
  void HoldingEvents(const boost::function<void()>& change);
  void RaisePendingEvents();
  /// False when a handler has destroyed the view.
  bool Raise(const UIEvent& event);

  void RequestMenu(const QContextMenuEvent& request);
  void ShowWholeLabel(const QHelpEvent& request);
  void OnPointerRested();

  TreeModel model_;
  /// The selection as the events have told it.
  CComPtr<TreeItem> selected_;
  /// The items that the user has expanded or collapsed, and that are still to be reported.
  std::deque<CComPtr<TreeItem>> toggled_;
  bool holdingEvents_ = false;
  QTimer restTimer_;
  QPoint pointer_;
};

}  // namespace client
