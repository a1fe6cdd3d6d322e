// The tree view's keys, clicks and pointer.
#include <QContextMenuEvent>
#include <QToolTip>

#include "client/contacts/looks.h"
#include "client/contacts/tree_row.h"
#include "client/contacts/tree_view.h"

namespace client {

// Key presses run inside HoldingEvents, as the mouse buttons do in viewportEvent. A menu request
// that reaches the tree itself, as one from the keyboard does, goes to RequestMenu in place of the
// base class.
bool TreeView::event(QEvent* event) {
  bool handled = true;
  if (event->type() == QEvent::KeyPress) {
    HoldingEvents([&] { handled = QTreeView::event(event); });
  } else if (event->type() == QEvent::ContextMenu) {
    RequestMenu(static_cast<QContextMenuEvent&>(*event));
  } else {
    handled = QTreeView::event(event);
  }
  return handled;
}

bool TreeView::viewportEvent(QEvent* event) {
  bool handled = true;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // A click ends the wait for a resting pointer, so no portrait notice follows it.
      restTimer_.stop();
      HoldingEvents([&] { handled = QTreeView::viewportEvent(event); });
      return handled;
    case QEvent::ContextMenu:
      RequestMenu(static_cast<QContextMenuEvent&>(*event));
      return handled;
    case QEvent::ToolTip:
      ShowWholeLabel(static_cast<QHelpEvent&>(*event));
      return handled;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::Wheel:
      // After these events pointer_ no longer tells what lies under the pointer: a wheel turn, for
      // one, moves the rows without a mouse move.
      restTimer_.stop();
      [[fallthrough]];
    default:
      return QTreeView::viewportEvent(event);
  }
}

void TreeView::mouseMoveEvent(QMouseEvent* event) {
  // Dragging would open every conversation on the way.
  if (event->buttons()) return;
  pointer_ = event->position().toPoint();
  // Each move without a pressed button starts the wait again from the new position, which
  // OnPointerRested reads later.
  restTimer_.start();
  QTreeView::mouseMoveEvent(event);
}

QItemSelectionModel::SelectionFlags TreeView::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
  // No click or key takes the selection away: the page beside the tree shows the selected node.
  const bool released = event && event->type() == QEvent::MouseButtonRelease;
  // A click on the empty area has no valid index and changes nothing. A release is left out
  // because the press has already selected, and whatever the press set off may have moved the
  // selection since.
  return index.isValid() && !released ? QItemSelectionModel::ClearAndSelect
                                      : QItemSelectionModel::NoUpdate;
}

void TreeView::RequestMenu(const QContextMenuEvent& request) {
  const bool byMouse = request.reason() == QContextMenuEvent::Mouse;
  const CComPtr<TreeItem> item = TreeModel::ItemAt(
      byMouse ? indexAt(viewport()->mapFromGlobal(request.globalPos())) : currentIndex());
  // Selecting can run handlers that destroy this view or change the selection. So `alive` is
  // tested before selected_ is touched, and the menu is placed by selected_ and not by the item
  // first asked for.
  const QPointer<TreeView> alive = this;
  if (FAILED(SetSelected(item.get(), true)) || !alive || !selected_) return;

  const QRect row = visualRect(model_.IndexOf(*selected_));
  // A request from the keyboard has no useful pointer position, so its menu opens at the middle of
  // the selected row.
  const QPoint at = byMouse ? request.globalPos() : viewport()->mapToGlobal(row.center());
  Raise({UIEventId::kContextMenu, ContextMenuEvent{{at.x(), at.y()}}});
}

void TreeView::ShowWholeLabel(const QHelpEvent& request) {
  const QModelIndex index = indexAt(request.pos());
  const QRect row = visualRect(index);
  // A tip appears only for a label that is cut off: one that needs 260 in a row of 200 gets it,
  // one that needs 180 does not. Over the portrait it stays away, since resting there raises a
  // notice of its own.
  if (!index.isValid() || sizeHintForIndex(index).width() <= row.width() ||
      TreeRow::PortraitRect(row).contains(request.pos())) {
    return QToolTip::hideText();
  }
  // A name must not be taken for markup.
  const QString label = TreeRow::WholeLabel(index.data().toString()).toHtmlEscaped();
  QToolTip::showText(request.globalPos(), "<nobr>" + label + "</nobr>", viewport(), row);
}

void TreeView::OnPointerRested() {
  const QModelIndex index = indexAt(pointer_);
  const QRect portrait = TreeRow::PortraitRect(visualRect(index));
  // The index is looked up only now, so it is the row that lies under the pointer at this moment,
  // and a row without its portrait there raises nothing.
  if (!index.isValid() || !portrait.contains(pointer_)) return;
  const QRect onScreen(viewport()->mapToGlobal(portrait.topLeft()), portrait.size());
  Raise({UIEventId::kListViewNotice, ListViewNotice{.name = ListViewNotice::kPortraitHover,
                                                    .item = TreeModel::ItemAt(index),
                                                    .rect = ToRect(onScreen)}});
}

}  // namespace client
