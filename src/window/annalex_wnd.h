#pragma once

#include <array>
#include <memory>
#include <optional>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "browsing/by_date_tab.h"
#include "browsing/by_group_tab.h"
#include "browsing/content_page.h"
#include "browsing/page_objects.h"
#include "foundation/hint_edit.h"
#include "idl/dispatch_table.h"
#include "platform/com_server.h"
#include "window/hover_card.h"
#include "window/message_kinds.h"
#include "window/node_info.h"
#include "window/plugin_slots.h"
#include "window/ui_adapter.h"

class CInitContentPage;
class HisBrowserHelper;
struct BackupRequest;

/// The component's one COM object, and the history window. It is completed by `CComObject` or
/// `CComAggObject`. UI thread.
///
/// The object outlives its user interface. Once that is destroyed, nothing of the window's own
/// holds a reference to it, and the members that belong to the user interface are empty again.
/// Unless it says otherwise, an operation that returns a result logs its failure.
class CAnnalexWnd : public CUIAdapterImpl,
                    public IDispatchImpl,
                    public ISupportErrorInfo,
                    public IHisPublisher,
                    public IUIWin32MessageFilter,
                    public ISearchContacts {
 public:
  /// Throws only when there is no core; a missing service or library is logged.
  CAnnalexWnd();
  ~CAnnalexWnd() override;

  HRESULT InternalQueryInterface(const IID& iid, void** object);
  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;
  HRESULT DispatchEvent(IUIComponent* component, const UIEvent& event, HRESULT* result,
                        bool* handled) override;

  // IAnnalexWnd
  HRESULT BringToTop() override;
  HRESULT MimicClickSpecialGroupNode(BSTR nodeType) override;
  HRESULT MimicClickContactNode(BSTR uid, int ftype) override;
  HRESULT MimicClickMobileNode(BSTR uid) override;
  HRESULT MimicClickTribeNode(BSTR tribeid) override;
  HRESULT MimicClickPluginGroupNodeByMsgType(BSTR nodeType) override;
  HRESULT JS_GetCurContactId(VARIANT* id) override;
  HRESULT JS_CheckContactInfo(const VARIANT& uid) override;
  HRESULT JS_SendInstantMsg(const VARIANT& uid) override;
  HRESULT JS_SaveAs() override;
  HRESULT JS_DeleteMsg(const VARIANT& msgUUID) override;
  HRESULT JS_GetMessageContext(const VARIANT& msgUUID) override;
  HRESULT JS_TellWhichSite(const VARIANT& uid, VARIANT* site) override;
  HRESULT JS_RecalLayout(const bool* empty) override;
  HRESULT JS_DeleteMsgItem(const VARIANT& msgUUID) override;
  HRESULT JS_CheckTribeInfo(const VARIANT& uid) override;
  HRESULT JS_SendTribeMsg(const VARIANT& uid) override;
  HRESULT JS_AddContactReq() override;

  // IHisPublisher
  HRESULT SetSubscriberVisibilities(const ListItemPtr& item) override;
  HRESULT SetCurrentPage(IContentPage* page) override;
  HRESULT SetCurrentTreeTab(ITreeTabItem* tab) override;
  HRESULT ShowPagingControls(bool visible) override;
  CString GetTypeListA() const override;
  CString GetTypeListB() const override;
  CString GetAllKindsList() const override;
  ITreeTabItem* GetTreeTab(int index) const override;
  HWND GetOwnerWindow() const override { return ownerHwnd_; }

  // ISearchContacts
  RECT GetContactPopupRect() override;
  const ContactInfoMap* GetContactMap() override;
  void OnSelectItem(const ContactSuggestion& item) override;

 private:
  using ContentPagePtr = boost::shared_ptr<IContentPage>;
  using TreeTabPtr = boost::shared_ptr<ITreeTabItem>;

  // Life cycle: life_cycle.cpp

  void LoadItemFactories();
  void RegisterBusMessages() override;
  void OnDestroy();
  void RemoveMessageFilter();
  void ReleasePages();
  void ReleaseUserInterface();

  // Set-up: setup.cpp, frame.cpp

  HRESULT OnCreateComponentFinish(IUIComponent* root);
  void InstallMessageFilter();
  void FindControls();
  void FillTimeRangeBox();
  void InitSearchInputs();
  HRESULT InitTreeTabs();
  HRESULT InitInitPage();
  HRESULT InitContentTabs();
  HRESULT InitLonelyPage();
  HRESULT InitEmptyPage();
  /// Lets a page drive the paging bar.
  void GivePageControls(IContentPage& page) const;
  /// Brings `kinds_` and the by-group tab's plug-in groups up to date.
  void BuildTreeGroups();

  HRESULT InitToolbarButton();
  /// Shows the "more" button exactly while `toolbarIds_` has too many entries. Throws.
  void UpdateMoreButton();
  void OnSize(const SizeEvent& size);
  void OnMove();
  /// Shows the tip unless the user has seen it before.
  void OfferBackupTip();
  /// Shows the tip under the backup button, or moves it there.
  void ShowBackupWizardTip();
  void HideBackupTip();
  bool IsBackupTipShown() const;

  // Routing: event_map.cpp, command_routes.cpp. True says that the event is consumed.

  bool RouteEvent(IUIComponent* component, const UIEvent& event, HRESULT& result);
  bool OnCommand(const CommandEvent& command);
  bool OnMenuUpdate(const MenuUpdateEvent& update);
  /// For the events that go on to the framework afterwards.
  void ObserveEvent(IUIComponent* component, const UIEvent& event, HRESULT& result);
  void OnNotify(const NotifyEvent& notification);
  /// The portrait hover's answer, else 0.
  int OnListViewNotify(const ListViewNotice& notice);
  void OnContactEdit(const CommandEvent& command);
  void OnKeywordEdit(const CommandEvent& command);
  /// The kind menu's items, the built-in ones and the plug-ins'.
  void OnMenuItemCommand(const CommandEvent& command);
  void OnMenuItemUpdate(const MenuUpdateEvent& update);
  /// Gives a numbered item its plug-in kind's caption, or hides it.
  void OnMsgTypeUpdate(const MenuUpdateEvent& update);
  /// Both do nothing without a current page.
  template <auto method>
  void OnPageCommand();
  template <auto question, bool answer>
  void EnableWhenPage(const MenuUpdateEvent& update);

  // What shows now: publisher.cpp. Each is null, or empty, while there is none.

  /// A page that is held like this survives whatever happens during a call to it.
  ContentPagePtr CurrentPage() const { return currentPage_.lock(); }
  TreeTabPtr TreeTabAt(int index) const;
  TreeTabPtr CurrentTreeTab() const { return TreeTabAt(frontTree_); }
  ListItemPtr SelectedItem() const;
  boost::shared_ptr<CInitContentPage> StartPage() const;
  const HisUserList& HistoryUsers() const;

  // Navigation: navigation.cpp, paging_bar.cpp

  HRESULT OnItemChanged(const ItemChangedEvent& change);
  void RecordSelection(const ListItemPtr& item);
  HRESULT OnTabSelChanged(const TabChangedEvent& change);
  /// Rebuilds the trees and selects the current node again.
  HRESULT RefreshData();
  /// Rebuilds both trees after a deletion and hands back the record of the node that was shown; a
  /// record of no node when no tree is in front. Throws.
  HisNodeInfo RebuildTrees();
  HRESULT OnRefreshBtn();
  HRESULT OnReturnBtn();

  HRESULT OnFirstPageBtn();
  HRESULT OnPreviousPageBtn();
  HRESULT OnNextPageBtn();
  HRESULT OnLastPageBtn();
  HRESULT TurnPage(const wchar_t* operation, HRESULT (IHisPage::*turn)());
  void OnCurPageNumEdit(const CommandEvent& command);
  HRESULT OnGroupByDateCheckBox();
  bool IsGroupByDateChecked() const;

  // Selecting a node: remote_clicks.cpp. Each brings the node's tree to the front, unless the
  // node is a folder. S_FALSE says that there is no such node, E_UNEXPECTED that there are no
  // trees.

  /// Selects the node in the tree that it was recorded in; a record that no selection has written
  /// deselects the by-group tree and shows the empty page.
  void ReselectNode(HisNodeInfo node);
  /// Selects a partner of the by-date tree in the period that showed it, so that the same messages
  /// show again; false when that period no longer lists it.
  bool ReselectInPeriod(const wchar_t* operation, const HisNodeInfo& node);
  HRESULT MimicClickSpecialGroupNodeCmd(const CString& folderId);
  /// In the tree in front.
  HRESULT MimicClickNormalGroupNodeCmd(std::int64_t groupId);
  HRESULT MimicClickDateGroupNodeCmd(std::int64_t dateKind);
  HRESULT DateMimicClickContactNodeCmd(const CString& uid);
  HRESULT DateMimicClickTribeNodeCmd(const CString& tribeId);
  /// `contentTab` 0 leaves the content tab as it is.
  HRESULT MimicClickContactNodeCmd(const CString& uid, int contentTab);
  HRESULT MimicClickMobileNodeCmd(const CString& uid);
  HRESULT MimicClickTribeNodeCmd(const CString& tribeId);
  HRESULT SelectInTree(const wchar_t* operation, const HisNodeInfo& node);
  HRESULT SelectInTree(const wchar_t* operation, int treeTab,
                       const boost::function<ListItemPtr(ITreeTabItem&)>& find);
  /// Without showing what it has selected. Throws.
  void BringTreeToFront(int treeTab);
  /// So that a folder selected in the other tree is not shown beside a node of this one.
  void DeselectFrontTree();
  /// Does nothing for the tab that shows; fails for one that does not exist.
  HRESULT ShowContentTab(int index);
  /// Runs `click` now, or keeps it in `pending` until the window is built.
  HRESULT RemoteClick(Task& pending, Task click);

  // The trees' menus: tree_menus.cpp

  HRESULT OnContextMenu(const ContextMenuEvent& request);
  /// Runs `action` with the selected node's id, when the node is of that kind.
  HRESULT WithSelected(HisNodeType kind, const wchar_t* operation,
                       const boost::function<void(const CString& uid)>& action);
  HRESULT OnContactRCheckAndEditCommand();
  HRESULT OnContactRInstantMsgCommand();
  void OnContactRInstantMsgUpdate(const MenuUpdateEvent& update);
  HRESULT OnTribeRCheckAndEditCommand();
  HRESULT OnTribeRInstantMsgCommand();
  /// Leaves the item as it is, but answers for it.
  void OnTribeRInstantMsgUpdate();
  /// Tells the user when the tribe is gone.
  bool ConfirmTribeExists(const CString& tribeId);
  /// Both throw on failure.
  void ShowTribeInfo(const CString& tribeId);
  void OpenTribeChat(const CString& tribeId);

  // Deleting: deletion_commands.cpp. The user is told of every deletion that fails.

  HRESULT OnRClearHisMsgsCommand();
  HRESULT OnSelAllCheckBox();
  HRESULT OnDelButton();
  HRESULT DeleteFromPage(const wchar_t* operation, const CString& uuid);
  /// For a failure, logs the reason that the store left, as a restore does.
  void LogFailedDeletion(const wchar_t* operation, HRESULT result);
  /// For a failure, tells the user, once for one deletion however many calls it takes. Hands
  /// `result` back.
  HRESULT TellFailedDeletion(HRESULT result);
  /// Both. Hands `result` back.
  HRESULT ReportFailedDeletion(const wchar_t* operation, HRESULT result);

  // The browser views: browser_clicks.cpp, picture_commands.cpp

  void OnBrowserLinkClick(const NotifyEvent& click);
  /// False when the link is none that the window deals with.
  bool FollowLink(const CComPtr<IHTMLElement>& element);
  void PromptForWebLink(const CString& url, bool unsafe);
  void ShowBrowserMenu(const NotifyEvent& request);
  static void OnDragStart();
  static void OnDragEnd();
  /// Marks the picture that the user has pointed at in a view, which may be none.
  void MarkPicture(const NotifyEvent& event);
  void OnPictureClick(const CComPtr<IHTMLImgElement>& picture);
  void OnImageCopy();
  void OnImageCopyUpdate(const MenuUpdateEvent& update);
  void OnSaveImage();
  void OnOpenImage();
  void OnAddAsEmotion();
  void OnAddAsEmotionUpdate(const MenuUpdateEvent& update);

  // The page's script: page_callbacks.cpp

  /// Selects the node, or each node, in which the message may be seen, and calls `locate` after
  /// each selection. A kind that has no such node, such as a report, selects nothing.
  void SelectConversationOf(const MessageContext& message,
                            const boost::function<void(HRESULT selected)>& locate);

  // The partners' names and cards: contact_box.cpp

  void BuildUserInfoMaps();
  /// The history's contacts, without tribes and multi-chats.
  ContactInfoMap BuildContactInfoMap() const;
  /// Opens no suggestions.
  void PutIntoContactBox(const CString& name);
  /// 0 when a card shows, -1 for an item that is no contact with a uid.
  int OnPortraitHover(const ListViewNotice& notice);

  /// The named controls of the window's layout.
  struct Controls {
    UIComponentPtr topBar;
    UIComponentPtr contactEdit;
    UIComponentPtr keywordEdit;
    UIComponentPtr timeRangeBox;
    UIComponentPtr searchButton;
    UIComponentPtr splitter;
    UIComponentPtr leftArea;
    UIComponentPtr rightArea;
    UIComponentPtr treeTabControl;
    UIComponentPtr contentTabControl;
    UIComponentPtr selectAllBox;
    UIComponentPtr emptyPage;
    UIComponentPtr pageNumberLabel;
    PageControls paging;
  };

  static constexpr int kLeastToolbarButtons = 7;

  std::optional<CLibrary> itemLibrary_;
  /// Null when the library, or an export, is missing.
  TreeItemFactories factories_;
  /// Null when the core has none.
  CComPtr<IMsgStoreTaskService> store_;
  CString logoPath_;

  /// From the end of set-up until the user interface is destroyed.
  bool built_ = false;
  /// The owner of message boxes and dialogs.
  HWND ownerHwnd_ = nullptr;
  /// The same window, for redraw locks, once its pages exist.
  HWND redrawHwnd_ = nullptr;
  Controls controls_;
  CUIMessageFilter filter_;

  /// The built-in buttons, then the plug-ins', in three lists that keep in step. A plug-in button's
  /// caption and image are those that it came with.
  std::vector<CString> toolbarIds_;
  std::vector<CString> toolbarCaptions_;
  std::vector<CString> toolbarImages_;
  /// One value for every window: that of the last one resized. UI thread.
  static inline int maxToolbarButtons_ = kLeastToolbarButtons;
  std::unique_ptr<CSimpleToolTip> backupTip_;

  /// Made during set-up, and again when the search box needs it after a refresh.
  std::optional<ContactInfoMap> userInfo_;
  SearchContactsUtils contactBox_;
  CHintEdit keywordHint_;
  MessageKinds kinds_;
  HoverCard hoverCard_;

  CComPtr<ShowByGroupPage> byGroupPage_;
  CComPtr<ShowByTimePage> byDatePage_;
  CComPtr<InitPage> initPage_;
  CComPtr<ChatMsgPage> chatPage_;
  CComPtr<LonelyPage> lonelyPage_;

  boost::shared_ptr<CShowByGroupTabItem> byGroupTab_;
  boost::shared_ptr<CShowByDateTabItem> byDateTab_;
  /// `kByGroupTab` or `kByDateTab` once one of them shows.
  int frontTree_ = -1;
  /// A tree is being brought to the front for a node that is about to be selected in it.
  bool selectionFollows_ = false;

  /// The chat, file and mobile tabs, then the plug-ins'.
  std::vector<boost::shared_ptr<IContentTabItem>> contentTabs_;
  /// The start page, the three tabs, the one-conversation page, the empty page, then the plug-ins'
  /// tabs.
  std::vector<ContentPagePtr> pages_;
  boost::weak_ptr<IContentPage> currentPage_;
  boost::shared_ptr<HisBrowserHelper> chatHelper_;
  boost::shared_ptr<HisBrowserHelper> lonelyHelper_;
  /// What the browser menu was last opened on.
  CComPtr<IHTMLImgElement> imageUnderCursor_;

  HisNodeInfo currentNode_;
  /// Never the search results, so that the return button leads out of them.
  HisNodeInfo previousNode_;

  /// They hold no reference to the window, so a window that is never shown still goes.
  Task pendingContactClick_;
  Task pendingNodeClick_;
  bool deletionConfirmed_ = true;
  /// Whether the user has been told of a failure of the deletion under way.
  bool deletionFailureTold_ = false;

  // Search, backup, restore and report: src/tools

 public:
  bool PreTranslateMessage(const MSG& message) override;

 private:
  HRESULT OnSearch();
  HRESULT OnAdvSearchBtn();
  CString ExpandContactCondition(const CString& text) const;
  /// Does nothing while another search runs. The user is told of a failure.
  void RunSearch(const SearchQuery& query);
  HRESULT ShowSearchResult(MsgList hits);
  void UpdateSearchButton();
  /// The name under which the history lists `uid`; empty when it does not.
  CString GetUserDispName(const CString& uid) const;
  void OnContactSearch(IXParam* param);
  HRESULT OnRecoveryBtn();
  void OnRestoreFinish(IXParam* param);
  HRESULT OnBackupBtn();
  void OnBackupFinish(IXParam* param);
  HRESULT OnReportButton();

  /// That of the last search, which is highlighted when a hit is shown in its conversation.
  CString searchKeyword_;
  bool searchIdle_ = true;
  /// The last simple search was for a contact.
  bool contactGiven_ = false;
  /// Null unless a backup is under way.
  BackupRequest* backup_ = nullptr;

  // Plug-ins: plugin_*.cpp

 public:
  HRESULT GetHistorySlot(QVSDK::IHistoryWnd** historyWnd) override;

  // What the slots call. An addition answers S_FALSE when the item's kind is not a plug-in's own,
  // or is taken.

  HRESULT AddToolbarButton(const PluginItemPtr& item);
  HRESULT RemoveToolbarButton(const PluginItemPtr& item);
  HRESULT AddTreeItem(const PluginItemPtr& item);
  HRESULT RemoveTreeItem(const PluginItemPtr& item);
  HRESULT AddContentTab(const PluginItemPtr& item);
  HRESULT RemoveContentTab(const PluginItemPtr& item);
  void Toolbar_PutImage(const CPluginSlotItem& item);
  void Toolbar_PutCaption(const CPluginSlotItem& item);
  void Toolbar_PutStatus(const CPluginSlotItem& item);
  void Toolbar_PutTooltip(const CPluginSlotItem& item);

 private:
  void CreateHistorySlots();
  /// Publishes the window and its slots, once the pages exist.
  void AnnounceToPlugins();
  /// Publishes the end of the slots and of the window, and forgets what the plug-ins have added.
  /// The pages are gone by then.
  void DismissPlugins();
  HRESULT OnToolbarItem(const CommandEvent& command);
  /// In the order of adding, each with the identifier of its position.
  std::vector<PluginTreeGroup> PluginTreeGroups() const;
  /// In the order of their tabs.
  std::vector<PluginKind> PluginTabKinds() const;
  /// Keeps the recorded nodes on their groups, whose identifiers change when one is removed.
  void FollowPluginGroups(const std::vector<PluginTreeGroup>& before);

  /// Makes the lists those of `buttons`, and then the controls. Throws, and leaves the lists as
  /// they were, when a control cannot be made. After that, a failure is returned: the lists have
  /// changed, and a control that could not be destroyed is hidden.
  HRESULT ShowPluginButtons(const std::vector<PluginItemPtr>& buttons);
  /// Has control n show button n of the lists.
  void PaintPluginButtons() const;
  /// Null for a button that is not in the toolbar, or does not fit.
  UIComponentPtr ControlOf(const CPluginSlotItem& button) const;
  void PutButtonProperty(const wchar_t* operation, const CPluginSlotItem& button,
                         const wchar_t* name, const VARIANT& value) const;
  static void WithdrawClickEvent(const CPluginSlotItem& button);

  /// Each in the order of adding.
  std::vector<PluginItemPtr> pluginButtons_;
  std::vector<PluginItemPtr> pluginTreeItems_;
  std::vector<PluginItemPtr> pluginTabs_;
  /// From set-up on. Last, so that plug-ins lose their way in before anything else goes.
  std::optional<PluginSlots> slots_;
};
