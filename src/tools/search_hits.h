// Which content tab gets which of a search's hits.
#pragma once

#include "foundation/records.h"
#include "window/message_kinds.h"

/// One list for each content tab: chat, files, mobile, then `pluginTabs`. The chat tab gets all but
/// file records and mobile messages, so a plug-in's hit is in two lists. The order is kept.
std::vector<MsgList> DistributeHits(MsgList hits, const std::vector<PluginKind>& pluginTabs);

/// The tab to show: `currentTab` while the chat tab has hits, each tab then showing its own;
/// otherwise the file-record tab, or else the mobile tab, when it has hits; else `currentTab`.
int TabForHits(const std::vector<MsgList>& lists, int currentTab);
