// What the selected node of the by-group tree makes of a backup.
#pragma once

#include "browsing/tree_tab.h"
#include "tools/backup_dialog.h"

struct BackupScope {
  /// The conversations to take: ids separated by blanks, or empty for everybody's.
  CString uids;
  BackupPreset preset = BackupPreset::kNone;
  /// For the dialog's title and the proposed file name; may be empty.
  CString name;
  /// False for a group without members, whose empty `uids` must not be taken for everybody.
  bool hasTarget = true;
};

/// Narrows nothing for a null item. A group is loaded with all its sub-groups; throws when that
/// fails.
BackupScope BackupScopeOf(ITreeTabItem& tree, const ListItemPtr& item);
