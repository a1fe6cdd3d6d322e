// The search index, which finds any part of a text in any script.
//
// Each place in a message gives one term: its next three characters where the first two are ASCII,
// whose pairs are too common to tell much, and else its next two. The index only narrows a search:
// it keeps no order of terms and gives some characters one code, so a candidate must be checked.
#pragma once

#include <optional>
#include <vector>

#include "client/store/sql.h"

namespace client {

/// `content` is UTF-8. Both are fastest with ascending ids.
void AddToIndex(Connection& sql, std::int64_t id, std::string_view content);
void RemoveFromIndex(Connection& sql, std::int64_t id, std::string_view content);

/// Around the removal of many messages in one transaction, which must not be committed in between:
/// the index keeps more of what changes in memory, and merges its parts only afterwards.
void BeginRemovals(Connection& sql);
void EndRemovals(Connection& sql);

/// The ascending ids of all messages that hold `keyword`, which is not empty, and of a few others;
/// nothing when they are more than `most`, which is then found out without reading them all.
std::optional<std::vector<std::int64_t>> FindCandidates(Connection& sql, const CString& keyword,
                                                        std::size_t most);

/// The terms of a removed message stay in the index, marked as removed, until this is done.
void RewriteIndex(Connection& sql);

}  // namespace client
