// Wiring the window together once its layout is built.
#include <boost/make_shared.hpp>

#include "browsing/content_tabs.h"
#include "browsing/empty_page.h"
#include "browsing/lonely_page.h"
#include "browsing/start_page.h"
#include "foundation/services.h"
#include "foundation/texts.h"
#include "foundation/ui_helpers.h"
#include "rendering/browser_helper.h"
#include "window/annalex_wnd.h"

namespace {

// The order matters: FillTimeRangeBox adds the items in this order and then selects by position.
constexpr const wchar_t* kTimeRangeKeys[] = {
    L"HistoryMananger.ID_ANNALEX_TIME_ALL",
    L"HistoryMananger.ID_ANNALEX_TIME_RECENT_ONE_WEEK",
    L"HistoryMananger.ID_ANNALEX_TIME_RECENT_ONE_MONTH",
    L"HistoryMananger.ID_ANNALEX_TIME_RECENT_THREE_MONTHS",
    L"HistoryMananger.ID_ANNALEX_TIME_RECENT_ONE_YEAR",
};
// Counted from zero, position 2 of kTimeRangeKeys is the one-month range. A key inserted before
// that one would silently change the initial choice.
constexpr int kInitialTimeRange = 2;
constexpr std::uint32_t kHintColor = 0xC0C7D1;

// Throws when the page cannot be loaded, so callers stay inside Guarded. They look up a page's
// controls under `area` after this call, not before it.
template <class Page>
CComPtr<Page> LoadInto(const UIComponentPtr& area, CComPtr<Page> page) {
  ThrowIfFailed(page->LoadUIComponent(area.get()));
  return page;
}

/// Runs whatever `pending` holds when the call is made, so that a later click can replace it.
Task CallThrough(Task& pending) {
  // The task keeps a reference to `pending`, not a copy, so the member passed in has to outlive
  // the page that stores the task.
  return [&pending] {
    // The slot is emptied before the click runs. A click therefore runs once, and one that stores
    // a new task in the slot while running does not have it wiped afterwards. An empty slot does
    // nothing.
    if (const Task click = std::exchange(pending, {})) click();
  };
}

}  // namespace

// Runs the whole setup in dependency order: controls first, then the pages that use them, then the
// inputs and selections that need the pages. A step that fails throws and skips the rest, so
// `built_` is not set and the window is not shown from here.
HRESULT CAnnalexWnd::OnCreateComponentFinish(IUIComponent* root) {
  SetUIComponent(root);
  return Guarded(windowLog, L"CAnnalexWnd::OnCreateComponentFinish", [&] {
    CreateHistorySlots();
    // Set early because message boxes, such as the one in ConfirmTribeExists, take it as their
    // owner.
    ownerHwnd_ = root->GetHwnd();
    InitToolbarButton();
    // Looks controls up under `controls_.topBar` but does not set that field, so it has to be
    // filled before this call.
    FindControls();
    FillTimeRangeBox();

    // These five calls need the areas from FindControls. The last four also fix the order of
    // `pages_`: start page, chat, file and mobile tabs, lonely page, empty page.
    ThrowIfFailed(InitTreeTabs());
    ThrowIfFailed(InitInitPage());
    ThrowIfFailed(InitContentTabs());
    ThrowIfFailed(InitLonelyPage());
    ThrowIfFailed(InitEmptyPage());
    redrawHwnd_ = ownerHwnd_;
    AnnounceToPlugins();

    InitSearchInputs();
    // Has to follow the last Init call, since a page added to `pages_` later would get no paging
    // controls.
    for (const ContentPagePtr& page : pages_) GivePageControls(*page);
    // The message filter is already installed, so tab events raised by these two selections can
    // reach the window while `built_` is still false.
    SelectListItem(controls_.treeTabControl, kByGroupTab);
    SelectListItem(controls_.contentTabControl, kChatTab);
    SetSubscriberVisibilities(nullptr);
    // A second pass, so that each page reports only after all of them have their paging controls
    // and the initial tabs are selected.
    for (const ContentPagePtr& page : pages_) page->Report();
    // The search button starts disabled, whatever the layout says.
    CUICallHelper(controls_.searchButton).put_Enable(false);
    if (!IsTradeSiteLogin()) {
      CUICallHelper(RequireChild(controls_.topBar, L"ID_ANNALEX_REPORT_BUTTON")).put_Visible(false);
    }
    // The first size of the shown window moves the tip under its button.
    OfferBackupTip();

    // Set before Show, so that events caused by showing the window already find it built.
    built_ = true;
    const UIComponentPtr chatPage = RequireChild(controls_.rightArea, kChatPageId);
    chatHelper_ = boost::make_shared<HisBrowserHelper>(RequireChild(chatPage, kChatBrowserId), this);
    Show(ShowCommand::kShow);
  });
}

