// The client's controls for contacts: the tree view and the search box. UI thread.
#pragma once

#include <map>
#include <memory>

#include "client/api/contacts.h"
#include "client/api/ui_component.h"

/// The items of a tree-view component. A null `parent` means the top level. With a component that
/// is no tree view, changes fail and queries find nothing.
class CContactListViewPtr {
 public:
  explicit CContactListViewPtr(UIComponentPtr view) : view_(std::move(view)) {}

  HRESULT AddItem(ISuperListItem* parent, ISuperListItem* item) const;
  HRESULT InsertItem(ISuperListItem* parent, ISuperListItem* item, int position) const;
  HRESULT RemoveAllItems() const;
  HRESULT RecalcLayout() const;

  /// These two also answer for a parent that is in another view, or in none.
  int ItemCount(ISuperListItem* parent) const;
  ListItemPtr GetItem(ISuperListItem* parent, int index) const;
  ListItemPtr GetSingleSelectedItem() const;

 private:
  UIComponentPtr view_;
};

class CContactListViewHelper {
 public:
  explicit CContactListViewHelper(UIComponentPtr view) : view_(std::move(view)) {}

  /// Where the node of `group` belongs among the children of `parent`, by the contact list's own
  /// order; -1 for the end.
  int FindGroupPosition(ISuperListItem* parent, IContactGroup* group) const;

 private:
  CContactListViewPtr view_;
};

struct ContactInfo {
  CString shortUid;
  CString portrait;
  CString dispName;
  CString nick;
  CString signature;
  CString uid;
};

struct UidLess {
  bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};
using ContactInfoMap = std::map<CString, ContactInfo, UidLess>;

/// A suggestion that the user chose.
struct ContactSuggestion {
  CString text;
  CString uid;
};

/// A side of the suggestion list that its owner leaves to the list.
inline constexpr int kPopupSideUnset = -10000;

/// The owner of a search box.
struct ISearchContacts {
  virtual ~ISearchContacts() = default;

  /// Where the suggestions open, in screen coordinates.
  virtual RECT GetContactPopupRect() = 0;
  virtual const ContactInfoMap* GetContactMap() = 0;
  virtual void OnSelectItem(const ContactSuggestion& item) = 0;
  /// The line above the suggestions; by default the text of "SearchContactsWndNew.tip".
  virtual CString GetTipText();
};

/// Suggests contacts under an edit while the user types.
class SearchContactsUtils {
 public:
  SearchContactsUtils();
  ~SearchContactsUtils();

  /// `hint` shows while the edit is empty; `tip` is its tooltip. `owner` must outlive this object.
  HRESULT Init(IUIComponent* edit, ISearchContacts* owner, const CString& hint, const CString& tip);
  /// What the list says when nobody matches.
  void SetNotFoundString(const CString& text);
  /// To be given every command of the edit.
  void HandleEditCmd(const CommandEvent& command);

  /// The edit's text, never its hint; empty before `Init`.
  CString GetCaption() const;
  /// Opens no suggestions.
  void SetCaption(const CString& caption);
  /// Closes the suggestions.
  void DestroyExtraWnds();

 private:
  class Box;
  std::unique_ptr<Box> box_;
};
