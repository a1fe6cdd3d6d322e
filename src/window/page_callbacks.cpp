// What the script of the history page asks of the window, but for deleting.
#include "foundation/client_windows.h"
#include "foundation/redraw_lock.h"
#include "foundation/services.h"
#include "foundation/strings.h"
#include "window/annalex_wnd.h"

namespace {

constexpr int kContactRequestsPage = 2;

/// The folder in which a found message of a kind without partners is seen.
struct FolderOfType {
  const wchar_t* type;
  const wchar_t* identifier;
};

constexpr FolderOfType kFoldersOfTypes[] = {
    {kTypeFile, kFileFolder},
    {kTypeSystem, kSystemNormalFolder},
    {kTypeAddContact, kAddContactFolder},
    {kTypeGarbage, kGarbageFolder},
};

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
    HRESULT result = S_OK;
    if (const ContentPagePtr hits = CurrentPage()) {
      result = ThrowIfFailed(hits->GetMessageContext(uuid, message));
    }

    const CRedrawLock lock(redrawHwnd_);
    SelectConversationOf(message, [&](HRESULT selected) {
      result = selected;
      // The page that the selection has made current, which shows the hits when it found nothing.
      const ContentPagePtr page = CurrentPage();
      if (!page) return;
      const HRESULT located = ThrowIfFailed(page->LocateMsg(uuid, message.page, searchKeyword_));
      // The script tells the user of a selection that failed.
      if (SUCCEEDED(selected)) result = located;
    });
    return result;
  });
}

void CAnnalexWnd::SelectConversationOf(const MessageContext& message,
                                       const boost::function<void(HRESULT selected)>& locate) {
  const CString& type = message.msgType;
  if (IsChatType(type)) return locate(MimicClickContactNodeCmd(message.uid, 0));
  if (type == kTypeMobile) return locate(MimicClickMobileNodeCmd(message.uid));
  if (type == kTypeTribe || type == kTypeMultiChat) {
    return locate(MimicClickTribeNodeCmd(message.uid));
  }
  if (type == kTypeSubscription) {
    // The folder itself lists the subscribers, so the message is shown under its subscriber.
    return locate(
        SelectInTree(L"CAnnalexWnd::SelectConversationOf", kByGroupTab,
                     [&](ITreeTabItem& tree) { return tree.FindSubscriberItem(message.uid); }));
  }
  if (const auto folder = std::ranges::find(kFoldersOfTypes, type, &FolderOfType::type);
      folder != std::end(kFoldersOfTypes)) {
    return locate(MimicClickSpecialGroupNodeCmd(folder->identifier));
  }

  // Nothing for a kind without a group, such as a report or a plug-in's that only has a tab.
  for (const PluginTreeGroup& group : PluginTreeGroups()) {
    if (group.msgType == type) locate(MimicClickSpecialGroupNodeCmd(group.identifier));
  }
}