// Works in two passes, because the message filter has to be attached to the left and right areas
// between finding them and finding the remaining controls. A missing control throws and ends the
// setup.
void CAnnalexWnd::FindControls() {
  Controls& c = controls_;
  // `parent` is a reference, read only when the loop reaches its row. A row may thus name a
  // control that an earlier row fills in.
  const struct Lookup {
    UIComponentPtr& control;
    const UIComponentPtr& parent;
    const wchar_t* id;
  } areas[] = {
      {c.timeRangeBox, c.topBar, L"ID_ANNALEX_COMBO_SEARCH_TIME"},
      {c.splitter, GetUIComponent(), L"ID_ANNALEX_VERSPLITTER"},
      {c.leftArea, c.splitter, L"ID_LeftArae"},
      {c.rightArea, c.splitter, L"ID_RightArae"},
  };
  const Lookup controls[] = {
      {c.paging.groupByDateBox, c.rightArea, L"ID_ANNALEX_GROUPBYDATE_CHECKBOX"},
      {c.contactEdit, c.topBar, L"ID_ANNALEX_CONTACT_EDIT"},
      {c.keywordEdit, c.topBar, L"ID_ANNALEX_KEYWORD_EDIT"},
      {c.paging.currentPageEdit, c.rightArea, L"ID_ANNALEX_CURPAGENUM_EDIT"},
      {c.paging.pageIndexLabel, c.rightArea, L"ID_ANNALEX_PAGEINDEX_LABEL"},
      {c.paging.firstButton, c.rightArea, L"ID_ANNALEX_FIRSTPAGE_BUTTON"},
      {c.paging.previousButton, c.rightArea, L"ID_ANNALEX_PREVIOUSPAGE_BUTTON"},
      {c.paging.nextButton, c.rightArea, L"ID_ANNALEX_NEXTPAGE_BUTTON"},
      {c.paging.lastButton, c.rightArea, L"ID_ANNALEX_LASTPAGE_BUTTON"},
      {c.searchButton, c.topBar, L"ID_ANNALEX_SEARCH_BUTTON"},
      {c.pageNumberLabel, c.rightArea, L"ID_ANNALEX_CURPAGENUM_LABEL"},
      {c.selectAllBox, c.rightArea, L"ID_ANNALEX_SELALL_CHECKBOX"},
      {c.paging.deleteButton, c.rightArea, L"ID_ANNALEX_DEL_BUTTON"},
      {c.emptyPage, c.rightArea, L"ID_ANNALEX_EMPTY_DLG"},
  };
  // Row order counts here: the splitter row fills `c.splitter`, and the two rows after it search
  // inside that splitter. Moved above it, they would search in a null parent.
  for (const auto& lookup : areas) lookup.control = RequireChild(lookup.parent, lookup.id);
  // From here on the trees' and the pages' events reach the window.
  InstallMessageFilter();
  for (const auto& lookup : controls) lookup.control = RequireChild(lookup.parent, lookup.id);
  CUICallHelper(c.selectAllBox).SetProperty(L"Check", 0);
}

// Needs both side areas. They receive the address of the same member `filter_`, whose target and
// event ids are set before it is attached. An event id that is not in this list is not asked for.
void CAnnalexWnd::InstallMessageFilter() {
  filter_.SetTarget(this);
  for (UIEventId id : {UIEventId::kTabChanged, UIEventId::kItemChanging, UIEventId::kItemChanged,
                       UIEventId::kListViewNotice}) {
    filter_.PushMsg(id);
  }
  ThrowIfFailed(controls_.leftArea->AddFilter(&filter_));
  ThrowIfFailed(controls_.rightArea->AddFilter(&filter_));
}

void CAnnalexWnd::FillTimeRangeBox() {
  for (const wchar_t* key : kTimeRangeKeys) {
    SendCommand(controls_.timeRangeBox, UICommand::kComboAddItem,
                {{L"SzString", GetResourceString(key)}});
  }
  // Comes after the loop, since there is no item to select until the texts have been added.
  SendCommand(controls_.timeRangeBox, UICommand::kComboSetCurSel, {{L"Select", kInitialTimeRange}});
}

// Needs the two edit controls that FindControls stores. The hint colour is set before the hint is
// attached to the keyword box.
void CAnnalexWnd::InitSearchInputs() {
  keywordHint_.SetHintColor(kHintColor);
  keywordHint_.Attach(controls_.keywordEdit, GetResourceString(L"HistoryMananger.Tip_KeywordEdit"));
  BuildUserInfoMaps();
  contactBox_.Init(controls_.contactEdit.get(), this,
                   GetResourceString(L"SearchContactsWnd.annalex.initeditcap"),
                   GetResourceString(L"SearchContactsWnd.annalex.edittipcontent"));
  contactBox_.SetNotFoundString(GetResourceString(L"searchcontact.nocontact_text"));
}

