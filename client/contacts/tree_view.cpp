/*
 * Ties a tree of items to Qt's tree view and turns what the user does into component events.
 * Changes to the items come in through the observer methods, which update the model and the view.
 * Changes in the view come in through Qt's signals: `OnToggled` queues the item, and
 * `RaisePendingEvents` compares Qt's selection with `selected_`, the selection last reported.
 * While `holdingEvents_` is set nothing is raised, so handlers run only after a change is
 * complete. A handler may destroy the view, hence the checks after each call that can reach one.
 */
#include "client/contacts/tree_view.h"

#include <QScopedValueRollback>

#include "client/contacts/contacts.h"
#include "client/contacts/tree_row.h"

namespace client {
namespace {

constexpr int kIndentation = 16;
constexpr std::chrono::milliseconds kRestTime{600};

class TreeComponent final : public panelkit::Component {
 public:
  using Component::Component;

 private:
  HRESULT OnCommand(UICommand command, IXParam& param) override {
    if (command != UICommand::kTreeSetItemState) return Component::OnCommand(command, param);
    const auto item = param.GetProperty(L"ItemPtr").ToObject<TreeItem>();
    // A missing state counts as 0, which takes the selection from the item.
    const int state = param.GetProperty(L"State").ToInt().value_or(0);
    return static_cast<TreeView*>(Widget())->SetSelected(item.get(), state & kItemSelected);
  }
};

}  // namespace

void RegisterContactControls() { panelkit::RegisterControl("ContactTree", &TreeView::Create); }

CComPtr<panelkit::Component> TreeView::Create(QWidget* parent) {
  return MakeCom<TreeComponent>(new TreeView(parent));
}

TreeView* TreeView::Of(IUIComponent* component) {
  const auto* control = dynamic_cast<panelkit::Component*>(component);
  return control ? dynamic_cast<TreeView*>(control->Widget()) : nullptr;
}

TreeView::TreeView(QWidget* parent) : QTreeView(parent) {
  Root().SetObserver(this);
  setModel(&model_);
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setIndentation(kIndentation);
  setItemDelegate(new TreeRow(this));
  viewport()->setAttribute(Qt::WA_Hover);
  setEditTriggers(NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);

  restTimer_.setSingleShot(true);
  restTimer_.setInterval(kRestTime);
  restTimer_.callOnTimeout(this, &TreeView::OnPointerRested);
  connect(this, &QTreeView::expanded, this, [this](const auto& index) { OnToggled(index, true); });
  connect(this, &QTreeView::collapsed, this,
          [this](const auto& index) { OnToggled(index, false); });
  // Has to follow `setModel`, which gives the view a new selection model; a connection made before
  // it would stay with the old one.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TreeView::RaisePendingEvents);
}

TreeView::~TreeView() {
  // Taking the model away can change the selection, and no event may leave a view that is being
  // destroyed. Model and observer are detached here because `model_`, a member, is destroyed
  // before the `QTreeView` base that would still refer to it.
  holdingEvents_ = true;
  setModel(nullptr);
  Root().SetObserver(nullptr);
}

HRESULT TreeView::SetSelected(TreeItem* item, bool selected) {
  if (!Root().Holds(item)) return E_INVALIDARG;
  // Expanding the ancestors and moving the selection count as one change; the events follow when
  // the lambda has ended and the tree is settled.
  HoldingEvents([&] {
    const QModelIndex index = model_.IndexOf(*item);
    if (!selected) return selectionModel()->select(index, QItemSelectionModel::Deselect);
    // Opens every folder above the item, but not the root, which has no row of its own to open.
    for (TreeItem* above = item->Parent(); above != &Root(); above = above->Parent()) {
      above->Expand();
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (isVisible()) scrollTo(index);
  });
  return S_OK;
}

void TreeView::BeforeInsert(TreeItem& parent, int row) {
  model_.beginInsertRows(model_.IndexOf(parent), row, row);
}

void TreeView::AfterInsert(TreeItem& item) {
  model_.endInsertRows();
  RestoreExpansion(item);
}

// New rows start collapsed in Qt, while an inserted item may already be marked as expanded, as may
// items below it. This walks the whole subtree, each parent before its children, and copies the
// marks to the view.
void TreeView::RestoreExpansion(TreeItem& item) {
  if (item.Expanded()) OnExpansionChanged(item);
  for (int row = 0; row < item.ChildCount(); ++row) RestoreExpansion(*item.Child(row));
}

void TreeView::BeforeClear(TreeItem& parent) {
  // Set back to its former value at the end of the method. Since `selected_` is emptied here too,
  // a cleared selection is not reported as an event.
  const QScopedValueRollback quiet(holdingEvents_, true);
  if (parent.Holds(selected_.get())) selected_ = nullptr;
  // Qt would select a neighbour of the current row when that goes.
  if (parent.Holds(TreeModel::ItemAt(currentIndex()))) selectionModel()->clearCurrentIndex();
  if (&parent == &Root()) model_.ForgetPictures();
  // Three children give the rows 0 to 2. The parent needs at least one child, as Qt accepts no
  // range whose last row lies before its first.
  model_.beginRemoveRows(model_.IndexOf(parent), 0, parent.ChildCount() - 1);
}

void TreeView::AfterClear() { model_.endRemoveRows(); }

void TreeView::OnLookChanged(TreeItem& item) {
  const QModelIndex index = model_.IndexOf(item);
  Q_EMIT model_.dataChanged(index, index);
}

void TreeView::OnExpansionChanged(TreeItem& item) {
  setExpanded(model_.IndexOf(item), item.Expanded());
}

void TreeView::OnToggled(const QModelIndex& index, bool expanded) {
  TreeItem* const item = TreeModel::ItemAt(index);
  // An item that knows already has made the change itself, which is no event.
  if (!item || item->Expanded() == expanded) return;
  item->NoteExpanded(expanded);
  // The queue keeps the item alive until it is reported. The state is read only then, so an item
  // opened and closed while events are held is reported twice, both times as collapsed.
  toggled_.emplace_back(item);
  RaisePendingEvents();
}

void TreeView::HoldingEvents(const boost::function<void()>& change) {
  const QPointer<TreeView> alive = this;
  // Calls may nest: an inner one finds `true` here and puts it back, so only the outermost raises
  // the events.
  const bool held = std::exchange(holdingEvents_, true);
  change();
  if (!alive) return;
  holdingEvents_ = held;
  RaisePendingEvents();
}

void TreeView::RaisePendingEvents() {
  if (holdingEvents_) return;
  while (!toggled_.empty()) {
    const CComPtr<TreeItem> item = std::move(toggled_.front());
    // Taken out before the event is raised, because a handler may cause a nested call, which would
    // otherwise report the same item again.
    toggled_.pop_front();
    if (!Root().Holds(item.get())) continue;
    const ListViewNotice notice{ListViewNotice::kItemExpand, item, item->Expanded()};
    if (!Raise({UIEventId::kListViewNotice, notice})) return;
  }
  // Each handler may select again, so the selection is read anew after every event.
  for (;;) {
    TreeItem* const now = TreeModel::ItemAt(selectionModel()->selectedIndexes().value(0));
    if (now == selected_) return;
    // A move from A to B makes two rounds: the first reports A as deselected and leaves
    // `selected_` null, the second reports B as selected. `selected_` is updated before each
    // event, so a nested call goes on from what has been told.
    const ItemChangedEvent change = selected_ ? ItemChangedEvent{selected_, kItemSelected, 0}
                                              : ItemChangedEvent{now, 0, kItemSelected};
    selected_ = change.BecameSelected() ? now : nullptr;
    if (!Raise({UIEventId::kItemChanged, change})) return;
  }
}

bool TreeView::Raise(const UIEvent& event) {
  // A `QPointer` turns null when its object is destroyed, so it can be tested after the handlers
  // where `this` could not be used.
  const QPointer<TreeView> alive = this;
  panelkit::ComponentOf(this)->Raise(event);
  return alive;
}

}  // namespace client
