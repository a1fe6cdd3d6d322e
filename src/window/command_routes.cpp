// Which control's command, and which menu item's update, goes where.
#include <functional>

#include "foundation/strings.h"
#include "foundation/ui_helpers.h"
#include "window/annalex_wnd.h"

namespace {

// Turns the id of a control or menu item into a call on the window, by walking fixed tables that
// pair an id with a plain function pointer. `OnCommand` and `OnMenuUpdate` each hold one table and
// give it to `Follow`, whose answer tells the dispatcher whether the event found a route. `To`
// adapts a window method to the pointer type of the tables, and two method templates pass the
// event on to the content page that is current. The kind items work differently: their id is
// turned into a flag, and `kinds_` holds what is enabled and ticked for that flag.
template <class Event>
struct Route {
  /// One that ends in '_' stands for every id that begins so. Case is ignored.
  std::wstring_view id;
  void (*handler)(CAnnalexWnd& window, const Event& event);
};

// The first match wins, so a route with a whole id must stand above a prefix that covers it, or it
// is never reached. True means that a route was found, not that its handler succeeded.
template <class Event, std::size_t count>
bool Follow(const Route<Event> (&routes)[count], CAnnalexWnd& window, const Event& event) {
  for (const auto& [id, handler] : routes) {
    // The route "ID_ANNALEX_TOOLBAR_ITEM_" takes "id_annalex_toolbar_item_3", while
    // "ID_ANNALEX_SEARCH_BUTTON" takes that id alone.
    if (id.ends_with(L'_') ? StartsWithNoCase(event.id, id) : event.id.EqualsNoCase(id)) {
      handler(window, event);
      return true;
    }
  }
  return false;
}

/// A handler that is a method of the window, with or without the event.
template <auto method, class Event>
void To(CAnnalexWnd& window, const Event& event) {
  // A method that needs the event cannot be invoked with the window alone and falls to the other
  // branch. Either way the method's return value is dropped, so a handler's failed HRESULT does
  // not reach the caller of the route.
  if constexpr (std::is_invocable_v<decltype(method), CAnnalexWnd&>) {
    (window.*method)();
  } else {
    (window.*method)(event);
  }
}

constexpr wchar_t kContactChatItem[] = L"ID_ANNALEX_CONTACTRMENU_INSTANTMSG_MENUITEM";
constexpr wchar_t kTribeChatItem[] = L"ID_ANNALEX_TRIBERMENU_INSTANTMSG_MENUITEM";
constexpr wchar_t kImageCopyItem[] = L"ID_ANNALEX_BROWSER_GROUPBYDATE_IMAGECOPY_MENUITEM";
constexpr wchar_t kCopyItem[] = L"ID_ANNALEX_BROWSER_GROUPBYDATE_COPY_MENUITEM";
constexpr wchar_t kSelectAllItem[] = L"ID_ANNALEX_BROWSER_GROUPBYDATE_SELALL_MENUITEM";
constexpr wchar_t kAllUpItem[] = L"ID_ANNALEX_BROWSER_GROUPBYDATE_ALLUP_MENUITEM";
constexpr wchar_t kAllDownItem[] = L"ID_ANNALEX_BROWSER_GROUPBYDATE_ALLDOWN_MENUITEM";
constexpr wchar_t kAddEmotionItem[] = L"ID_ANNALEX_BROWSER_GROUPBYDATE_ADDASEMOTION_MENUITEM";

}  // namespace

// Without a current page the command does nothing, yet it still counts as handled because its
// route was found. The template is defined in this source file, so instantiations belong in the
// tables below.
template <auto method>
void CAnnalexWnd::OnPageCommand() {
  if (const ContentPagePtr page = CurrentPage()) std::invoke(method, *page);
}

// `answer` is the reply of the page at which the item is enabled: with `IsDateAllUp` and false,
// the item is greyed once all dates are up. Without a current page the item keeps the state it
// had.
template <auto question, bool answer>
void CAnnalexWnd::EnableWhenPage(const MenuUpdateEvent& update) {
  if (const ContentPagePtr page = CurrentPage()) {
    SetCompEnable(update, std::invoke(question, *page) == answer);
  }
}

