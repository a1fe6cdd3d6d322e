// From the window's search inputs to the conditions of a query.
#pragma once

#include <vector>

#include "browsing/by_group_tab.h"
#include "tools/date_range.h"
#include "window/message_kinds.h"

/// The range that an item of the time-range box stands for: 0 to 0 for the first, and only the
/// moment `now` for an index that the box lacks.
DateRange TimeRangeOfChoice(int index, std::int64_t now);

/// The codes of the kinds whose flag is set, each preceded by a blank. The flags of the built-in
/// kinds come first, then one for each of `pluginKinds`; any beyond those are ignored.
CString SearchTypeCodes(const std::vector<bool>& flags, const std::vector<PluginKind>& pluginKinds);

/// Words that each name a partner: `text` itself, which stays one word, and then, once each, the
/// short id of every user whose name or short id contains it. Empty for a blank text.
CString ContactCondition(const CString& text, const HisUserList& users,
                         const std::vector<CString>& sites);
