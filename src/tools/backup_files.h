// The names and formats of the files that are backed up to and restored from.
#pragma once

#include <vector>

#include "platform/shell.h"
#include "tools/date_range.h"

/// The filters of `text`, "label|patterns|...", or the built-in three when it is no such text.
std::vector<FileFilter> BackupFilters(const CString& text);

/// Such as "Ann(2020-03-01～2020-03-22)", or only the days when `name` is empty. It holds no path
/// separator.
CString DefaultBackupName(const CString& name, const DateRange& range);

/// Whether the target is a web archive, which the window writes from its page.
bool IsWebArchivePath(const CString& path);

enum class RestoreFormat {
  /// What the backup command writes.
  kBackup = 0,
  /// A zip of a profile's folder.
  kArchive = 1,
  /// A copy of a profile's database.
  kDatabase = 2,
};

/// By the extension and, for ".db", the name.
RestoreFormat RestoreFormatOf(const CString& path);
