// The window's life as plug-ins see it, and their tree groups and content tabs.
#include <boost/make_shared.hpp>

#include "browsing/content_tabs.h"
#include "foundation/errors.h"
#include "foundation/sdk_access.h"
#include "foundation/strings.h"
#include "foundation/ui_helpers.h"
#include "window/annalex_wnd.h"

namespace {

constexpr int kPluginTabWidth = 60;

// Whether the item's kind is a plug-in's own and none of `others` has it.
bool HasNewKind(const CPluginSlotItem& item, const std::vector<PluginItemPtr>& others) {
  const std::wstring& type = item.Record().MsgType;
  // Kinds travel in lists that blanks separate, where "plugin_x IM" would also stand for the chats.
  return type.starts_with(kPluginTypePrefix) && CString(type).Split(L" \t\r\n").front() == type &&
         std::ranges::none_of(others, [&](auto& other) { return other->Record().MsgType == type; });
}

}  // namespace

void CAnnalexWnd::CreateHistorySlots() { slots_.emplace(*this); }

HRESULT CAnnalexWnd::GetHistorySlot(QVSDK::IHistoryWnd** historyWnd) {
  if (!historyWnd || !slots_) return S_FALSE;
  *historyWnd = QVSDK::Ptr<QVSDK::IHistoryWnd>(slots_->history).detach();
  return S_OK;
}

void CAnnalexWnd::AnnounceToPlugins() {
  PublishSdkEvent(L"ims.history.window.created");
  slots_->Publish(L"created");
}

void CAnnalexWnd::DismissPlugins() {
  if (slots_) {
    // First, because plug-ins answer these events by removing their items from pages that are gone.
    slots_->Detach();
    slots_->Publish(L"destroyed");
  }
  PublishSdkEvent(L"ims.history.window.destroyed");
  for (const PluginItemPtr& button : std::exchange(pluginButtons_, {})) WithdrawClickEvent(*button);
  pluginTreeItems_.clear();
  pluginTabs_.clear();
}

std::vector<PluginTreeGroup> CAnnalexWnd::PluginTreeGroups() const {
  std::vector<PluginTreeGroup> groups;
  for (const PluginItemPtr& item : pluginTreeItems_) {
    const QVSDK::SlotItemRecord& record = item->Record();
    groups.push_back({.identifier = Format(L"ID_ANNALEX_TREE_ITEM_%d", groups.size()),
                      .caption = record.Caption,
                      .msgType = record.MsgType,
                      .position = StrToIntSafe(record.Position.c_str())});
  }
  return groups;
}

std::vector<PluginKind> CAnnalexWnd::PluginTabKinds() const {
  std::vector<PluginKind> kinds;
  for (const PluginItemPtr& item : pluginTabs_) {
    kinds.push_back({.msgType = item->Record().MsgType, .caption = item->Record().Caption});
  }
  return kinds;
}

HRESULT CAnnalexWnd::AddTreeItem(const PluginItemPtr& item) {
  return Guarded(windowLog, L"CAnnalexWnd::AddTreeItem", [&] {
    if (!HasNewKind(*item, pluginTreeItems_)) return S_FALSE;
    pluginTreeItems_.push_back(item);
    RefreshData();
    return S_OK;
  });
}

HRESULT CAnnalexWnd::RemoveTreeItem(const PluginItemPtr& item) {
  return Guarded(windowLog, L"CAnnalexWnd::RemoveTreeItem", [&] {
    const std::vector<PluginTreeGroup> before = PluginTreeGroups();
    std::erase(pluginTreeItems_, item);
    FollowPluginGroups(before);
    RefreshData();
  });
}

void CAnnalexWnd::FollowPluginGroups(const std::vector<PluginTreeGroup>& before) {
  const std::vector<PluginTreeGroup> now = PluginTreeGroups();
  for (HisNodeInfo* node : {&currentNode_, &previousNode_}) {
    const auto old = std::ranges::find(before, node->folderId, &PluginTreeGroup::identifier);
    if (old == before.end()) continue;
    const auto kept = std::ranges::find(now, old->msgType, &PluginTreeGroup::msgType);
    node->folderId = kept == now.end() ? CString() : kept->identifier;
  }
}

HRESULT CAnnalexWnd::AddContentTab(const PluginItemPtr& item) {
  return Guarded(windowLog, L"CAnnalexWnd::AddContentTab", [&] {
    if (!HasNewKind(*item, pluginTabs_)) return S_FALSE;
    const auto tab = boost::make_shared<CChatMsgTabItem>(
        *this, static_cast<IAnnalexWnd*>(this), controls_.contentTabControl,
        chatPage_->GetUIComponent(),
        RequireChild(controls_.rightArea, L"ID_ANNALEX_CHATMSG_BROWSER"), item->Record().Caption,
        int(contentTabs_.size()), item->Record().MsgType);
    GivePageControls(*tab);
    contentTabs_.push_back(tab);
    pages_.push_back(tab);
    pluginTabs_.push_back(item);

    const CUICallHelper strip(controls_.contentTabControl);
    strip.SetProperty(L"Width", strip.get_Width() + kPluginTabWidth);
    RefreshData();
    return S_OK;
  });
}

HRESULT CAnnalexWnd::RemoveContentTab(const PluginItemPtr& item) {
  return Guarded(windowLog, L"CAnnalexWnd::RemoveContentTab", [&] {
    const auto found = std::ranges::find(pluginTabs_, item);
    if (found == pluginTabs_.end()) {
      RefreshData();
      return S_OK;
    }
    const int index = kFirstPluginTab + int(found - pluginTabs_.begin());

    int current = kChatTab;
    CheckResult(GetListCurSel(controls_.contentTabControl, current));
    if (current == index) ShowContentTab(kChatTab);

    // The lists change before the control does, as that announces the current tab's new index.
    std::erase(pages_, ContentPagePtr(contentTabs_[index]));
    contentTabs_.erase(contentTabs_.begin() + index);
    pluginTabs_.erase(found);
    for (int later = index; later < std::ssize(contentTabs_); ++later) {
      contentTabs_[later]->SetIndex(later);
    }
    const HRESULT removed = CheckResult(
        SendCommand(controls_.contentTabControl, UICommand::kTabRemove, {{L"Item", index}}));
    RefreshData();
    return removed;
  });
}
