// The three ways to delete: in the page, from a node's menu and on the start page.
#include "browsing/deletion.h"
#include "browsing/row_deletion.h"
#include "browsing/start_page.h"
#include "foundation/redraw_lock.h"
#include "foundation/services.h"
#include "foundation/ui_helpers.h"
#include "window/annalex_wnd.h"

namespace {

constexpr wchar_t kDeleteTitle[] = L"HistoryMananger.Delete_Title";

/// An empty key does not narrow a deletion.
struct HistoryKeys {
  CString uid;
  CString type;
};

/// Nothing for a node whose keys would reach beyond its own history. `contactTypes` are the types
/// that show under a contact's node.
std::optional<HistoryKeys> KeysOf(const ListItemPtr& node, const CString& contactTypes) {
  const HisNodeType kind = ReadItemKind(node);
  if (IsPartnerKind(kind)) {
    const CString uid = ReadUserNodeArgs(node).uid;
    if (uid.empty()) return std::nullopt;
    // A partner of another kind may have the same id.
    return HistoryKeys{.uid = uid, .type = HistoryTypesOf(kind, contactTypes)};
  }
  const SpecialNodeArgs folder = ReadSpecialNodeArgs(node);
  if (folder.msgType.Split(L" ").size() != 1) return std::nullopt;
  if (!IsSubscriberItem(node)) return HistoryKeys{.type = folder.msgType.Trimmed()};
  if (folder.name.empty()) return std::nullopt;
  return HistoryKeys{.uid = folder.name, .type = kTypeSubscription};
}

}  // namespace

HRESULT CAnnalexWnd::JS_DeleteMsg(const VARIANT& msgUUID) {
  constexpr wchar_t kOperation[] = L"CAnnalexWnd::JS_DeleteMsg";
  return Guarded(windowLog, kOperation, [&] {
    const auto* uuid = msgUUID.GetIf<CString>();
    if (!uuid || uuid->empty()) {
      ShowMessage(ownerHwnd_, L"HistoryMananger.Error_DeleteEmpty", kDeleteTitle, MB_ICONERROR);
      return S_OK;
    }
    deletionConfirmed_ = ShowMessage(ownerHwnd_, L"HistoryMananger.Remind_Delete", kDeleteTitle,
                                     MB_OKCANCEL) == IDOK;
    return DeleteFromPage(kOperation, *uuid);
  });
}

HRESULT CAnnalexWnd::JS_DeleteMsgItem(const VARIANT& msgUUID) {
  const auto* uuid = msgUUID.GetIf<CString>();
  return uuid ? DeleteFromPage(L"CAnnalexWnd::JS_DeleteMsgItem", *uuid) : DISP_E_TYPEMISMATCH;
}

HRESULT CAnnalexWnd::DeleteFromPage(const wchar_t* operation, const CString& uuid) {
  const ContentPagePtr page = CurrentPage();
  if (!page || !deletionConfirmed_) return S_OK;

  const HRESULT result =
      Guarded(windowLog, operation, [&] { return ThrowIfFailed(page->DeleteSelMsgs(uuid)); });
  // One failure ends the batch, so that the user is told once and not for every ticked message.
  if (FAILED(result)) deletionConfirmed_ = false;
  if (result != S_OK) return ReportFailedDeletion(result);
  for (const auto& tab : contentTabs_) tab->OnMessageDeleted(uuid);

  const ListItemPtr node = SelectedItem();
  const HisNodeType kind = ReadItemKind(node);
  if (IsPartnerKind(kind) && kind != HisNodeType::kMobile) {
    // The message is gone whether or not the client hears of it.
    Guarded(windowLog, operation,
            [&] { ThrowIfFailed(DeleteHistoryOfNode(kind, ReadUserNodeArgs(node).uid)); });
  }
  return S_OK;
}

HRESULT CAnnalexWnd::JS_RecalLayout(const bool* empty) {
  if (!empty) return E_POINTER;
  return Guarded(windowLog, L"CAnnalexWnd::JS_RecalLayout", [&] {
    const CRedrawLock lock(redrawHwnd_);
    if (const ContentPagePtr page = CurrentPage()) ThrowIfFailed(page->RecalLayout(false));
    if (*empty) ThrowIfFailed(RefreshData());
  });
}

HRESULT CAnnalexWnd::OnRClearHisMsgsCommand() {
  const ListItemPtr node = SelectedItem();
  const std::optional<HistoryKeys> keys = KeysOf(node, GetTypeListA());
  if (!keys || ShowMessage(ownerHwnd_, L"HistoryMananger.Remind_DeleteByNode", kDeleteTitle,
                           MB_OKCANCEL) != IDOK) {
    return S_OK;
  }

  const HRESULT result = Guarded(windowLog, L"CAnnalexWnd::OnRClearHisMsgsCommand", [&] {
    DeleteHistoryOfNode(ReadItemKind(node), keys->uid);
    ThrowIfFailed(DeleteMsgHistory(0, 0, store_, keys->uid, keys->type));
    for (const auto& tab : contentTabs_) tab->OnHistoryDeleted();
  });
  return FAILED(result) ? ReportFailedDeletion(result) : OnRefreshBtn();
}

HRESULT CAnnalexWnd::OnSelAllCheckBox() {
  const auto startPage = StartPage();
  return startPage ? startPage->OnSelAllCheckBox() : S_OK;
}

HRESULT CAnnalexWnd::OnDelButton() {
  const auto startPage = StartPage();
  const HRESULT result = startPage ? startPage->OnDelLabelCommand() : S_FALSE;
  if (result == S_FALSE) return S_OK;
  // After a failure too: the rows before the one that failed are gone.
  for (const auto& tab : contentTabs_) tab->OnHistoryDeleted();
  RefreshData();
  return ReportFailedDeletion(result);
}

HRESULT CAnnalexWnd::ReportFailedDeletion(HRESULT result) {
  if (FAILED(result)) {
    CatchResult([&] {
      ShowMessage(ownerHwnd_, L"HistoryMananger.Error_DeleteFailed", kDeleteTitle, MB_ICONERROR);
    });
  }
  return result;
}
