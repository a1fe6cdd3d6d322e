// The items of the client's tree view. UI thread.
#pragma once

#include "client/api/xparam.h"

struct ISuperListItem;
using ListItemPtr = CComPtr<ISuperListItem>;

/// An item may be built, with children, before it is added to a view, and stays usable after it is
/// removed from one. A change to an item that is in a view shows there.
struct ISuperListItem : virtual IUnknown {
  virtual HRESULT GetType(int& type) = 0;
  virtual HRESULT SetType(int type) = 0;
  virtual HRESULT GetName(CString& name) = 0;
  virtual HRESULT SetName(const CString& name) = 0;
  virtual HRESULT GetGroupId(std::int64_t& id) = 0;
  virtual HRESULT SetGroupId(std::int64_t id) = 0;
  /// Null until it is set.
  virtual HRESULT GetItemData(CComPtr<IXParam>& data) = 0;
  virtual HRESULT SetItemData(IXParam* data) = 0;
  /// Holds a reference to `data`.
  virtual HRESULT SetNodeData(IUnknown* data) = 0;

  /// Null at the top level, and for an item that was removed from its parent.
  virtual HRESULT GetParent(ListItemPtr& parent) = 0;
  virtual HRESULT AddChild(ISuperListItem* child) = 0;
  virtual HRESULT RemoveAllChildren() = 0;

  /// These raise no event.
  virtual HRESULT Expand() = 0;
  virtual HRESULT Collapse() = 0;
  virtual HRESULT IsExpanded(bool& expanded) = 0;
};

/// Reached from an item by a run-time cast. A picture's path is absolute, or relative to the
/// client's resources.
struct ISuperListItemDataExt : virtual IUnknown {
  virtual HRESULT SetIcon(const CString& path) = 0;
  /// Shown in place of the name.
  virtual HRESULT SetText(const CString& text) = 0;
  virtual HRESULT SetStatusImage(const CString& path) = 0;
  virtual HRESULT SetSourceImage(const CString& path) = 0;
};

/// The type of the "CreateHis...Item" exports of "DERURevur.dll": a new item with one reference for
/// the caller, or null.
using ListItemFactory = ISuperListItem* (*)();
