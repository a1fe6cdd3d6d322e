// What the script of the history page asks of the window, but for deleting.
#include "foundation/client_windows.h"
#include "foundation/redraw_lock.h"
#include "foundation/services.h"
#include "foundation/strings.h"
#include "window/annalex_wnd.h"

namespace {

constexpr int kContactRequestsPage = 2;

const CString& TextOf(const VARIANT& argument) {
  const auto* text = argument.GetIf<CString>();
  if (!text) throw _com_error(DISP_E_TYPEMISMATCH);
  return *text;
}

}  // namespace

HRESULT CAnnalexWnd::JS_GetCurContactId(VARIANT* id) {
  if (!id) return E_POINTER;
  if (!CurrentTreeTab()) return S_OK;
  const ListItemPtr node = SelectedItem();
  if (!node) return E_UNEXPECTED;
  const HisNodeType kind = ReadItemKind(node);
  if (IsPartnerKind(kind) && kind != HisNodeType::kMobile) *id = ReadUserNodeArgs(node).uid;
  return S_OK;
}

HRESULT CAnnalexWnd::JS_CheckContactInfo(const VARIANT& uid) {
  return Guarded(windowLog, L"CAnnalexWnd::JS_CheckContactInfo",
                 [&] { ThrowIfFailed(ShowContactInfo(TextOf(uid))); });
}

HRESULT CAnnalexWnd::JS_SendInstantMsg(const VARIANT& uid) {
  return Guarded(windowLog, L"CAnnalexWnd::JS_SendInstantMsg",
                 [&] { return ThrowIfFailed(SendInstantMsgTo(TextOf(uid))); });
}

HRESULT CAnnalexWnd::JS_CheckTribeInfo(const VARIANT& uid) {
  return Guarded(windowLog, L"CAnnalexWnd::JS_CheckTribeInfo", [&] { ShowTribeInfo(TextOf(uid)); });
}

HRESULT CAnnalexWnd::JS_SendTribeMsg(const VARIANT& uid) {
  return Guarded(windowLog, L"CAnnalexWnd::JS_SendTribeMsg", [&] { OpenTribeChat(TextOf(uid)); });
}

HRESULT CAnnalexWnd::JS_AddContactReq() {
  IMCM_OpenMsgsBoxMgrDlg(kContactRequestsPage);
  return S_OK;
}

HRESULT CAnnalexWnd::JS_TellWhichSite(const VARIANT& uid, VARIANT* site) {
  if (!site) return E_POINTER;
  return CatchResult([&] { *site = GetSiteNameOfUid(VariantToCString(uid)); });
}

HRESULT CAnnalexWnd::JS_SaveAs() {
  const ContentPagePtr page = CurrentPage();
  if (!page) return S_FALSE;
  return Guarded(windowLog, L"CAnnalexWnd::JS_SaveAs", [&] {
    const HRESULT result = ThrowIfFailed(page->PrepareForExport());
    if (const auto counter = GetUACCore()) counter->Count(L"annalex.savecurpage", L"");
    return result;
  });
}

HRESULT CAnnalexWnd::JS_GetMessageContext(const VARIANT& msgUUID) {
  return Guarded(windowLog, L"CAnnalexWnd::JS_GetMessageContext", [&] {
    const CString uuid = TextOf(msgUUID);
    MessageContext message;
    if (const ContentPagePtr hits = CurrentPage()) {
      ThrowIfFailed(hits->GetMessageContext(uuid, message));
    }
    if (message.msgType.empty()) return S_FALSE;

    const CRedrawLock lock(redrawHwnd_);
    if (ThrowIfFailed(SelectConversationOf(message)) != S_OK) return S_FALSE;
    const ContentPagePtr page = CurrentPage();
    return page ? ThrowIfFailed(page->LocateMsg(uuid, message.page, searchKeyword_)) : S_FALSE;
  });
}

HRESULT CAnnalexWnd::SelectConversationOf(const MessageContext& message) {
  constexpr wchar_t kOperation[] = L"CAnnalexWnd::SelectConversationOf";
  const CString& type = message.msgType;
  const auto selectContact = [&](int contentTab) {
    const HRESULT result = MimicClickContactNodeCmd(message.uid, 0);
    return result == S_OK ? ShowContentTab(contentTab) : result;
  };

  if (IsChatType(type)) return selectContact(kChatTab);
  if (type == kTypeMobile) return MimicClickMobileNodeCmd(message.uid);
  if (type == kTypeTribe || type == kTypeMultiChat) return MimicClickTribeNodeCmd(message.uid);

  const HRESULT result = SelectInTree(kOperation, kByGroupTab, [&](ITreeTabItem& tree) {
    return type == kTypeSubscription ? tree.FindSubscriberItem(message.uid)
                                     : tree.FindFolderOfType(type);
  });
  if (result != S_FALSE) return result;

  const std::vector<PluginKind> tabs = PluginTabKinds();
  const auto tab = std::ranges::find(tabs, type, &PluginKind::msgType);
  return tab == tabs.end() ? S_FALSE : selectContact(kFirstPluginTab + int(tab - tabs.begin()));
}
