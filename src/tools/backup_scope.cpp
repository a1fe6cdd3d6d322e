/*
 * Turns a tree node into the conversations, the preset and the name of a backup. A partner gives
 * its own id and a group the ids of its members, while a special folder gives no ids but a preset
 * that fixes the kinds of messages. Any other node gives the default scope: everybody, with the
 * kinds left to the user.
 */
#include "tools/backup_scope.h"

#include "client/api/contacts.h"

namespace {

constexpr std::pair<const wchar_t*, BackupPreset> kFolderPresets[] = {
    {kOfflineFolder, BackupPreset::kOffline},
    {kFileFolder, BackupPreset::kFiles},
    {kSystemFolder, BackupPreset::kSystem},
    {kSystemNormalFolder, BackupPreset::kNotices},
    {kAddContactFolder, BackupPreset::kContactRequests},
    {kSubscriberFolder, BackupPreset::kSubscriptions},
    {kGarbageFolder, BackupPreset::kGarbage},
    {kReportFolder, BackupPreset::kReports},
};

BackupScope PartnerScope(const ListItemPtr& item) {
  const CString uid = ReadItemName(item);
  switch (ReadItemKind(item)) {
    case HisNodeType::kMobile:
      return {uid, BackupPreset::kMobile, uid};
    case HisNodeType::kTribe:
      return {uid, BackupPreset::kTribe, ReadUserNodeArgs(item).dispName};
    case HisNodeType::kMultiChat:
      return {uid, BackupPreset::kMultiChat, IMM_GetMultiChatName(uid)};
    default:
      return {uid, BackupPreset::kChat, ReadUserNodeArgs(item).dispName};
  }
}

// Each id is preceded by a blank. The tree never mixes kinds of partners in one group, so any
// member gives the preset.
CString CollectGroupMemberIds(ITreeTabItem& tree, const ListItemPtr& group, BackupPreset& preset) {
  std::vector<ListItemPtr> members;
  ThrowIfFailed(tree.CollectPartners(group, members));
  // For a group without members kChat is a mere filler, since GroupScope then sets `hasTarget` to
  // false.
  preset = members.empty() ? BackupPreset::kChat : PartnerScope(members.back()).preset;
  CString uids;
  for (const ListItemPtr& member : members) uids += L' ' + ReadItemName(member);
  return uids;
}

BackupScope GroupScope(ITreeTabItem& tree, const ListItemPtr& group) {
  BackupScope scope{.name = ReadItemTitle(group)};
  scope.uids = CollectGroupMemberIds(tree, group, scope.preset);
  // Members "a" and "b" give " a b". Each member adds at least its blank, so an empty string
  // proves that there were none.
  scope.hasTarget = !scope.uids.empty();
  return scope;
}

}  // namespace

BackupScope BackupScopeOf(ITreeTabItem& tree, const ListItemPtr& item) {
  const HisNodeType kind = ReadItemKind(item);
  if (IsPartnerKind(kind)) return PartnerScope(item);
  if (kind == HisNodeType::kGroup) return GroupScope(tree, item);
  if (kind != HisNodeType::kSpecial) return {};

  const CString identifier = ReadSpecialNodeArgs(item).type;
  for (const auto& [folder, preset] : kFolderPresets) {
    if (identifier == folder) return {.preset = preset, .name = ReadItemTitle(item)};
  }
  // A special folder that the table lacks counts as no selection.
  return {};
}
