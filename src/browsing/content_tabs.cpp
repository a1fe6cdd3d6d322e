#include "browsing/content_tabs.h"

#include "browsing/stored_hits.h"
#include "browsing/tree_tab.h"
#include "foundation/services.h"
#include "foundation/texts.h"
#include "foundation/ui_helpers.h"

namespace {

constexpr int kLabelHeight = 27;

bool IsForTabs(const ListItemPtr& item) {
  return ReadItemKind(item) == HisNodeType::kContact || IsSearchFolderItem(item);
}

/// What the page on which a message is seen in its conversation asks the store for.
MsgQuery ConversationOf(const CIMTextMessage& message, const ITreeTabItem* byGroup) {
  const CString& type = message.msgtype;
  if (IsChatType(type)) return {message.uid, GetChatMsgTypes()};
  // A folder lists every partner's messages together, but each subscriber has a node.
  const bool inFolder = type != kTypeSubscription && byGroup && byGroup->FindFolderOfType(type);
  return {inFolder ? CString() : message.uid, type};
}

}  // namespace

CChatMsgTabItem::CChatMsgTabItem(IHisPublisher& publisher, IDispatch* external,
                                 UIComponentPtr tabControl, const UIComponentPtr& page,
                                 UIComponentPtr browser, const CString& caption, int index,
                                 CString types)
    : CChatMsgTabItem({{chatTabLog, L"CChatMsgTabItem", L"聊天记录的显示为"},
                       HeadType::kChat,
                       HeadType::kPlain},
                      publisher, external, std::move(tabControl), page, std::move(browser), caption,
                      index, std::move(types)) {}

CChatMsgTabItem::CChatMsgTabItem(const Flavour& flavour, IHisPublisher& publisher,
                                 IDispatch* external, UIComponentPtr tabControl,
                                 const UIComponentPtr& page, UIComponentPtr browser,
                                 const CString& caption, int index, CString types)
    : CMessagePage(flavour.names, publisher, external, std::move(browser)),
      flavour_(flavour),
      tabControl_(std::move(tabControl)),
      findResultLabel_(OptionalChild(page, L"ID_MSGHIS_FIND_RESULT_LABEL")),
      index_(index),
      types_(std::move(types)) {
  Guard(flavour.names.className,
        [&] { CheckResult(AddTabPage(tabControl_, page, caption, index)); });
}

HRESULT CChatMsgTabItem::OnItemChanged(const ItemChangedEvent& event) {
  return Guard(L"OnItemChanged", [&] {
    if (!event.item) ThrowIfFailed(E_UNEXPECTED);
    if (!event.BecameSelected()) return S_FALSE;
    node_ = event.item;
    return IsCurrentTab() ? OpenNode() : S_OK;
  });
}

HRESULT CChatMsgTabItem::OnTabChanged(const TabChangedEvent& event) {
  if (event.index != index_) return S_OK;
  return Guard(L"OnTabChanged", [&] {
    return node_ ? OpenNode() : CheckResult(publisher_.SetSubscriberVisibilities(nullptr));
  });
}

HRESULT CChatMsgTabItem::OpenNode() {
  if (!IsForTabs(node_)) return S_FALSE;
  // A copy, as the pages' decision on their visibility sets `node_`.
  const ListItemPtr node = node_;
  if (IsSearchFolderItem(node)) {
    Open(node, {.hits = &hits_},
         {.headType = flavour_.resultHead, .keyword = keyword_, .contactCondition = contactGiven_});
  } else {
    const CString uid = ReadUserNodeArgs(node).uid;
    const TimeRange range = ReadTimeRangeItem(node);
    // The last search's keyword shows wherever it occurs, such as around a hit that the user
    // wanted to see in its conversation.
    Open(node, {{uid, types_, range.startTime, range.stopTime}},
         {.headText = GetWebResourceText(uid),
          .headType = flavour_.conversationHead,
          .keyword = keyword_,
          .contactCondition = contactGiven_});
  }
  return S_OK;
}

HRESULT CChatMsgTabItem::SetVisibility(const ListItemPtr& item) {
  return Guard(L"SetVisibility", [&] {
    // A node that has left the tree must not come back with the next change of tab.
    node_ = item;
    const bool visible = IsForTabs(item);
    SetTabVisible(visible);
    if (visible && IsCurrentTab()) BecomeCurrent();
  });
}

void CChatMsgTabItem::SetTabVisible(bool show) {
  CheckResult(CUICallHelper(tabControl_).put_Visible(show));
  if (!show) CUICallHelper(browser_).put_Visible(false);
}

bool CChatMsgTabItem::IsCurrentTab() const {
  int current = -1;
  CheckResult(GetListCurSel(tabControl_, current));
  return current == index_;
}

void CChatMsgTabItem::SetSearchResult(MsgList hits, const CString& keyword, bool contactGiven) {
  hits_ = std::move(hits);
  hitsInDoubt_ = false;
  keyword_ = keyword;
  contactGiven_ = contactGiven;
}

void CChatMsgTabItem::OnMessageDeleted(const CString& uuid) { DropHit(hits_, uuid); }

void CChatMsgTabItem::OnLayout() {
  if (source_->hits && hitsInDoubt_) {
    DropDeletedHits(hits_);
    hitsInDoubt_ = false;
  }
  if (!findResultLabel_) return;
  source_->hits && !keyword_.empty() ? ShowFindResultLabel(hits_.size()) : HideFindResultLabel();
}

void CChatMsgTabItem::ShowFindResultLabel(std::size_t count) {
  CUICallHelper(findResultLabel_)
      .put_Caption(count == 0 ? GetResourceString(L"chatdlg_msghis_find_nothing")
                              : Format(GetResourceString(L"chatdlg_msghis_find_result"), count));
  UncoverLabel(true);
}

void CChatMsgTabItem::UncoverLabel(bool uncover) {
  const CUICallHelper browser(browser_);
  // Only from over the label to below it, and back: a view placed otherwise is left where it is.
  if (browser.get_Top() != (uncover ? 0 : kLabelHeight)) return;
  const int shift = uncover ? kLabelHeight : -kLabelHeight;
  const int height = browser.get_Height();
  browser.put_Top(browser.get_Top() + shift);
  browser.put_Height(height - shift);
}

HRESULT CChatMsgTabItem::GetMessageContext(const CString& uuid, MessageContext& context) {
  return Guard(L"GetMessageContext", [&] {
    const CIMTextMessageVector found = LookUpMessages({uuid});
    if (found.empty()) return S_FALSE;

    const CIMTextMessage& message = found.front();
    const MsgQuery query = ConversationOf(message, publisher_.GetTreeTab(kByGroupTab));
    int pageIndex = 0;
    ThrowIfFailed(store_->GetPageIndexOfMessage(uuid, query, ReadPageSize(), pageIndex));
    context = {message.uid, message.msgtype, pageIndex + 1, message.contentex};
    return S_OK;
  });
}

CFileRecordTabItem::CFileRecordTabItem(IHisPublisher& publisher, IDispatch* external,
                                       UIComponentPtr tabControl, const UIComponentPtr& page,
                                       UIComponentPtr browser, const CString& caption, int index)
    : CChatMsgTabItem({{fileTabLog, L"CFileRecordTabItem", L"文件记录的显示为"},
                       HeadType::kFiles,
                       HeadType::kFoundFiles},
                      publisher, external, std::move(tabControl), page, std::move(browser), caption,
                      index, kTypeFile) {}

void CFileRecordTabItem::SetSearchResult(MsgList hits, const CString& keyword, bool) {
  CChatMsgTabItem::SetSearchResult(std::move(hits), keyword, false);
}
