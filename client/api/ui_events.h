// What the UI framework tells a page, always on the UI thread.
//
// An event goes to the target of a `CUIMessageFilter` on an enclosing component when that filter
// asked for its number. Otherwise it goes to the event point of the layout that holds the sender
// and, for as long as nobody has handled it, to those of the enclosing layouts of the same window.
// Destroy, move, size, close and system commands come only from a top-level window.
#pragma once

#include <variant>

#include "client/api/list_item.h"
#include "platform/html.h"
#include "platform/weak_ref.h"
#include "platform/windows.h"

struct IUIComponent;

enum class UIEventId {
  kDestroy = 2,               // before the components go
  kMove = 3,                  //
  kSize = 5,                  // SizeEvent
  kClose = 16,                // handling it keeps the window open
  kNotify = 78,               // NotifyEvent
  kContextMenu = 123,         // ContextMenuEvent
  kCommand = 273,             // CommandEvent
  kSysCommand = 274,          // SysCommandEvent
  kComponentsCreated = 2026,  // ComponentsCreatedEvent
  kTabChanged = 2027,         // TabChangedEvent
  kItemChanged = 2028,        // ItemChangedEvent
  kMenuUpdate = 2035,         // MenuUpdateEvent
  kItemChanging = 2052,       //
  kListViewNotice = 5040,     // ListViewNotice
};

struct SizeEvent {
  enum class Type { kRestored = 0, kMinimized = 1, kMaximized = 2 };
  Type type = Type::kRestored;
  int width = 0;
  int height = 0;
};

struct SysCommandEvent {
  enum class Command { kMinimize = 0xF020, kMaximize = 0xF030, kClose = 0xF060 };
  Command command = Command::kClose;
};

/// From a button, check box, menu item or edit. An edit reports a change of its text at once, also
/// whenever the program sets it, and loses the focus only to another control of its window. A check
/// box reports only the user's clicks, after its state changed.
struct CommandEvent {
  enum class Code { kClicked = 0, kSetFocus = 0x100, kKillFocus = 0x200, kChange = 0x300 };
  CString id;
  Code code = Code::kClicked;
};

/// A click or a menu request in a browser view.
struct IBrowserEvent : virtual IUnknown {
  /// The picture or link under the pointer, else the innermost element there.
  virtual CComPtr<IHTMLElement> GetElement() = 0;
  /// False says that the click is dealt with. The view never follows a link either way.
  virtual void SetResult(const VARIANT& result) = 0;
};

struct NotifyEvent {
  enum class Code {
    kListItemActivate = -114,  // a row of a list was double-clicked or entered
    kListItemChanged = -101,   // a row's check changed, by the user or by a command
    kBrowserReady = 1,
    kLinkClick = 100,
    kBrowserMenu = 101,
    kDragStart = 111,
    kDragEnd = 112,
  };
  CString id;
  Code code = Code::kBrowserReady;
  int row = -1;
  CComPtr<IBrowserEvent> browser;
};

/// From a tree view, which has selected the node that the menu is for.
struct ContextMenuEvent {
  /// On the screen: the pointer, or the node when the keyboard asked for the menu.
  POINT position;
};

/// Raised while a layout is loaded, before it is shown.
struct ComponentsCreatedEvent {
  IUIComponent* root = nullptr;
};

/// Raised at once by a click, and by every select command, also for the tab that is current.
struct TabChangedEvent {
  IUIComponent* tabControl = nullptr;
  std::int64_t index = 0;
};

inline constexpr int kItemSelected = 2;

/// Raised at once when a tree item gains or loses the state `kItemSelected`; not when items are
/// removed.
struct ItemChangedEvent {
  ListItemPtr item;
  int oldState = 0;
  int newState = 0;

  bool BecameSelected() const { return !(oldState & kItemSelected) && (newState & kItemSelected); }
};

/// Raised for each item before a menu opens; the page sets "Enable", "Check" or "Visible" on it.
struct MenuUpdateEvent {
  static constexpr int kUpdateRequest = 1;
  int kind = kUpdateRequest;
  CString id;
  IUIComponent* item = nullptr;
};

/// From a tree view.
struct ListViewNotice {
  /// The user expanded or collapsed `item`.
  static constexpr wchar_t kItemExpand[] = L"SLVN_ITEM_EXPAND";
  /// The pointer rests on the portrait of `item`, which is at `rect` on the screen.
  static constexpr wchar_t kPortraitHover[] = L"SLVN_PORTRAIT_HOVER";

  CString name;
  ListItemPtr item;
  bool expanded = false;
  RECT rect;
};

struct UIEvent {
  UIEventId id;
  std::variant<std::monostate, SizeEvent, SysCommandEvent, CommandEvent, NotifyEvent,
               ComponentsCreatedEvent, TabChangedEvent, ItemChangedEvent, MenuUpdateEvent,
               ListViewNotice, ContextMenuEvent>
      record;

  /// The record when it is a `Record`, else null.
  template <class Record>
  const Record* As() const {
    return std::get_if<Record>(&record);
  }
};

/// The framework holds an event point weakly, except for the length of a call.
struct IUIEventPoint : virtual ISupportWeakRef {
  /// `component` is the root of the layout that this point was loaded with. E_FAIL when `result`
  /// or `handled` is null.
  virtual HRESULT DispatchEvent(IUIComponent* component, const UIEvent& event, HRESULT* result,
                                bool* handled) = 0;
};

/// An event point of a top-level window that also has this interface sees the window's keys and
/// clicks before their controls do.
struct IUIWin32MessageFilter {
  /// True consumes the message.
  virtual bool PreTranslateMessage(const MSG& message) = 0;

 protected:
  ~IUIWin32MessageFilter() = default;
};
