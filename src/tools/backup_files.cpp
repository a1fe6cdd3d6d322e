/*
 * Works on names alone: it picks the filters of a file dialog, proposes a backup's file name, and
 * tells a format from a path's ending.
 */
#include "tools/backup_files.h"

#include "foundation/strings.h"

namespace {
constexpr std::size_t kFilterTextLimit = 512;
}

std::vector<FileFilter> BackupFilters(const CString& text) {
  // The search starts at index 1, so a text whose only bar comes first gets the built-in filters.
  if (text.size() < kFilterTextLimit && text.find(L'|', 1) != CString::npos) {
    return ParseFileFilters(text);
  }
  return {{L"Txt File (*.txt)", L"*.txt"},
          {L"Wmd File (*.wmd)", L"*.wmd"},
          {L"Mht File (*.mht)", L"*.mht"}};
}

CString DefaultBackupName(const CString& name, const DateRange& range) {
  const CString days = FormatDay(range.start) + L'\uFF5E' + FormatDay(range.stop);
  if (name.empty()) return days;
  return name.Replaced(L"\\", L"_").Replaced(L"/", L"_") + L'(' + days + L')';
}

bool IsWebArchivePath(const CString& path) { return path.Lowered().ends_with(L".mht"); }

RestoreFormat RestoreFormatOf(const CString& path) {
  // Without its directory, "msglog\other.db" is judged as "other.db" and gives kBackup, whatever
  // its folder is called.
  const CString name = path.substr(DirectoryOf(path).size());
  const CString lowered = name.Lowered();
  if (lowered.ends_with(L".atb")) return RestoreFormat::kArchive;
  if (lowered.ends_with(L".bak") || (lowered.ends_with(L".db") && name.Contains(L"msglog"))) {
    return RestoreFormat::kDatabase;
  }
  return RestoreFormat::kBackup;
}
