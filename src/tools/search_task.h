// The part of a search that runs on the progress window's worker thread.
#pragma once

#include <map>

#include "foundation/records.h"
#include "tools/progress_window.h"

struct SearchRequest {
  SearchQuery query;
  /// Filled by a search that succeeds, in the store's order.
  MsgList hits;
};

/// A `ProgressTask`: asks `store`, and gives each hit the path of its partner's group. False when
/// cancelled, and on any failure, which it lets go no further.
bool SearchWorker(const CComPtr<IMsgStoreTaskService>& store, SearchRequest& request,
                  const CEvent& cancel, const ProgressCallback& setProgress,
                  const TextCallback& setText);

/// For each group's id, the names from its topmost ancestor down to itself, joined by "|". A "\" or
/// "|" in a name is preceded by "\". A parent that is unknown, or met again, ends the path.
std::map<std::int64_t, CString> GroupPaths(const std::vector<GroupRecord>& groups);
