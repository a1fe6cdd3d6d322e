// Each builder has a factory of the client make a tree item, and gives that its kind, name, record
// and pictures. The item is null when the factory is, or yields none; a failure throws.
#pragma once

#include "browsing/node_records.h"

/// Folders and date groups are made by the group factory too.
struct TreeItemFactories {
  ListItemFactory group = nullptr;
  ListItemFactory contact = nullptr;
  ListItemFactory mobile = nullptr;
  ListItemFactory tribe = nullptr;
  ListItemFactory multiChat = nullptr;
};

enum class GroupIconKind {
  kStranger = 0,
  kAll = 1,
  kContactGroup = 2,
  kBlack = 3,
  kMobile = 4,
  kTribe = 5,
  kAllByDate = 6,
  kMultiChat = 7,
};

/// A conversation partner as a tree lists it.
struct Partner {
  HisNodeType kind = HisNodeType::kContact;
  CString uid;
  /// When empty, the name by which the client knows the partner is used.
  CString dispName;
  CString portrait;
};

ListItemPtr CreateGroupNode(ListItemFactory factory, const CString& caption, std::int64_t id,
                            GroupIconKind icon);
ListItemPtr CreateDateGroupNode(ListItemFactory factory, const CString& caption, int dateKind,
                                TimeRange range);
ListItemPtr CreateSpecialNode(ListItemFactory factory, const CString& identifier,
                              const CString& name, const CString& msgType, SpecialIconKind icon);

ListItemPtr CreateContactNode(ListItemFactory factory, const Partner& contact);
ListItemPtr CreateMobileNode(ListItemFactory factory, const Partner& mobile);
ListItemPtr CreateTribeNode(ListItemFactory factory, const Partner& tribe);
ListItemPtr CreateMultiChatNode(ListItemFactory factory, const Partner& chat);
/// Whichever of those four fits the partner's kind.
ListItemPtr CreatePartnerNode(const TreeItemFactories& factories, const Partner& partner);

/// The picture that stands for every multi-chat.
CString MultiChatPortrait();
