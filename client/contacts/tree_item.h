// The one kind of item that the tree view shows.
#pragma once

#include <vector>

#include "client/api/list_item.h"

namespace client {

class TreeItem;

/// Is told what happens to the items under a root.
struct TreeObserver {
  virtual void BeforeInsert(TreeItem& parent, int row) = 0;
  virtual void AfterInsert(TreeItem& item) = 0;
  /// Only for a parent that has children.
  virtual void BeforeClear(TreeItem& parent) = 0;
  virtual void AfterClear() = 0;
  /// The text or a picture has changed.
  virtual void OnLookChanged(TreeItem& item) = 0;
  virtual void OnExpansionChanged(TreeItem& item) = 0;

 protected:
  ~TreeObserver() = default;
};

/// A picture and the two badges in its corners; each is a path, or empty.
struct ItemPictures {
  CString icon;
  CString status;
  CString source;

  auto operator<=>(const ItemPictures&) const = default;
};

/// An item owns its children. A view keeps its top level under a root that no caller sees.
class TreeItem final : public ComObject<ISuperListItem, ISuperListItemDataExt> {
 public:
  TreeItem() = default;
  ~TreeItem() override;

  /// Null when `item` is null or of another make.
  static TreeItem* From(ISuperListItem* item) { return dynamic_cast<TreeItem*>(item); }

  /// Makes this item the root of a view; null ends that.
  void SetObserver(TreeObserver* observer) { observer_ = observer; }
  /// That of the view which holds the item, or null.
  TreeObserver* Observer() const;

  /// Appends when `row` is out of range. E_INVALIDARG for a child that has a parent or holds this
  /// item.
  HRESULT Insert(ISuperListItem* child, int row);
  int ChildCount() const { return int(children_.size()); }
  /// Null when `row` is out of range.
  TreeItem* Child(int row) const;
  /// The root for an item of the top level.
  TreeItem* Parent() const { return parent_; }
  int Row() const { return row_; }
  /// Whether `item`, which may be null, lies below this one.
  bool Holds(const TreeItem* item) const;

  const CString& Label() const { return text_.empty() ? name_ : text_; }
  const ItemPictures& Pictures() const { return pictures_; }
  bool Expanded() const { return expanded_; }
  /// Records what the view has done already.
  void NoteExpanded(bool expanded) { expanded_ = expanded; }

  HRESULT GetType(int& type) override;
  HRESULT SetType(int type) override;
  HRESULT GetName(CString& name) override;
  HRESULT SetName(const CString& name) override { return SetLook(name_, name); }
  HRESULT GetGroupId(std::int64_t& id) override;
  HRESULT SetGroupId(std::int64_t id) override;
  HRESULT GetItemData(CComPtr<IXParam>& data) override;
  HRESULT SetItemData(IXParam* data) override;
  HRESULT SetNodeData(IUnknown* data) override;
  HRESULT GetParent(ListItemPtr& parent) override;
  HRESULT AddChild(ISuperListItem* child) override { return Insert(child, ChildCount()); }
  HRESULT RemoveAllChildren() override;
  HRESULT Expand() override { return SetExpanded(true); }
  HRESULT Collapse() override { return SetExpanded(false); }
  HRESULT IsExpanded(bool& expanded) override {
    expanded = expanded_;
    return S_OK;
  }

  HRESULT SetIcon(const CString& path) override { return SetLook(pictures_.icon, path); }
  HRESULT SetText(const CString& text) override { return SetLook(text_, text); }
  HRESULT SetStatusImage(const CString& path) override { return SetLook(pictures_.status, path); }
  HRESULT SetSourceImage(const CString& path) override { return SetLook(pictures_.source, path); }

 private:
  HRESULT SetLook(CString& member, const CString& value);
  HRESULT SetExpanded(bool expanded);

  TreeObserver* observer_ = nullptr;
  TreeItem* parent_ = nullptr;
  int row_ = 0;
  std::vector<CComPtr<TreeItem>> children_;
  bool expanded_ = false;

  int type_ = 0;
  std::int64_t groupId_ = 0;
  CString name_;
  CString text_;
  ItemPictures pictures_;
  CComPtr<IXParam> itemData_;
  CComPtr<IUnknown> nodeData_;
};

}  // namespace client
