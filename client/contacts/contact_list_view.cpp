/*
 * Gives callers a list interface over the tree view: each method finds the item that holds the
 * children in question and passes the call on. A null parent stands for the top level. If the view
 * is no tree view, changes return E_FAIL, counts are 0 and items are null. FindGroupPosition uses
 * these methods to keep contact groups sorted by their order.
 */
#include "client/api/contact_views.h"
#include "client/contacts/tree_view.h"

using client::TreeItem;
using client::TreeView;

namespace {

/// The item that holds the children of `parent`; null when `view` is no tree view.
TreeItem* HolderOf(const UIComponentPtr& view, ISuperListItem* parent) {
  const TreeView* const tree = TreeView::Of(view.get());
  if (!tree) return nullptr;
  return parent ? TreeItem::From(parent) : &tree->Root();
}

/// Nothing for a member, and for one of the fixed groups.
std::optional<int> ContactGroupOrder(ISuperListItem& item) {
  std::int64_t id = 0;
  CComPtr<IContactGroup> group;
  int order = 0;
  // The id is tested first, so the contact manager is asked only for positive ids.
  if (FAILED(item.GetGroupId(id)) || id <= 0 || FAILED(IMContactManager_GetGroup(id, group)) ||
      FAILED(group->get_Order(order))) {
    return std::nullopt;
  }
  return order;
}

}  // namespace

HRESULT CContactListViewPtr::AddItem(ISuperListItem* parent, ISuperListItem* item) const {
  // The count is the index after the last child, so this appends.
  return InsertItem(parent, item, ItemCount(parent));
}

HRESULT CContactListViewPtr::InsertItem(ISuperListItem* parent, ISuperListItem* item,
                                        int position) const {
  TreeItem* const holder = HolderOf(view_, parent);
  return holder ? holder->Insert(item, position) : E_FAIL;
}

HRESULT CContactListViewPtr::RemoveAllItems() const {
  TreeItem* const root = HolderOf(view_, nullptr);
  return root ? root->RemoveAllChildren() : E_FAIL;
}

HRESULT CContactListViewPtr::RecalcLayout() const {
  TreeView* const tree = TreeView::Of(view_.get());
  if (!tree) return E_FAIL;
  tree->doItemsLayout();
  return S_OK;
}

int CContactListViewPtr::ItemCount(ISuperListItem* parent) const {
  const TreeItem* const holder = HolderOf(view_, parent);
  return holder ? holder->ChildCount() : 0;
}

ListItemPtr CContactListViewPtr::GetItem(ISuperListItem* parent, int index) const {
  const TreeItem* const holder = HolderOf(view_, parent);
  return holder ? holder->Child(index) : nullptr;
}

ListItemPtr CContactListViewPtr::GetSingleSelectedItem() const {
  const TreeView* const tree = TreeView::Of(view_.get());
  return tree ? tree->SelectedItem() : nullptr;
}

int CContactListViewHelper::FindGroupPosition(ISuperListItem* parent, IContactGroup* group) const {
  int order = 0;
  // -1 is also the answer for "at the end", so a group that is null or has no order cannot be told
  // from one that belongs last.
  if (!group || FAILED(group->get_Order(order))) return -1;
  // Contact groups stand before everything else. They mostly arrive in order, so the search goes
  // from the end.
  const int count = view_.ItemCount(parent);
  int position = count;
  for (; position > 0; --position) {
    // The index runs from count - 1 down to 0, so an item exists for each step.
    const std::optional<int> before = ContactGroupOrder(*view_.GetItem(parent, position - 1));
    // Items without an order are passed over. With orders 1, 3, 5 and then a fixed group, a new
    // order 4 passes the fixed group and the 5, stops at the 3 and gets position 2. An equal order
    // also stops the search, so the newcomer goes behind it.
    if (before && *before <= order) break;
  }
  // An empty list gives -1 as well. Position 0 means that no group has a lower or equal order.
  return position == count ? -1 : position;
}
