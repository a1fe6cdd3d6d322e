#include "browsing/message_page.h"

#include <algorithm>

#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>

#include "foundation/services.h"
#include "foundation/texts.h"
#include "foundation/ui_helpers.h"

CMessagePage::CMessagePage(const LogNames& names, IHisPublisher& publisher, IDispatch* external,
                           UIComponentPtr browser)
    : publisher_(publisher),
      browser_(std::move(browser)),
      names_(names),
      helper_(boost::make_shared<HisBrowserHelper>(browser_, external)) {
  Guard(names.className, [&] {
    ThrowIfFailed(CreateMsgStoreTaskService(store_));
    RegisterPageSize();
  });
}

void CMessagePage::Open(const ListItemPtr& node, const PageSource& source,
                        const PageOptions& options) {
  source_ = source;
  options_ = options;
  // The layout logs its own failure, which ends neither this nor the window's selection.
  const HRESULT result = RecalLayout(true);
  CheckResult(publisher_.SetSubscriberVisibilities(SUCCEEDED(result) ? node : nullptr));
}

void CMessagePage::BecomeCurrent() {
  publisher_.SetCurrentPage(this);
  helper_->SetComponentVisible(true);
  CheckResult(UpdatePageUI());
}

HRESULT CMessagePage::RecalLayout(bool toLastPage) {
  if (!source_) return S_FALSE;
  return Guard(L"RecalLayout", [&] {
    OnLayout();
    PagePosition position{.pageSize = ReadPageSize()};
    position.pageCount = CalcPageCount(store_, *source_, position.pageSize);
    position.page =
        toLastPage || position.pageCount < position_.page ? position.pageCount : position_.page;
    const HRESULT loaded = JumpToPage(position);
    const HRESULT updated = UpdatePageUI();
    // The selection of a node and the page's "Show them again" act on this answer: a page that
    // could not be loaded must not pass for the node's.
    return FAILED(loaded) ? loaded : updated;
  });
}

HRESULT CMessagePage::JumpToPage(PagePosition position) {
  if (!source_) return S_FALSE;
  return Guard(L"JumpToPage", [&] {
    options_.resultList = ShowsHits();
    options_.byDate = groupByDate_ && !ShowsHits();
    CheckResult(HisUtils::JumpToPageHelper(store_, *source_, position, options_, helper_.get(),
                                           pageRecords_));
    position_ = position;
  });
}

HRESULT CMessagePage::TurnTo(int page) {
  JumpToPage({page, position_.pageCount, position_.pageSize});
  return UpdatePageUI();
}

HRESULT CMessagePage::SetPageControls(const PageControls& controls) {
  controls_ = controls;
  return S_OK;
}

HRESULT CMessagePage::UpdatePageUI() {
  return Guard(L"UpdatePageUI", [&] {
    const int page = position_.page;
    const int count = position_.pageCount;
    const HRESULT result = publisher_.ShowPagingControls(true);
    CUICallHelper(controls_.pageIndexLabel)
        .put_Caption(Format(L"/%d%s", count, GetResourceString(L"HistoryMananger.Resource_Page")));
    CUICallHelper(controls_.currentPageEdit).put_Caption(boost::lexical_cast<std::wstring>(page));
    CUICallHelper(controls_.firstButton).put_Enable(count > 1 && page != 1);
    CUICallHelper(controls_.previousButton).put_Enable(page > 1);
    CUICallHelper(controls_.nextButton).put_Enable(page != count);
    CUICallHelper(controls_.lastButton).put_Enable(count > 1 && page != count);

    const CUICallHelper groupByDateBox(controls_.groupByDateBox);
    groupByDateBox.put_Enable(!ShowsHits());
    if (!ShowsHits()) groupByDateBox.SetProperty(L"Check", int(groupByDate_));

    const CUICallHelper deleteButton(controls_.deleteButton);
    deleteButton.put_Enable(false);
    deleteButton.put_Visible(false);
    return result;
  });
}

HRESULT CMessagePage::OnFirstPage() {
  return Guard(L"OnFirstPage", [&] { return TurnTo(1); });
}

HRESULT CMessagePage::OnPreviousPage() {
  // Page 0 shows the head line alone.
  return Guard(L"OnPreviousPage", [&] { return TurnTo(std::max(position_.page - 1, 0)); });
}

HRESULT CMessagePage::OnNextPage() {
  return Guard(L"OnNextPage",
               [&] { return TurnTo(std::min(position_.page + 1, position_.pageCount)); });
}

HRESULT CMessagePage::OnLastPage() {
  return Guard(L"OnLastPage", [&] { return TurnTo(position_.pageCount); });
}

HRESULT CMessagePage::OnJumpToPage(int page) {
  if (page == position_.page) return S_OK;
  // Without pages, page 1 would show as "1/0", with the next page enabled.
  const int first = std::min(1, position_.pageCount);
  return Guard(L"OnJumpToPage",
               [&] { return TurnTo(page > 0 ? std::min(page, position_.pageCount) : first); });
}

HRESULT CMessagePage::NotifyStatus(bool groupByDate) {
  groupByDate_ = groupByDate;
  return Guard(L"NotifyStatus", [&] { return TurnTo(position_.page); });
}

HRESULT CMessagePage::LocateMsg(const CString& uuid, int page, const CString& keyword) {
  // Among the hits, where the conversation could not be selected, the number means nothing.
  if (page < 1 || ShowsHits()) return S_OK;
  return Guard(L"LocateMsg", [&] {
    const HRESULT loaded = JumpToPage({page, position_.pageCount, position_.pageSize});
    const HRESULT updated = UpdatePageUI();
    helper_->VisibleMsg(uuid);
    helper_->HighLight(uuid, keyword);
    // The page tells the user when a message cannot be shown in its conversation.
    return FAILED(loaded) ? loaded : updated;
  });
}

HRESULT CMessagePage::DeleteSelMsgs(const CString& uuid) {
  if (!source_) return S_FALSE;
  return Guard(L"DeleteSelMsgs",
               [&] { return DeleteOneMsg(pageRecords_, store_, uuid, *source_); });
}

HRESULT CMessagePage::Report() {
  LogPrintf(names_.logger, LogLevel::kTrace, L"%s%s", names_.report,
            CUICallHelper(browser_).get_Visible() ? L"YES" : L"NO");
  return S_OK;
}

HRESULT CMessagePage::PrepareForExport() {
  helper_->RemoveCheckboxAndLink({});
  return S_FALSE;
}

bool CMessagePage::IsContentEmpty() { return helper_->IsContentEmpty(); }
bool CMessagePage::HasSelection() { return helper_->HasSelection(); }
bool CMessagePage::IsDateAllUp() { return helper_->IsDateAllUp(); }
bool CMessagePage::IsDateAllDown() { return helper_->IsDateAllDown(); }
void CMessagePage::DateAllUp() { helper_->DateAllUp(); }
void CMessagePage::DateAllDown() { helper_->DateAllDown(); }
HRESULT CMessagePage::CopySelection() { return SendCommand(browser_, UICommand::kBrowserCopy); }
void CMessagePage::SelectAll() { SendCommand(browser_, UICommand::kBrowserSelectAll); }
void CMessagePage::PrepareForPaging() { helper_->ClearSelection(); }

bool CMessagePage::IsEmotionFlagSet(const CString& pictureName) {
  return QueryCoreBoolProperty(pictureName);
}

bool CMessagePage::IsEmotionFlagClear(const CString& pictureName) {
  return ::IsEmotionFlagClear(pictureName);
}
