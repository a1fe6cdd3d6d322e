#include "browsing/lonely_page.h"

#include "browsing/node_records.h"

namespace {

bool IsForLonelyPage(const ListItemPtr& item) {
  const HisNodeType kind = ReadItemKind(item);
  if (kind != HisNodeType::kSpecial) return IsPartnerKind(kind) && kind != HisNodeType::kContact;
  return !IsContainerFolderItem(item) && !IsSearchFolderItem(item);
}

HeadType HeadOfFolder(const CString& msgType) {
  if (msgType.Contains(kTypeFile)) return HeadType::kFileFolder;
  return msgType.EqualsNoCase(kTypeAddContact) ? HeadType::kContactRequests : HeadType::kPlain;
}

}  // namespace

CLonelyContentPage::CLonelyContentPage(IHisPublisher& publisher, IDispatch* external,
                                       UIComponentPtr browser)
    : CMessagePage({lonelyPageLog, L"CLonelyContentPage", L"LonelyPage的显示为"}, publisher,
                   external, std::move(browser)) {}

HRESULT CLonelyContentPage::OnItemChanged(const ItemChangedEvent& event) {
  return Guard(L"OnItemChanged", [&] {
    const ListItemPtr& item = event.item;
    if (!item) ThrowIfFailed(E_UNEXPECTED);
    if (!event.BecameSelected() || !IsForLonelyPage(item)) return S_FALSE;

    const HisNodeType kind = ReadItemKind(item);
    if (kind == HisNodeType::kSpecial) {
      const SpecialNodeArgs folder = ReadSpecialNodeArgs(item);
      const CString type = folder.msgType.Trimmed();
      Open(item, {{IsSubscriberItem(item) ? folder.name : CString(), type}},
           {.headType = HeadOfFolder(type), .operationFlag = true});
    } else {
      const TimeRange range = ReadTimeRangeItem(item);
      Open(item, {{ReadUserNodeArgs(item).uid, OwnTypeOf(kind), range.startTime, range.stopTime}},
           {.headType = kind == HisNodeType::kTribe ? HeadType::kTribe : HeadType::kPlain});
    }
    return S_OK;
  });
}

HRESULT CLonelyContentPage::SetVisibility(const ListItemPtr& item) {
  return Guard(L"SetVisibility", [&] {
    if (IsForLonelyPage(item)) {
      BecomeCurrent();
    } else {
      CheckResult(CUICallHelper(browser_).put_Visible(false));
    }
  });
}
