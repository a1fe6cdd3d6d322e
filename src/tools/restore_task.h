// The part of a restore that runs on the progress window's worker thread.
#pragma once

#include "client/api/message_store.h"
#include "tools/progress_window.h"

/// Posted, without a parameter object, when a restore has changed the store.
inline constexpr wchar_t kTopicRestoreFinish[] = L"im.ui.annalex.restore_finish";

/// A `ProgressTask`: hands the file to the importer of its format, and says in the label how that
/// ended. A file that is no database copy after all is tried as a backup.
bool RestoreWorker(const CComPtr<IMsgStoreTaskService>& store, const CString& path,
                   const CEvent& cancel, const ProgressCallback& setProgress,
                   const TextCallback& setText);
