#include "browsing/empty_page.h"

#include "browsing/node_records.h"
#include "foundation/errors.h"

CEmptyContentPage::CEmptyContentPage(IHisPublisher& publisher, UIComponentPtr page)
    : CPlainPage(publisher), page_(std::move(page)) {}

HRESULT CEmptyContentPage::OnItemChanged(const ItemChangedEvent& event) {
  return Guarded(emptyPageLog, L"CEmptyContentPage::OnItemChanged", [&] {
    if (!event.item) ThrowIfFailed(E_UNEXPECTED);
    // The pages of the other kinds see to the visibilities themselves.
    const HisNodeType kind = ReadItemKind(event.item);
    if (event.BecameSelected() && (kind < HisNodeType::kGroup || kind > HisNodeType::kSpecial)) {
      CheckResult(publisher_.SetSubscriberVisibilities(event.item));
    }
  });
}

HRESULT CEmptyContentPage::SetVisibility(const ListItemPtr& item) {
  return Guarded(emptyPageLog, L"CEmptyContentPage::SetVisibility", [&] {
    if (!item) {
      publisher_.SetCurrentPage(this);
      UpdatePageUI();
    }
    CheckResult(CUICallHelper(page_).put_Visible(!item));
  });
}

HRESULT CEmptyContentPage::Report() {
  LogPrintf(emptyPageLog, LogLevel::kTrace, L"CEmptyContentPage::Report");
  return S_OK;
}
