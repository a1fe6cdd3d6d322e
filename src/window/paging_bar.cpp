// The controls under the messages.
#include <cctype>
#include <charconv>

#include "foundation/redraw_lock.h"
#include "foundation/ui_helpers.h"
#include "window/annalex_wnd.h"

namespace {

/// Nothing unless the whole text is one decimal number that fits, with at most one sign.
std::optional<int> ParsePageNumber(const CString& caption) {
  const std::string text = caption.Utf8();
  const char* begin = text.data();
  const char* const end = begin + text.size();
  // The conversion takes a minus but no plus, so a plus is passed over only before a digit.
  if (text.size() > 1 && text[0] == '+' && std::isdigit(static_cast<unsigned char>(text[1]))) {
    ++begin;
  }
  int number = 0;
  const auto [stop, error] = std::from_chars(begin, end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace

HRESULT CAnnalexWnd::OnFirstPageBtn() {
  return TurnPage(L"CAnnalexWnd::OnFirstPageBtn", &IHisPage::OnFirstPage);
}

HRESULT CAnnalexWnd::OnPreviousPageBtn() {
  return TurnPage(L"CAnnalexWnd::OnPreviousPageBtn", &IHisPage::OnPreviousPage);
}

HRESULT CAnnalexWnd::OnNextPageBtn() {
  return TurnPage(L"CAnnalexWnd::OnNextPageBtn", &IHisPage::OnNextPage);
}

HRESULT CAnnalexWnd::OnLastPageBtn() {
  return TurnPage(L"CAnnalexWnd::OnLastPageBtn", &IHisPage::OnLastPage);
}

HRESULT CAnnalexWnd::TurnPage(const wchar_t* operation, HRESULT (IHisPage::*turn)()) {
  const ContentPagePtr page = CurrentPage();
  if (!page) return S_OK;
  return Guarded(windowLog, operation, [&] {
    const CRedrawLock lock(redrawHwnd_);
    page->PrepareForPaging();
    ThrowIfFailed((*page.*turn)());
  });
}

void CAnnalexWnd::OnCurPageNumEdit(const CommandEvent& command) {
  const ContentPagePtr page = CurrentPage();
  if (command.code != CommandEvent::Code::kKillFocus || !page) return;

  if (const auto number =
          ParsePageNumber(CUICallHelper(controls_.paging.currentPageEdit).get_Caption())) {
    const CRedrawLock lock(redrawHwnd_);
    page->OnJumpToPage(*number);
    return;
  }

  // With the real number back in the edit, losing the focus to the box cannot complain again.
  page->UpdatePageUI();
  // The box waits until the click that took the focus is over. By then a user who has closed or
  // left the window is not to be called back.
  PostToUiThread([weak = WeakPtr<CAnnalexWnd>(this)] {
    const CComPtr<CAnnalexWnd> window = weak.Lock();
    if (!window || !window->built_ || GetActiveWindow() != window->ownerHwnd_) return;
    CatchResult([&] {
      ShowMessage(window->ownerHwnd_, L"HistoryMananger.Error_Input",
                  L"HistoryMananger.Tessaly_Title", MB_OK);
    });
  });
}

HRESULT CAnnalexWnd::OnGroupByDateCheckBox() {
  if (const ContentPagePtr page = CurrentPage()) {
    const CRedrawLock lock(redrawHwnd_);
    page->NotifyStatus(IsGroupByDateChecked());
  }
  return S_OK;
}

bool CAnnalexWnd::IsGroupByDateChecked() const {
  return GetCompIntProperty(controls_.paging.groupByDateBox, 0, L"Check") == 1;
}
