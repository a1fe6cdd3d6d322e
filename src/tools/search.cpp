// The search command, from the window's inputs to the hits in the content tabs.
#include <functional>
#include <utility>

#include "foundation/services.h"
#include "foundation/ui_helpers.h"
#include "platform/calendar.h"
#include "tools/adv_search_dialog.h"
#include "tools/search_conditions.h"
#include "tools/search_hits.h"
#include "tools/search_task.h"
#include "window/annalex_wnd.h"

HRESULT CAnnalexWnd::OnSearch() {
  return Guarded(windowLog, L"CAnnalexWnd::OnSearch", [&] {
    const CString contacts = ExpandContactCondition(contactBox_.GetCaption());
    // Kept for ShowSearchResult, which tells each tab whether the hits were narrowed to contacts.
    contactGiven_ = !contacts.empty();
    const int choice =
        AskComponent(controls_.timeRangeBox, UICommand::kComboGetCurSel).GetInt(L"Result");
    const DateRange range = TimeRangeOfChoice(choice, CTime::GetCurrentTime().GetTime());
    RunSearch({.shortuid = contacts,
               .keyword = keywordHint_.GetText(),
               .msgtype = SearchTypeCodes(kinds_.SearchFlags(), kinds_.PluginKinds()),
               .startDate = range.start,
               .endDate = range.stop});
  });
}

HRESULT CAnnalexWnd::OnAdvSearchBtn() {
  return Guarded(windowLog, L"CAnnalexWnd::OnAdvSearchBtn", [&] {
    const auto dialog = CreateAdvSearchDialog(kinds_.PluginKinds());
    dialog->SetKeyword(keywordHint_.GetText());
    // Without confirmation no search starts. The query built below names no contact, unlike the
    // one from OnSearch.
    if (!dialog->Run(GetUIComponent())) return;
    RunSearch({.keyword = dialog->GetKeyword(),
               .msgtype = dialog->GetCodes(),
               .startDate = dialog->GetRange().start,
               .endDate = dialog->GetRange().stop});
  });
}

CString CAnnalexWnd::ExpandContactCondition(const CString& text) const {
  if (text.empty()) return {};
  return ContactCondition(text, HistoryUsers(), GetSiteService().GetSiteList(L"\n"));
}

void CAnnalexWnd::RunSearch(const SearchQuery& query) {
  // A search requested while another is under way is ignored, not queued.
  if (!std::exchange(searchIdle_, false)) return;
  // Idle again however the run ends, or no search would ever start again.
  struct Idle {
    bool& idle;
    ~Idle() { idle = true; }
  } const idle{searchIdle_};
  SearchRequest request{query};
  // The request is bound by reference because bind_front would otherwise copy it and the worker's
  // hits would end up in the copy. It outlives the call as a local of this method.
  const ProgressResult result =
      RunProgressDialog(GetUIComponent(), ProgressEnd::kClose,
                        std::bind_front(SearchWorker, store_, std::ref(request)));
  // Released before the outcome is shown; the guard alone would block new searches until the
  // message box below is closed.
  searchIdle_ = true;
  if (result == ProgressResult::kCancelled) return;

  // Only now, since the hits of the search before stay on show when this one comes to nothing.
  if (result == ProgressResult::kDone) searchKeyword_ = query.keyword;
  // The hits are distributed only after a completed search. A failed search and a failure to show
  // its hits give the same message.
  if (result != ProgressResult::kDone || FAILED(ShowSearchResult(std::move(request.hits)))) {
    ShowMessage(ownerHwnd_, L"HistoryMananger.Remind_SearchError", L"HistoryMananger.Tessaly_Title",
                MB_OK);
  }
}

HRESULT CAnnalexWnd::ShowSearchResult(MsgList hits) {
  return Guarded(windowLog, L"CAnnalexWnd::ShowSearchResult", [&] {
    std::vector<MsgList> lists = DistributeHits(std::move(hits), PluginTabKinds());
    int currentTab = kChatTab;
    CheckResult(GetListCurSel(controls_.contentTabControl, currentTab));
    // Has to be chosen before the loop below moves the lists away, after which they could no
    // longer tell which tabs have hits.
    const int tab = TabForHits(lists, currentTab);

    // List i belongs to content tab i, and the shorter of the two sequences sets the limit.
    for (std::size_t i = 0; i < std::min(lists.size(), contentTabs_.size()); ++i) {
      contentTabs_[i]->SetSearchResult(std::move(lists[i]), searchKeyword_, contactGiven_);
    }
    // The search folder is selected first, then the tree tab that holds the groups, and last the
    // content tab. A failure skips the remaining steps and is reported by RunSearch.
    ThrowIfFailed(MimicClickSpecialGroupNodeCmd(kSearchFolder));
    ThrowIfFailed(SelectListItem(controls_.treeTabControl, kByGroupTab));
    ThrowIfFailed(ShowContentTab(tab));
  });
}