// Loads both tree pages, wraps each in a tab item and fills the trees last. The tab items take the
// component of their page, so the pages have to be loaded first.
HRESULT CAnnalexWnd::InitTreeTabs() {
  return Guarded(windowLog, L"CAnnalexWnd::InitTreeTabs", [&] {
    const UIComponentPtr& area = controls_.leftArea;
    const UIComponentPtr tabs = RequireChild(area, L"ID_ANNALEX_CONTACTS_TAB");
    controls_.treeTabControl = tabs;
    byGroupPage_ = LoadInto(area, CreateShowByGroupPage());
    byDatePage_ = LoadInto(area, CreateShowByTimePage());

    byGroupTab_ = boost::make_shared<CShowByGroupTabItem>(
        *this, tabs, byGroupPage_->GetUIComponent(),
        GetResourceString(L"HistoryMananger.ShowByGroup_Tab_Title"), kByGroupTab);
    byDateTab_ = boost::make_shared<CShowByDateTabItem>(
        *this, tabs, byDatePage_->GetUIComponent(),
        GetResourceString(L"HistoryMananger.ShowByDate_Tab_Title"), kByDateTab);

    // Has to stand between creating and initialising the tabs: it calls into `byGroupTab_`, which
    // is null before the lines above, and so hands over the plugin groups before Init runs on the
    // tree.
    BuildTreeGroups();
    byGroupTab_->Init(RequireChild(area, kByGroupTreeId), factories_);
    byDateTab_->Init(RequireChild(area, kByDateTreeId), factories_);
  });
}

HRESULT CAnnalexWnd::InitInitPage() {
  return Guarded(windowLog, L"CAnnalexWnd::InitInitPage", [&] {
    initPage_ = LoadInto(controls_.rightArea, CreateInitPage());
    pages_.push_back(boost::make_shared<CInitContentPage>(
        *this, RequireChild(controls_.rightArea, kStartListId), controls_.selectAllBox,
        controls_.paging.deleteButton));
  });
}

// Creates three tabs over a single page and a single browser control. The tabs differ in their
// index, title and message types, not in the controls they draw into.
HRESULT CAnnalexWnd::InitContentTabs() {
  return Guarded(windowLog, L"CAnnalexWnd::InitContentTabs", [&] {
    const UIComponentPtr tabs = RequireChild(controls_.rightArea, L"ID_ANNALEX_HISMSG_TAB");
    controls_.contentTabControl = tabs;
    chatPage_ = LoadInto(controls_.rightArea, CreateChatMsgPage());
    chatPage_->SetPendingCall(CallThrough(pendingContactClick_));
    const UIComponentPtr page = RequireChild(controls_.rightArea, kChatPageId);
    const UIComponentPtr browser = RequireChild(page, kChatBrowserId);

    contentTabs_.push_back(boost::make_shared<CChatMsgTabItem>(
        *this, this, tabs, page, browser, GetResourceString(L"HistoryMananger.ChatMsg_Tab_Title"),
        kChatTab, GetChatMsgTypes()));
    contentTabs_.push_back(boost::make_shared<CFileRecordTabItem>(
        *this, this, tabs, page, browser, GetResourceString(L"HistoryMananger.FileMsg_Tab_Title"),
        kFileTab));
    // The same class as the chat tab, narrowed to the mobile message type.
    contentTabs_.push_back(boost::make_shared<CChatMsgTabItem>(
        *this, this, tabs, page, browser, GetResourceString(L"HistoryMananger.MobileMsg_Tab_Title"),
        kMobileTab, kTypeMobile));
    // Both lists point to the same tab objects, so loops over `pages_` reach the tabs too. A
    // second run of this method would enter them twice.
    pages_.insert(pages_.end(), contentTabs_.begin(), contentTabs_.end());
  });
}

// Follows the pattern of the chat page, but with its own slot, `pendingNodeClick_`, so a click
// waiting for this page does not displace one waiting for the chat page. The content page and the
// helper share one browser control.
HRESULT CAnnalexWnd::InitLonelyPage() {
  return Guarded(windowLog, L"CAnnalexWnd::InitLonelyPage", [&] {
    lonelyPage_ = LoadInto(controls_.rightArea, CreateLonelyPage());
    lonelyPage_->SetPendingCall(CallThrough(pendingNodeClick_));
    const UIComponentPtr browser = RequireChild(controls_.rightArea, kLonelyBrowserId);
    pages_.push_back(boost::make_shared<CLonelyContentPage>(*this, this, browser));
    // Marks the pictures that are clicked in this view, as the chat helper does in its own.
    lonelyHelper_ = boost::make_shared<HisBrowserHelper>(browser, this);
  });
}

// Nothing is loaded here, because FindControls has already found this page in the right area.
HRESULT CAnnalexWnd::InitEmptyPage() {
  return Guarded(windowLog, L"CAnnalexWnd::InitEmptyPage", [&] {
    pages_.push_back(boost::make_shared<CEmptyContentPage>(*this, controls_.emptyPage));
  });
}

// Every page is given the same paging controls, so pages do not own them and share their state.
void CAnnalexWnd::GivePageControls(IContentPage& page) const {
  page.SetPageControls(controls_.paging);
}

// Reads the plugin groups once and gives the same list to `kinds_` and to the tree, so that the
// two agree. Requires `byGroupTab_`.
void CAnnalexWnd::BuildTreeGroups() {
  const std::vector<PluginTreeGroup> groups = PluginTreeGroups();
  kinds_.Rebuild(groups, PluginTabKinds());
  byGroupTab_->SetPluginTreeItems(groups);
}
