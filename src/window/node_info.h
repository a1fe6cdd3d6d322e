#pragma once

#include "browsing/tree_tab.h"

/// The kind of a record that no selection has written yet.
inline constexpr HisNodeType kNoNodeYet = static_cast<HisNodeType>(-1);

/// Describes a node well enough to find it again after its tree has been rebuilt.
struct HisNodeInfo {
  HisNodeType kind = kNoNodeYet;
  /// `kByGroupTab` or `kByDateTab`.
  int treeTab = -1;
  std::int64_t groupId = -1;
  /// A partner's id, or a subscriber's.
  CString uid;
  CString folderId;
  std::int64_t dateKind = -1;
  /// The date kind of the period that listed a partner of the by-date tree, or -1.
  std::int64_t period = -1;
};

/// Writes the kind, `treeTab` and the one field of that kind into `node`; the other fields keep
/// what earlier selections wrote. The subscriber folder also writes `uid`: a subscriber's id, or
/// empty for the folder itself; a partner also writes `period`.
void RecordNode(HisNodeInfo& node, const ListItemPtr& item, int treeTab);

/// A record that only `item` has written.
HisNodeInfo DescribeNode(const ListItemPtr& item, int treeTab);

/// The partner in the period of the by-date tree that `node` records it in, with that period
/// loaded; null when the period or the partner is not there.
ListItemPtr FindInPeriod(ITreeTabItem& tree, const HisNodeInfo& node);

/// The node in `tree`, whose group is loaded for it. In place of a mobile number or a subscriber
/// that is not there it gives the Mobile group or the subscriber folder; else null. Throws on
/// failure.
ListItemPtr FindNode(ITreeTabItem& tree, const HisNodeInfo& node);
