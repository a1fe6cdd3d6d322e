// Where the framework's events go.
#include "browsing/start_page.h"
#include "window/annalex_wnd.h"

// Passes the events of the user interface to the window's handlers and decides whether the base
// class sees them too. `RouteEvent` tries commands and menu updates first, then the other types
// that the window answers itself; what remains goes to `ObserveEvent`, which may act on an event
// but leaves it unhandled. A handler's outcome travels in `result`, apart from the return value,
// which is S_OK or the answer of the base class.
HRESULT CAnnalexWnd::DispatchEvent(IUIComponent* component, const UIEvent& event, HRESULT* result,
                                   bool* handled) {
  if (!result || !handled) return E_FAIL;
  *result = S_OK;
  *handled = true;

  // A handler may destroy the user interface, and with it the last other references.
  const CComPtr<IAnnalexWnd> self(this);
  // If a handler throws, the assignment never happens and `*handled` keeps the true set above, so
  // the failed event is not offered to the base class, unless it is the destruction.
  const HRESULT failure = Guarded(windowLog, L"CAnnalexWnd::DispatchEvent",
                                  [&] { *handled = RouteEvent(component, event, *result); });
  if (FAILED(failure)) *result = failure;
  if (*handled && event.id != UIEventId::kDestroy) return S_OK;

  // The base class writes to a throwaway result, so that whatever `ObserveEvent` reported
  // survives; `handled` is its to set.
  HRESULT ignored = S_OK;
  return CUIAdapterImpl::DispatchEvent(component, event, &ignored, handled);
}

bool CAnnalexWnd::RouteEvent(IUIComponent* component, const UIEvent& event, HRESULT& result) {
  // Neither of these two touches `result`, which therefore stays S_OK for commands and menu
  // updates unless something throws.
  if (const auto* command = event.As<CommandEvent>()) return OnCommand(*command);
  if (const auto* update = event.As<MenuUpdateEvent>()) return OnMenuUpdate(*update);

  if (const auto* tab = event.As<TabChangedEvent>()) {
    result = OnTabSelChanged(*tab);
  } else if (const auto* item = event.As<ItemChangedEvent>()) {
    result = OnItemChanged(*item);
  } else if (const auto* request = event.As<ContextMenuEvent>()) {
    result = OnContextMenu(*request);
  } else if (const auto* notice = event.As<ListViewNotice>()) {
    // The list view's number is carried as an HRESULT: the -1 of a portrait without a card is an
    // answer, not an error.
    result = HRESULT(OnListViewNotify(*notice));
  } else if (const auto* size = event.As<SizeEvent>()) {
    OnSize(*size);
  } else {
    ObserveEvent(component, event, result);
    return false;
  }
  return true;
}

void CAnnalexWnd::ObserveEvent(IUIComponent* component, const UIEvent& event, HRESULT& result) {
  if (const auto* created = event.As<ComponentsCreatedEvent>()) {
    // Only the creation of the window's own root counts; the null check keeps a missing component
    // from matching a missing root.
    if (component && created->root == component) result = OnCreateComponentFinish(component);
  } else if (const auto* notification = event.As<NotifyEvent>()) {
    OnNotify(*notification);
  } else if (const auto* system = event.As<SysCommandEvent>()) {
    // Maximizing leaves the tip open, and `OnSize` then places it anew.
    if (system->command != SysCommandEvent::Command::kMaximize) HideBackupTip();
  } else if (event.id == UIEventId::kMove) {
    OnMove();
  } else if (event.id == UIEventId::kDestroy) {
    OnDestroy();
  }
}

void CAnnalexWnd::OnNotify(const NotifyEvent& notification) {
  // A notice that names no control is none of the window's or its pages'.
  if (notification.id.empty()) return;
  // There is no return here: a notice of the start list also runs through the switch and on to
  // both message pages.
  if (notification.id.EqualsNoCase(kStartListId)) {
    if (pages_.empty()) {
      LogPrintf(windowLog, LogLevel::kError, L"没有3个page");
    } else if (const auto startPage = StartPage()) {
      startPage->OnNotify(notification);
    }
  }

  switch (notification.code) {
    case NotifyEvent::Code::kLinkClick:
      OnBrowserLinkClick(notification);
      break;
    case NotifyEvent::Code::kBrowserMenu:
      // The view's own menu never opens.
      if (notification.browser) notification.browser->SetResult(false);
      SetFocus(redrawHwnd_);
      ShowBrowserMenu(notification);
      break;
    case NotifyEvent::Code::kDragStart:
      OnDragStart();
      break;
    case NotifyEvent::Code::kDragEnd:
      OnDragEnd();
      break;
    default:
      break;
  }

  // Read only after the switch, because `ReleaseUserInterface` clears these pointers. Both pages
  // hear the notice, whichever is in front.
  if (const auto page = chatPage_) page->OnNotify(notification);
  if (const auto page = lonelyPage_) page->OnNotify(notification);
}

int CAnnalexWnd::OnListViewNotify(const ListViewNotice& notice) {
  if (notice.name == ListViewNotice::kPortraitHover) return OnPortraitHover(notice);
  // Only opening a node loads it; a collapse is ignored.
  if (notice.name == ListViewNotice::kItemExpand && notice.expanded) {
    if (const TreeTabPtr tree = CurrentTreeTab()) tree->LoadListItem(notice.item);
  }
  return 0;
}
