#pragma once

#include <map>

#include <boost/function.hpp>

#include "browsing/node_builders.h"
#include "browsing/publisher.h"
#include "client/api/contact_views.h"
#include "client/api/message_store.h"
#include "foundation/errors.h"

/// A tab of the window's left-hand side: a tree of the history. UI thread.
///
/// Every group is there from the start, with its count and its first member; the other members are
/// added when it is loaded. Loading only adds, so a node stays in its place until `Refresh`.
class ITreeTabItem {
 public:
  virtual ~ITreeTabItem() = default;

  /// Builds the tree anew from the store; nothing is selected afterwards.
  virtual HRESULT Refresh() = 0;
  /// To be given every change of the tree tab control.
  virtual HRESULT OnTabChanged(const TabChangedEvent& event);

  /// Null when nothing is selected.
  ListItemPtr GetSelectedItem() const { return Items().GetSingleSelectedItem(); }
  /// Null before `Init`.
  UIComponentPtr GetListView() const { return listView_; }
  /// In the order of the tree; a null `parent` is the top level.
  std::vector<ListItemPtr> GetChildren(const ListItemPtr& parent) const;

  /// Gives a group of this tree all its members; any other item is left alone, and S_FALSE is the
  /// answer for one that cannot hold members of this tree.
  HRESULT LoadListItem(const ListItemPtr& item);
  /// Loads `group` and all its sub-groups, and appends the node of every partner below it, in the
  /// order of the tree.
  HRESULT CollectPartners(const ListItemPtr& group, std::vector<ListItemPtr>& partners);
  /// Loads what is needed for a finder to reach the partner, whatever its kind.
  virtual HRESULT ExpandItemByUid(const CString& uid) = 0;

  /// Opens the groups above `item` and sets its state as a click would. A null item is no failure.
  HRESULT MimicClickNode(const ListItemPtr& item, int state);
  /// Deselects and then selects, so that the tree raises a selection even for the selected node.
  HRESULT SelectNode(const ListItemPtr& item);

  // The finders give the first match, depth first, among the nodes that are loaded; else null.

  /// A contact, a tribe or a multi-chat.
  ListItemPtr FindItemByUid(const CString& uid) const;
  /// With an empty `uid`, the Mobile group.
  ListItemPtr FindMobileItem(const CString& uid) const;
  /// A tribe or a multi-chat.
  ListItemPtr FindTribeItem(const CString& uid) const;
  ListItemPtr FindGroupItem(std::int64_t groupId) const;
  ListItemPtr FindDateGroupItem(std::int64_t dateKind) const;
  ListItemPtr FindSpecialItem(const CString& identifier) const;
  /// The folder, or plug-in group, of one message-type code.
  ListItemPtr FindFolderOfType(const CString& msgType) const;
  ListItemPtr FindSubscriberItem(const CString& subscriberId) const;

 protected:
  using MemberReader = boost::function<std::vector<Partner>()>;

  /// Adds `page` to `tabControl` as the tab at `index`.
  ITreeTabItem(const wchar_t* className, IHisPublisher& publisher, const UIComponentPtr& tabControl,
               const UIComponentPtr& page, const CString& caption, int index);

  // These throw on failure.

  void Attach(UIComponentPtr listView, const TreeItemFactories& factories);
  void Clear();
  /// Appends `item` to `parent`, or to the top level, and hands it back.
  ListItemPtr Add(const ListItemPtr& parent, const ListItemPtr& item);
  /// Appends the first of a group's members, unless `firstNow` is false, and keeps the others for
  /// `LoadListItem`; answers their number.
  std::size_t AddMembers(const ListItemPtr& group, std::vector<Partner> members,
                         bool firstNow = true);
  /// The same for a group whose members are read only when they are needed; `first` is the first
  /// that `readAll` will give.
  void AddMembers(const ListItemPtr& group, Partner first, MemberReader readAll);
  static void AppendCount(const ListItemPtr& group, std::size_t count);
  void RefreshListView();

  /// The groups that have `uid` as a member of their own, loaded or not; with `kinds`, only as a
  /// member of one of those kinds.
  std::vector<ListItemPtr> GroupsListing(const CString& uid,
                                         std::initializer_list<HisNodeType> kinds = {});
  /// Whether `item`, which has no members to load, could hold some.
  virtual bool CanHoldMembers(const ListItemPtr& /*item*/) const { return true; }
  /// Lets a tab add to a member's node.
  virtual void OnMemberCreated(const ListItemPtr& /*node*/) {}
  CContactListViewPtr Items() const { return CContactListViewPtr(listView_); }

  using Matcher = boost::function<bool(const ListItemPtr&)>;

  /// The first item below `parent`, or the top level, that matches: depth first, each child before
  /// its own children.
  ListItemPtr Find(const ListItemPtr& parent, const Matcher& matches) const;

  template <class Body>
  HRESULT Guard(const wchar_t* method, Body&& body) const {
    return Guarded(fileTabLog, Format(L"%s::%s", className_, method), body);
  }

  IHisPublisher& publisher_;
  const int index_;
  CComPtr<IMsgStoreTaskService> store_;
  TreeItemFactories factories_;

 private:
  struct Members {
    const std::vector<Partner>& All();

    /// Only the first while there is a reader.
    std::vector<Partner> partners;
    MemberReader readAll;
    /// How many of them have been given their nodes.
    std::size_t loaded = 0;
    /// Where the next one goes among the group's children.
    int position = 0;
  };

  void LoadMembers(const ListItemPtr& group, Members& members, std::size_t count);
  ListItemPtr FindPartner(std::initializer_list<HisNodeType> kinds, const CString& uid) const;

  const wchar_t* className_;
  UIComponentPtr listView_;
  std::map<ListItemPtr, Members> members_;
};
