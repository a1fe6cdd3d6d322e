// How the window talks to the pages on its right-hand side. A page that fails logs the failure and
// returns its code. UI thread.
#pragma once

#include "client/api/ui_component.h"
#include "foundation/records.h"

/// The paging bar, which all pages share.
struct PageControls {
  UIComponentPtr groupByDateBox;
  UIComponentPtr pageIndexLabel;
  UIComponentPtr currentPageEdit;
  UIComponentPtr firstButton;
  UIComponentPtr previousButton;
  UIComponentPtr nextButton;
  UIComponentPtr lastButton;
  UIComponentPtr deleteButton;
};

/// Where a message is in its conversation.
struct MessageContext {
  CString uid;
  CString msgType;
  /// Counted from 1, as `LocateMsg` takes it; 0 when the message is not known.
  int page = 0;
  CString contentEx;
};

struct IGroupByDate {
  virtual ~IGroupByDate() = default;

  /// The user has changed the group-by-date box.
  virtual HRESULT NotifyStatus(bool groupByDate) = 0;
};

struct IHisPage {
  virtual ~IHisPage() = default;

  virtual HRESULT SetPageControls(const PageControls& controls) = 0;
  /// Makes the paging bar show this page's state.
  virtual HRESULT UpdatePageUI() = 0;
  virtual HRESULT OnFirstPage() = 0;
  /// From page 1 to page 0, which shows the head line alone.
  virtual HRESULT OnPreviousPage() = 0;
  virtual HRESULT OnNextPage() = 0;
  virtual HRESULT OnLastPage() = 0;
  /// A number above the last page goes to the last page, and 0 or less to page 1, if there is one.
  /// The current page's number does nothing.
  virtual HRESULT OnJumpToPage(int page) = 0;
};

struct IContentPage : IGroupByDate, IHisPage {
  /// S_FALSE when the page ignores the event; E_UNEXPECTED for one without an item.
  virtual HRESULT OnItemChanged(const ItemChangedEvent& event) = 0;
  /// Shows the page, and makes it the current one, when it is the page for `item`; else hides it.
  /// `item` is null when nothing is selected.
  virtual HRESULT SetVisibility(const ListItemPtr& item) = 0;
  /// Logs whether the page is visible.
  virtual HRESULT Report() = 0;
  /// Lets the user save what the page shows.
  virtual HRESULT PrepareForExport() = 0;
  /// Deletes one of the messages on show from the store; S_FALSE when it is not among them.
  virtual HRESULT DeleteSelMsgs(const CString& uuid) = 0;
  /// Counts the pages again and shows the last one, or else the current one while there are that
  /// many.
  virtual HRESULT RecalLayout(bool toLastPage) = 0;

  /// The page is that of the message's place in the by-group tree:
  /// - a chat or mobile message: its partner, on the tab of its kind; a tribe; a multi-chat;
  /// - a subscription message: its subscriber's node (`FindSubscriberItem`);
  /// - a plug-in's message: the plug-in's group when it has one, else its partner on its tab;
  /// - any other: the folder of its kind.
  /// S_FALSE, and `context` unchanged, for a message that is not stored.
  virtual HRESULT GetMessageContext(const CString& uuid, MessageContext& context) = 0;
  /// Turns to `page`, scrolls to the message and highlights `keyword`, which may be empty, in it.
  virtual HRESULT LocateMsg(const CString& uuid, int page, const CString& keyword) = 0;

  /// 0 or 1; -1 on a page without messages.
  virtual int IsGroupByDate() = 0;
  virtual bool IsContentEmpty() = 0;
  virtual bool HasSelection() = 0;
  /// Whether every date's messages are folded, or unfolded; both hold for an empty page.
  virtual bool IsDateAllUp() = 0;
  virtual bool IsDateAllDown() = 0;
  virtual void DateAllUp() = 0;
  virtual void DateAllDown() = 0;
  virtual HRESULT CopySelection() = 0;
  virtual void SelectAll() = 0;
  /// Clears the selection.
  virtual void PrepareForPaging() = 0;
  /// Whether the picture is a built-in emotion, and whether it is one that the user added.
  virtual bool IsEmotionFlagSet(const CString& pictureName) = 0;
  virtual bool IsEmotionFlagClear(const CString& pictureName) = 0;
};

/// A page that is a tab of the content tab control.
struct IContentTabItem : virtual IContentPage {
  /// S_FALSE when the selected node is none for the tabs.
  virtual HRESULT OnTabChanged(const TabChangedEvent& event) = 0;
  /// Replaces the hits, which show when the search-result folder is next selected.
  virtual void SetSearchResult(MsgList hits, const CString& keyword, bool contactGiven) = 0;
  /// A message has been deleted, on whichever page, and is a hit no longer.
  virtual void OnMessageDeleted(const CString& uuid) = 0;
  /// Any number of messages may have been deleted; the hits are checked before they next show.
  virtual void OnHistoryDeleted() = 0;
  /// A tab before this one has been removed from the tab control.
  virtual void SetIndex(int index) = 0;
};

/// Makes `page` a tab of `tabControl`; E_FAIL when either is null.
HRESULT AddTabPage(const UIComponentPtr& tabControl, const UIComponentPtr& page,
                   const CString& caption, int index);
