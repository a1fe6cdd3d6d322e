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
};

HisNodeInfo DescribeNode(const ListItemPtr& item, int treeTab);

/// The node in `tree`, whose group is loaded for it. In place of a mobile number or a subscriber
/// that is not there it gives the Mobile group or the subscriber folder; else null. Throws on
/// failure.
ListItemPtr FindNode(ITreeTabItem& tree, const HisNodeInfo& node);
