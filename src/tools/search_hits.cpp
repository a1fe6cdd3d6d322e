/*
 * Sorts a search's hits into one list per content tab and picks the tab to show. The position of a
 * list is the index of its tab, which both functions rely on.
 */
#include "tools/search_hits.h"

#include <algorithm>

std::vector<MsgList> DistributeHits(MsgList hits, const std::vector<PluginKind>& pluginTabs) {
  std::vector<MsgList> lists(kFirstPluginTab + pluginTabs.size());
  const auto tabOf = [](const MsgListRecord& hit) {
    return hit.msgtype == kTypeFile ? kFileTab : hit.msgtype == kTypeMobile ? kMobileTab : kChatTab;
  };
  for (const int tab : {kFileTab, kMobileTab}) {
    lists[tab].reserve(std::ranges::count(hits, tab, tabOf));
  }

  // The chat tab keeps the list that came, so that only a plug-in's hits are held twice.
  std::size_t chatHits = 0;
  for (MsgListRecord& hit : hits) {
    for (std::size_t i = 0; i < pluginTabs.size(); ++i) {
      // Copied before the hit is moved from below.
      if (hit.msgtype == pluginTabs[i].msgType) lists[kFirstPluginTab + i].push_back(hit);
    }
    const int tab = tabOf(hit);
    if (tab != kChatTab) {
      lists[tab].push_back(std::move(hit));
    } else if (MsgListRecord& place = hits[chatHits++]; &place != &hit) {
      place = std::move(hit);
    }
  }
  hits.erase(hits.begin() + std::ptrdiff_t(chatHits), hits.end());
  lists[kChatTab] = std::move(hits);
  return lists;
}

int TabForHits(const std::vector<MsgList>& lists, int currentTab) {
  const auto hasHits = [&](int tab) {
    return tab >= 0 && tab < std::ssize(lists) && !lists[tab].empty();
  };
  if (hasHits(kChatTab)) return currentTab;
  for (int tab : {kFileTab, kMobileTab}) {
    if (hasHits(tab)) return tab;
  }
  return currentTab;
}
