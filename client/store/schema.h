// The tables of a profile and of a backup, as "docs/file-formats.md" describes them.
#pragma once

#include "client/store/sql.h"

namespace client {

/// The `user_version` of both kinds of file.
inline constexpr int kFormatVersion = 1;

/// Each fills an empty file.
void CreateBackupTables(Connection& sql);
void CreateProfileTables(Connection& sql);

/// Throws `StoreError` for a file of another program or of a newer version of this one.
void CheckFormatVersion(Connection& sql);

}  // namespace client
