#pragma once

#include <set>

#include "browsing/store_lists.h"
#include "browsing/tree_tab.h"

/// A plug-in's group in the tree.
struct PluginTreeGroup {
  /// The position that puts a group between the File and System folders; any other puts it last.
  static constexpr int kAfterFileFolder = 1;

  CString identifier;
  CString caption;
  CString msgType;
  int position = 0;
};

/// A conversation partner with history.
struct HisUserInfo {
  CString uid;
  CString dispName;
  CString portrait;
  /// The group that listed the partner.
  std::int64_t groupId = 0;
  /// False for a tribe and a multi-chat.
  bool isContact = true;
};
using HisUserList = std::vector<HisUserInfo>;

/// Everybody with history, arranged as in the contact list, followed by the folders.
class CShowByGroupTabItem final : public ITreeTabItem {
 public:
  CShowByGroupTabItem(IHisPublisher& publisher, const UIComponentPtr& tabControl,
                      const UIComponentPtr& page, const CString& caption, int index);

  /// They show from the next `Refresh` on.
  void SetPluginTreeItems(std::vector<PluginTreeGroup> groups) {
    pluginGroups_ = std::move(groups);
  }
  /// Also builds the tree, whose failure is only logged.
  HRESULT Init(UIComponentPtr listView, const TreeItemFactories& factories);
  HRESULT Refresh() override;
  HRESULT ExpandItemByUid(const CString& uid) override;

  /// The partners that the last `Refresh` met, loaded or not, but for the valid mobile numbers. The
  /// list lives as long as the tab.
  const HisUserList& GetHistoryUsers() const { return historyUsers_; }

 private:
  // These three give the number of partners that they added, those of sub-groups included.

  /// Gives a group's node, which may be null, its sub-groups, its members and its count. A failure
  /// is logged; the node then keeps what it was given, without a count.
  std::size_t ConstructTree(const ListItemPtr& node);
  std::size_t AddSubGroups(const ListItemPtr& node, std::int64_t groupId);
  std::size_t AddGroupMembers(const ListItemPtr& node, std::int64_t groupId);

  ListItemPtr AddFixedGroup(const ListItemPtr& parent, std::int64_t groupId);
  ListItemPtr AddGroupItem(const ListItemPtr& parent, const HisGroupInfo& entry);
  void AddGroups();
  void AddFolders();
  ListItemPtr AddFolder(const ListItemPtr& parent, const wchar_t* identifier);
  void AddSubScriberNodes(const ListItemPtr& folder);
  void AddPluginGroups(bool afterFileFolder);
  void OnMemberCreated(const ListItemPtr& node) override;

  std::vector<PluginTreeGroup> pluginGroups_;
  HisUserList historyUsers_;
  /// The contact groups in the tree, so that a cycle among their parents ends.
  std::set<std::int64_t> builtGroups_;
};