bool CAnnalexWnd::OnCommand(const CommandEvent& command) {
  using Wnd = CAnnalexWnd;
  // Both sorts of kind item share one handler here, since the id alone yields the flag; only their
  // updates differ.
  static constexpr Route<CommandEvent> kRoutes[] = {
      {L"ID_ANNALEX_SEARCH_BUTTON", To<&Wnd::OnSearch>},
      {L"ID_ANNALEX_ADVSEARCH_BUTTON", To<&Wnd::OnAdvSearchBtn>},
      {L"ID_ANNALEX_BACKUP_BUTTON", To<&Wnd::OnBackupBtn>},
      {L"ID_ANNALEX_RECOVERY_BUTTON", To<&Wnd::OnRecoveryBtn>},
      {L"ID_ANNALEX_REFRESH_BUTTON", To<&Wnd::OnRefreshBtn>},
      {L"ID_ANNALEX_REPORT_BUTTON", To<&Wnd::OnReportButton>},
      {L"ID_ANNALEX_TOOLBAR_ITEM_", To<&Wnd::OnToolbarItem>},
      {L"ID_ANNALEX_CONTACT_EDIT", To<&Wnd::OnContactEdit>},
      {L"ID_ANNALEX_KEYWORD_EDIT", To<&Wnd::OnKeywordEdit>},
      {kBuiltInKindItem, To<&Wnd::OnMenuItemCommand>},
      {kPluginKindItem, To<&Wnd::OnMenuItemCommand>},

      {L"ID_MSGHIS_RETURN_BTN", To<&Wnd::OnReturnBtn>},
      {L"ID_ANNALEX_FIRSTPAGE_BUTTON", To<&Wnd::OnFirstPageBtn>},
      {L"ID_ANNALEX_PREVIOUSPAGE_BUTTON", To<&Wnd::OnPreviousPageBtn>},
      {L"ID_ANNALEX_NEXTPAGE_BUTTON", To<&Wnd::OnNextPageBtn>},
      {L"ID_ANNALEX_LASTPAGE_BUTTON", To<&Wnd::OnLastPageBtn>},
      {L"ID_ANNALEX_CURPAGENUM_EDIT", To<&Wnd::OnCurPageNumEdit>},
      {L"ID_ANNALEX_GROUPBYDATE_CHECKBOX", To<&Wnd::OnGroupByDateCheckBox>},
      {L"ID_ANNALEX_SELALL_CHECKBOX", To<&Wnd::OnSelAllCheckBox>},
      {L"ID_ANNALEX_DEL_BUTTON", To<&Wnd::OnDelButton>},

      {kContactChatItem, To<&Wnd::OnContactRInstantMsgCommand>},
      {L"ID_ANNALEX_CONTACTRMENU_CHECKEDITINFO_MENUITEM", To<&Wnd::OnContactRCheckAndEditCommand>},
      {kTribeChatItem, To<&Wnd::OnTribeRInstantMsgCommand>},
      {L"ID_ANNALEX_TRIBERMENU_CHECKEDITINFO_MENUITEM", To<&Wnd::OnTribeRCheckAndEditCommand>},
      {L"ID_ANNALEX_CLEARHISMSG_MENUITEM", To<&Wnd::OnRClearHisMsgsCommand>},

      {kCopyItem, To<&Wnd::OnPageCommand<&IContentPage::CopySelection>>},
      {kSelectAllItem, To<&Wnd::OnPageCommand<&IContentPage::SelectAll>>},
      {kAllUpItem, To<&Wnd::OnPageCommand<&IContentPage::DateAllUp>>},
      {kAllDownItem, To<&Wnd::OnPageCommand<&IContentPage::DateAllDown>>},
      {kImageCopyItem, To<&Wnd::OnImageCopy>},
      {L"ID_ANNALEX_BROWSER_GROUPBYDATE_SAVE_MENUITEM", To<&Wnd::OnSaveImage>},
      {L"ID_ANNALEX_BROWSER_GROUPBYDATE_OPEN_IMAGE", To<&Wnd::OnOpenImage>},
      {kAddEmotionItem, To<&Wnd::OnAddAsEmotion>},
  };
  return Follow(kRoutes, *this, command);
}

