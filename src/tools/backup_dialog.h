#pragma once

#include "tools/date_kind_dialog.h"

/// The kind of messages that the selected node fixes for a backup.
enum class BackupPreset {
  kNone = 0,  // the user chooses
  kChat = 1,
  kMobile = 2,
  kTribe = 3,
  kMultiChat = 4,
  kOffline = 5,
  kFiles = 6,
  kSystem = 7,
  kSubscriptions = 8,
  kGarbage = 9,
  kNotices = 10,
  kContactRequests = 11,
  kReports = 12,
};

/// Asks for the days and, without a preset, the kinds of messages to back up. The days that it
/// proposes cover the whole history.
class BackupMsgPage : public DateKindDialog {
 public:
  BackupMsgPage(std::vector<PluginKind> pluginKinds, BackupPreset preset);

  /// Before `Run`: the name of what is backed up, for the dialog's title.
  void SetTitle(CString title) { title_ = std::move(title); }

 private:
  static const Description kDescription;

  void OnInitPage() override;
  CString ReadCodes() override;
  void HideKindList();

  BackupPreset preset_;
  CString title_;
};

inline CComPtr<BackupMsgPage> CreateBackupMsgPage(std::vector<PluginKind> pluginKinds,
                                                  BackupPreset preset) {
  return MakeCom<BackupMsgPage>(std::move(pluginKinds), preset);
}
