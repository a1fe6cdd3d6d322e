#include "tools/search_hits.h"

std::vector<MsgList> DistributeHits(MsgList hits, const std::vector<PluginKind>& pluginTabs) {
  std::vector<MsgList> lists(kFirstPluginTab + pluginTabs.size());
  for (MsgListRecord& hit : hits) {
    for (std::size_t i = 0; i < pluginTabs.size(); ++i) {
      if (hit.msgtype == pluginTabs[i].msgType) lists[kFirstPluginTab + i].push_back(hit);
    }
    const int tab = hit.msgtype == kTypeFile     ? kFileTab
                    : hit.msgtype == kTypeMobile ? kMobileTab
                                                 : kChatTab;
    lists[tab].push_back(std::move(hit));
  }
  return lists;
}

int TabForHits(const std::vector<MsgList>& lists, int currentTab) {
  const auto hasHits = [&](int tab) {
    return tab >= 0 && tab < std::ssize(lists) && !lists[tab].empty();
  };
  if (hasHits(kChatTab) && hasHits(currentTab)) return currentTab;
  for (int tab : {kChatTab, kFileTab, kMobileTab}) {
    if (hasHits(tab)) return tab;
  }
  return currentTab;
}
