#include "window/node_info.h"

void RecordNode(HisNodeInfo& node, const ListItemPtr& item, int treeTab) {
  node.kind = ReadItemKind(item);
  node.treeTab = treeTab;
  if (IsPartnerKind(node.kind)) {
    node.uid = ReadUserNodeArgs(item).uid;
    const ListItemPtr parent = ReadItemParent(item);
    node.period = treeTab == kByDateTab && ReadItemKind(parent) == HisNodeType::kDateGroup
                      ? ReadDateNodeArgs(parent).type
                      : -1;
  } else if (node.kind == HisNodeType::kGroup) {
    node.groupId = ReadGroupNodeArgs(item).id;
  } else if (node.kind == HisNodeType::kDateGroup) {
    node.dateKind = ReadDateNodeArgs(item).type;
  } else if (node.kind == HisNodeType::kSpecial) {
    const SpecialNodeArgs folder = ReadSpecialNodeArgs(item);
    node.folderId = folder.type;
    // So that the subscriber, not the folder that lists them, is found again.
    if (folder.type == kSubscriberFolder)
      node.uid = IsSubscriberItem(item) ? folder.name : CString();
  }
}

HisNodeInfo DescribeNode(const ListItemPtr& item, int treeTab) {
  HisNodeInfo node;
  RecordNode(node, item, treeTab);
  return node;
}

ListItemPtr FindInPeriod(ITreeTabItem& tree, const HisNodeInfo& node) {
  const ListItemPtr period = node.period == -1 ? nullptr : tree.FindDateGroupItem(node.period);
  if (!period) return nullptr;
  ThrowIfFailed(tree.LoadListItem(period));
  for (const ListItemPtr& child : tree.GetChildren(period)) {
    if (ReadItemKind(child) == node.kind && ReadUserNodeArgs(child).uid == node.uid) return child;
  }
  return nullptr;
}

ListItemPtr FindNode(ITreeTabItem& tree, const HisNodeInfo& node) {
  if (IsPartnerKind(node.kind)) ThrowIfFailed(tree.ExpandItemByUid(node.uid));
  switch (node.kind) {
    case HisNodeType::kContact:
      return tree.FindItemByUid(node.uid);
    case HisNodeType::kMobile:
      if (const ListItemPtr number = tree.FindMobileItem(node.uid)) return number;
      return tree.FindGroupItem(kGroupMobile);
    case HisNodeType::kTribe:
    case HisNodeType::kMultiChat:
      return tree.FindTribeItem(node.uid);
    case HisNodeType::kGroup:
      return tree.FindGroupItem(node.groupId);
    case HisNodeType::kDateGroup:
      return tree.FindDateGroupItem(node.dateKind);
    case HisNodeType::kSpecial:
      if (node.folderId != kSubscriberFolder || node.uid.empty()) {
        return tree.FindSpecialItem(node.folderId);
      }
      if (const ListItemPtr subscriber = tree.FindSubscriberItem(node.uid)) return subscriber;
      return tree.FindSpecialItem(node.folderId);
    default:
      return nullptr;
  }
}