bool CAnnalexWnd::OnMenuUpdate(const MenuUpdateEvent& update) {
  using Wnd = CAnnalexWnd;
  static constexpr Route<MenuUpdateEvent> kRoutes[] = {
      {kContactChatItem, To<&Wnd::OnContactRInstantMsgUpdate>},
      {kTribeChatItem, To<&Wnd::OnTribeRInstantMsgUpdate>},
      {kBuiltInKindItem, To<&Wnd::OnMenuItemUpdate>},
      {kPluginKindItem, To<&Wnd::OnMsgTypeUpdate>},
      {kCopyItem, To<&Wnd::EnableWhenPage<&IContentPage::HasSelection, true>>},
      {kSelectAllItem, To<&Wnd::EnableWhenPage<&IContentPage::IsContentEmpty, false>>},
      {kAllUpItem, To<&Wnd::EnableWhenPage<&IContentPage::IsDateAllUp, false>>},
      {kAllDownItem, To<&Wnd::EnableWhenPage<&IContentPage::IsDateAllDown, false>>},
      {kImageCopyItem, To<&Wnd::OnImageCopyUpdate>},
      {kAddEmotionItem, To<&Wnd::OnAddAsEmotionUpdate>},
  };
  // Other kinds of menu update are refused before the table is searched, so they go on to the base
  // class, as do items without a route here.
  return update.kind == MenuUpdateEvent::kUpdateRequest && Follow(kRoutes, *this, update);
}

void CAnnalexWnd::OnContactEdit(const CommandEvent& command) {
  using enum CommandEvent::Code;
  // Until the window is built the search button is left alone, but the contact box gets every code
  // at any time.
  if (built_ && (command.code == kKillFocus || command.code == kChange)) UpdateSearchButton();
  contactBox_.HandleEditCmd(command);
}

void CAnnalexWnd::OnKeywordEdit(const CommandEvent& command) {
  using enum CommandEvent::Code;
  // Every code but a click refreshes the button, which is wider than the two codes that count for
  // the contact edit.
  if (built_ && command.code != kClicked) UpdateSearchButton();
  keywordHint_.OnEditNotify(command.code);
}

void CAnnalexWnd::OnMenuItemCommand(const CommandEvent& command) {
  // The tick is not set here; `OnMenuItemUpdate` reads it from `kinds_` when the menu asks.
  kinds_.Toggle(KindFlagOfMenuItem(command.id));
}

void CAnnalexWnd::OnMenuItemUpdate(const MenuUpdateEvent& update) {
  const std::int64_t flag = KindFlagOfMenuItem(update.id);
  // This must come before the lookup in `SearchFlags`, which takes the flag as its index. An item
  // with an unknown flag is left as it is.
  if (!kinds_.HasFlag(flag)) return;
  SetCompEnable(update, kinds_.IsEnabled(flag));
  SetCompCheck(update, kinds_.SearchFlags()[flag]);
}

void CAnnalexWnd::OnMsgTypeUpdate(const MenuUpdateEvent& update) {
  const std::int64_t flag = KindFlagOfMenuItem(update.id);
  // Both conditions guard the index below: the first keeps it from going negative, the second
  // rejects a flag that no present kind has. If the first plug-in flag were 10, flag 12 would read
  // entry 2. An item without a kind behind it is hidden.
  const bool inUse = flag >= MessageKinds::kFirstPlugin && kinds_.HasFlag(flag);
  SetCompVisible(update, inUse);
  if (!inUse) return;
  const PluginKind& kind = kinds_.PluginKinds()[flag - MessageKinds::kFirstPlugin];
  CUICallHelper(update.item).put_Caption(kind.caption);
  OnMenuItemUpdate(update);
}
