// The window object from its construction to the destruction of its user interface.
#include "foundation/services.h"
#include "foundation/strings.h"
#include "foundation/ui_helpers.h"
#include "tools/backup_request.h"
#include "tools/restore_task.h"
#include "window/annalex_wnd.h"

CAnnalexWnd::CAnnalexWnd()
    : CUIAdapterImpl(L"MsgHistory\\Annalex.xml", L"ID_ANNALEX_DLG"),
      logoPath_(MakeAbsoluteResPath(L"logo\\tess_logo.png")) {
  AttachToBus();
  Guarded(windowLog, L"CAnnalexWnd::CAnnalexWnd", [&] {
    ThrowIfFailed(CreateMsgStoreTaskService(store_));
    LoadItemFactories();
  });
}

CAnnalexWnd::~CAnnalexWnd() {
  // A user interface whose set-up failed early holds no reference to the window, and outlives its
  // members by a moment.
  RemoveMessageFilter();
}

void CAnnalexWnd::LoadItemFactories() {
  const CString path = GetModuleDir() + L"DERURevur.dll";
  const CLibrary& library = itemLibrary_.emplace(path);
  if (!library) {
    LogPrintf(windowLog, LogLevel::kError, L"加载dll%s失败!", path);
    return;
  }
  factories_ = {
      .group = library.GetProcAddress<ListItemFactory>("CreateHisGroupItem"),
      .contact = library.GetProcAddress<ListItemFactory>("CreateHisContactItem"),
      .mobile = library.GetProcAddress<ListItemFactory>("CreateHisMobileItem"),
      .tribe = library.GetProcAddress<ListItemFactory>("CreateHisTribeItem"),
      .multiChat = library.GetProcAddress<ListItemFactory>("CreateHisMultiChatItem"),
  };
}

HRESULT CAnnalexWnd::InternalQueryInterface(const IID& iid, void** object) {
  return QueryAmong<IAnnalexWnd, IDispatch, ISupportErrorInfo, IUIAdapter>(this, iid, object);
}

HRESULT CAnnalexWnd::InterfaceSupportsErrorInfo(const IID& iid) {
  return iid == IAnnalexWnd::kIid ? S_OK : S_FALSE;
}

void CAnnalexWnd::RegisterBusMessages() {
  AddRegisterMessage(L"im.annalex.search", [this](IXParam* param) { OnContactSearch(param); });
  AddRegisterMessage(kTopicRestoreFinish, [this](IXParam* param) { OnRestoreFinish(param); });
  AddRegisterMessage(HoverCard::kTimerTopic,
                     [this](IXParam*) { hoverCard_.OnHoverPortraitTimer(); });
  AddRegisterMessage(kTopicBackupFinish, [this](IXParam* param) { OnBackupFinish(param); });
}

void CAnnalexWnd::OnDestroy() {
  built_ = false;
  redrawHwnd_ = nullptr;
  RemoveMessageFilter();
  ReleasePages();
  SendCommand(controls_.treeTabControl, UICommand::kTabRemoveAll);
  SendCommand(controls_.contentTabControl, UICommand::kTabRemoveAll);
  DismissPlugins();
  ReleaseUserInterface();
  if (const auto core = GetDuDezo()) core->ReleaseNamedInstance(CLSID_AnnalexWnd, L"");
}

void CAnnalexWnd::RemoveMessageFilter() {
  filter_.SetTarget(nullptr);
  for (const UIComponentPtr& area : {controls_.leftArea, controls_.rightArea}) {
    if (area) area->RemoveFilter(&filter_);
  }
}

void CAnnalexWnd::ReleasePages() {
  currentPage_.reset();
  contentTabs_.clear();
  pages_.clear();
  frontTree_ = -1;
  byGroupTab_.reset();
  byDateTab_.reset();
}

void CAnnalexWnd::ReleaseUserInterface() {
  hoverCard_.Hide();
  contactBox_.DestroyExtraWnds();
  backupTip_.reset();

  imageUnderCursor_ = nullptr;
  chatHelper_.reset();
  lonelyHelper_.reset();
  // The browser views go with their pages, and with them the references that their scripts have to
  // this object.
  byGroupPage_ = nullptr;
  byDatePage_ = nullptr;
  initPage_ = nullptr;
  chatPage_ = nullptr;
  lonelyPage_ = nullptr;
  controls_ = {};
  ownerHwnd_ = nullptr;

  toolbarIds_.clear();
  toolbarCaptions_.clear();
  toolbarImages_.clear();
  // The plug-ins' kinds go with their items; which kinds the search includes is the object's.
  kinds_.Rebuild({}, {});
  userInfo_.reset();
  currentNode_ = previousNode_ = {};
  pendingContactClick_.clear();
  pendingNodeClick_.clear();
}
