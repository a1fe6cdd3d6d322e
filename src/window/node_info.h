#pragma once

#include "browsing/tree_tab.h"

/// Describes a node well enough to find it again after its tree has been rebuilt. Only the fields
/// of its kind are filled.
struct HisNodeInfo {
  HisNodeType kind = HisNodeType::kNone;
  /// `kByGroupTab` or `kByDateTab`.
  int treeTab = -1;
  std::int64_t groupId = -1;
  /// A partner's id, or a subscriber's.
  CString uid;
  CString folderId;
  std::int64_t dateKind = -1;

  bool operator==(const HisNodeInfo&) const = default;
};

HisNodeInfo DescribeNode(const ListItemPtr& item, int treeTab);

/// Loads the node's group when that is needed. Null when `tree` has no such node; throws when the
/// group cannot be loaded.
ListItemPtr FindNode(ITreeTabItem& tree, const HisNodeInfo& node);
