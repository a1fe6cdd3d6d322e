/*
 * Keeps a tree of items in which parents own their children and children point back with a plain
 * pointer. The topmost item holds the observer, and Insert, RemoveAllChildren, SetLook and
 * SetExpanded find it by walking up. Changes to the structure are announced before and after they
 * happen, the others once they are done. A subtree without an observer can be built silently and
 * then inserted as a whole.
 */
#include "client/contacts/tree_item.h"

namespace client {

TreeItem::~TreeItem() {
  // Others may still hold a child, whose pointer to this parent would otherwise dangle.
  for (const auto& child : children_) child->parent_ = nullptr;
}

TreeObserver* TreeItem::Observer() const { return parent_ ? parent_->Observer() : observer_; }

HRESULT TreeItem::Insert(ISuperListItem* child, int row) {
  if (!child) return E_POINTER;
  TreeItem* const item = From(child);
  // Refusing an ancestor keeps the ownership free of cycles, in which the items would keep each
  // other alive for good.
  if (!item || item->parent_ || item == this || item->Holds(this)) return E_INVALIDARG;
  if (row < 0 || row > ChildCount()) row = ChildCount();

  TreeObserver* const observer = Observer();
  if (observer) observer->BeforeInsert(*this, row);
  children_.emplace(children_.begin() + row, item);
  item->parent_ = this;
  // Inserting at row 1 of A, B, C moves B and C to 2 and 3; their stored rows must follow, because
  // the model builds its indexes from them.
  for (; row < ChildCount(); ++row) children_[row]->row_ = row;
  if (observer) observer->AfterInsert(*item);
  return S_OK;
}

HRESULT TreeItem::RemoveAllChildren() {
  if (children_.empty()) return S_OK;
  TreeObserver* const observer = Observer();
  if (observer) observer->BeforeClear(*this);
  // The view's indexes point at the children until it has been told that they are gone.
  const auto removed = std::exchange(children_, {});
  if (observer) observer->AfterClear();
  // The parent pointers are cleared last, since TreeModel::parent() follows them without a null
  // test while old indexes may still be in use.
  for (const auto& child : removed) child->parent_ = nullptr;
  return S_OK;
}

TreeItem* TreeItem::Child(int row) const {
  return row >= 0 && row < ChildCount() ? children_[row].get() : nullptr;
}

bool TreeItem::Holds(const TreeItem* item) const {
  return item && (item->parent_ == this || Holds(item->parent_));
}

HRESULT TreeItem::GetParent(ListItemPtr& parent) {
  // An item of the top level answers null, as its parent is the root, known by its observer.
  parent = parent_ && !parent_->observer_ ? parent_ : nullptr;
  return S_OK;
}

HRESULT TreeItem::GetType(int& type) {
  type = type_;
  return S_OK;
}

HRESULT TreeItem::SetType(int type) {
  type_ = type;
  return S_OK;
}

HRESULT TreeItem::GetName(CString& name) {
  name = name_;
  return S_OK;
}

HRESULT TreeItem::GetGroupId(std::int64_t& id) {
  id = groupId_;
  return S_OK;
}

HRESULT TreeItem::SetGroupId(std::int64_t id) {
  groupId_ = id;
  return S_OK;
}

HRESULT TreeItem::GetItemData(CComPtr<IXParam>& data) {
  data = itemData_;
  return S_OK;
}

HRESULT TreeItem::SetItemData(IXParam* data) {
  itemData_ = data;
  return S_OK;
}

HRESULT TreeItem::SetNodeData(IUnknown* data) {
  nodeData_ = data;
  return S_OK;
}

HRESULT TreeItem::SetExpanded(bool expanded) {
  expanded_ = expanded;
  // Tells the observer even when the state is unchanged. A view that has already opened the row
  // uses NoteExpanded, which is silent.
  if (TreeObserver* const observer = Observer()) observer->OnExpansionChanged(*this);
  return S_OK;
}

HRESULT TreeItem::SetLook(CString& member, const CString& value) {
  member = value;
  if (TreeObserver* const observer = Observer()) observer->OnLookChanged(*this);
  return S_OK;
}

}  // namespace client
