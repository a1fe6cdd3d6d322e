// What the window does for its pages and tree tabs, and what it knows of them.
#include "browsing/start_page.h"
#include "foundation/strings.h"
#include "window/annalex_wnd.h"

HRESULT CAnnalexWnd::SetSubscriberVisibilities(const ListItemPtr& item) {
  return Guarded(windowLog, L"CAnnalexWnd::SetSubscriberVisibilities", [&] {
    for (const ContentPagePtr& page : std::vector(pages_)) ThrowIfFailed(page->SetVisibility(item));
  });
}

HRESULT CAnnalexWnd::SetCurrentPage(IContentPage* page) {
  const auto owner = std::ranges::find(pages_, page, &ContentPagePtr::get);
  currentPage_ = owner != pages_.end() ? *owner : nullptr;
  return S_OK;
}

HRESULT CAnnalexWnd::SetCurrentTreeTab(ITreeTabItem* tab) {
  frontTree_ = !tab ? -1 : tab == byDateTab_.get() ? kByDateTab : kByGroupTab;
  return S_OK;
}

HRESULT CAnnalexWnd::ShowPagingControls(bool visible) {
  const PageControls& bar = controls_.paging;
  for (const UIComponentPtr& control :
       {bar.groupByDateBox, bar.currentPageEdit, bar.firstButton, bar.previousButton,
        bar.nextButton, bar.lastButton, bar.pageIndexLabel, controls_.pageNumberLabel}) {
    CUICallHelper(control).put_Visible(visible);
  }
  return S_FALSE;
}

CString CAnnalexWnd::GetTypeListA() const { return JoinWithSpace(kinds_.TypeListA()); }
CString CAnnalexWnd::GetTypeListB() const { return JoinWithSpace(kinds_.TypeListB()); }
CString CAnnalexWnd::GetAllKindsList() const { return JoinWithSpace(kinds_.AllKinds()); }

ITreeTabItem* CAnnalexWnd::GetTreeTab(int index) const { return TreeTabAt(index).get(); }

CAnnalexWnd::TreeTabPtr CAnnalexWnd::TreeTabAt(int index) const {
  if (index == kByGroupTab) return byGroupTab_;
  if (index == kByDateTab) return byDateTab_;
  return nullptr;
}

ListItemPtr CAnnalexWnd::SelectedItem() const {
  const TreeTabPtr tree = CurrentTreeTab();
  return tree ? tree->GetSelectedItem() : nullptr;
}

boost::shared_ptr<CInitContentPage> CAnnalexWnd::StartPage() const {
  return pages_.empty() ? nullptr : boost::dynamic_pointer_cast<CInitContentPage>(pages_.front());
}

const HisUserList& CAnnalexWnd::HistoryUsers() const {
  static const HisUserList kNobody;
  return byGroupTab_ ? byGroupTab_->GetHistoryUsers() : kNobody;
}
