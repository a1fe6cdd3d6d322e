// The three ways to delete: in the page, from a node's menu and on the start page.
#include <algorithm>
#include <utility>

#include "browsing/deletion.h"
#include "browsing/row_deletion.h"
#include "browsing/start_page.h"
#include "browsing/store_lists.h"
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

/// Whether the store has messages of `type` with `uid`; so it is taken when it cannot tell.
bool HasHistory(const CComPtr<IMsgStoreTaskService>& store, const CString& type,
                const CString& uid) {
  bool has = true;
  CatchResult([&] {
    CComPtr<IXParam> list;
    ThrowIfFailed(store->GetIdList(type, list));
    has = std::ranges::count(ReadIds(list.get()), uid) > 0;
  });
  return has;
}

/// Nothing for a node whose keys would reach beyond its own history. A partner's history is all
/// that is stored with its id, but for the messages of a partner of another kind with that id;
/// `allKinds` are the kinds that are then asked for.
std::optional<HistoryKeys> KeysOf(const ListItemPtr& node,
                                  const CComPtr<IMsgStoreTaskService>& store,
                                  const std::vector<CString>& allKinds) {
  const HisNodeType kind = ReadItemKind(node);
  if (IsPartnerKind(kind)) {
    const CString uid = ReadUserNodeArgs(node).uid;
    if (uid.empty()) return std::nullopt;
    std::vector<CString> spared = NamesakeTypesOf(kind);
    std::erase_if(spared, [&](const CString& type) { return !HasHistory(store, type, uid); });
    return HistoryKeys{.uid = uid,
                       .type = spared.empty() ? CString() : TypesWithout(allKinds, spared)};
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
    // The calls of `JS_DeleteMsgItem` that follow belong to the same deletion.
    deletionFailureTold_ = false;
    return DeleteFromPage(kOperation, *uuid);
  });
}

HRESULT CAnnalexWnd::JS_DeleteMsgItem(const VARIANT& msgUUID) {
  constexpr wchar_t kOperation[] = L"CAnnalexWnd::JS_DeleteMsgItem";
  // Without a confirmed question there is nothing to do, whatever the page passes.
  if (!CurrentPage() || !deletionConfirmed_) return S_OK;
  const auto* uuid = msgUUID.GetIf<CString>();
  if (!uuid) {
    LogFailure(windowLog, kOperation, DISP_E_TYPEMISMATCH);
    return DISP_E_TYPEMISMATCH;
  }
  return DeleteFromPage(kOperation, *uuid);
}

HRESULT CAnnalexWnd::DeleteFromPage(const wchar_t* operation, const CString& uuid) {
  const ContentPagePtr page = CurrentPage();
  if (!page || !deletionConfirmed_) return S_OK;

  ForgetFailureReason();
  const HRESULT result =
      Guarded(windowLog, operation, [&] { return ThrowIfFailed(page->DeleteSelMsgs(uuid)); });
  // One failure of the store ends the batch: the messages after it stay, as the page shows.
  if (FAILED(result)) deletionConfirmed_ = false;
  if (result != S_OK) return ReportFailedDeletion(operation, result);
  for (const auto& tab : contentTabs_) tab->OnMessageDeleted(uuid);

  const ListItemPtr node = SelectedItem();
  const HisNodeType kind = ReadItemKind(node);
  if (!IsPartnerKind(kind) || kind == HisNodeType::kMobile) return S_OK;
  // The message is gone whether or not the client hears of it, so the page goes on with the rest
  // of the batch, and the user is not told that it could not be deleted; but the call answers that
  // the client did not hear.
  return Guarded(windowLog, operation, [&] {
    return ThrowIfFailed(DeleteHistoryOfNode(kind, ReadUserNodeArgs(node).uid));
  });
}

HRESULT CAnnalexWnd::JS_RecalLayout(const bool* empty) {
  if (!empty) return E_POINTER;
  return Guarded(windowLog, L"CAnnalexWnd::JS_RecalLayout", [&] {
    HRESULT result = S_OK;
    if (const ContentPagePtr page = CurrentPage()) {
      const CRedrawLock lock(redrawHwnd_);
      result = ThrowIfFailed(page->RecalLayout(false));
    }
    if (!*empty) return S_OK;

    // The page has been emptied: the node is selected again if it is still there.
    const HisNodeInfo node = RebuildTrees();
    const bool known = !node.uid.empty();
    const auto reselect = [&](bool exists, const boost::function<HRESULT()>& select) {
      if (exists) {
        select();
      } else {
        SetSubscriberVisibilities(nullptr);
      }
    };
    const bool contactListed = known && !GetUserDispName(node.uid).empty();
    if (frontTree_ == kByGroupTab) {
      switch (node.kind) {
        case HisNodeType::kContact:
          reselect(contactListed, [&] { return MimicClickContactNodeCmd(node.uid, 0); });
          break;
        case HisNodeType::kMobile:
          reselect(known, [&] { return MimicClickMobileNodeCmd(node.uid); });
          break;
        case HisNodeType::kTribe:
        case HisNodeType::kMultiChat:
          reselect(known, [&] { return MimicClickTribeNodeCmd(node.uid); });
          break;
        case HisNodeType::kSpecial:
          reselect(!node.folderId.empty(),
                   [&] { return MimicClickSpecialGroupNodeCmd(node.folderId); });
          break;
        default:
          break;
      }
    } else if (frontTree_ == kByDateTab && node.kind == HisNodeType::kContact) {
      reselect(contactListed, [&] { return DateMimicClickContactNodeCmd(node.uid); });
    }
    return result;
  });
}

HRESULT CAnnalexWnd::OnRClearHisMsgsCommand() {
  const ListItemPtr node = SelectedItem();
  const std::optional<HistoryKeys> keys = KeysOf(node, store_, kinds_.AllKinds());
  if (!keys || ShowMessage(ownerHwnd_, L"HistoryMananger.Remind_DeleteByNode", kDeleteTitle,
                           MB_OKCANCEL) != IDOK) {
    return S_OK;
  }

  constexpr wchar_t kOperation[] = L"CAnnalexWnd::OnRClearHisMsgsCommand";
  deletionFailureTold_ = false;
  ForgetFailureReason();
  const HRESULT result = Guarded(windowLog, kOperation, [&] {
    DeleteHistoryOfNode(ReadItemKind(node), keys->uid);
    ThrowIfFailed(DeleteMsgHistory(0, 0, store_, keys->uid, keys->type));
    for (const auto& tab : contentTabs_) tab->OnHistoryDeleted();
  });
  return FAILED(result) ? ReportFailedDeletion(kOperation, result) : OnRefreshBtn();
}

HRESULT CAnnalexWnd::OnSelAllCheckBox() {
  if (pages_.empty()) {
    LogPrintf(windowLog, LogLevel::kError, L"没有3个page");
    return S_OK;
  }
  if (const auto startPage = StartPage()) startPage->OnSelAllCheckBox();
  return S_OK;
}

HRESULT CAnnalexWnd::OnDelButton() {
  constexpr wchar_t kOperation[] = L"CAnnalexWnd::OnDelButton";
  if (pages_.empty()) {
    LogPrintf(windowLog, LogLevel::kError, L"没有3个page");
    return S_OK;
  }
  const auto startPage = StartPage();
  deletionFailureTold_ = false;
  ForgetFailureReason();
  const HRESULT deleted = startPage ? startPage->OnDelLabelCommand() : S_OK;
  if (SUCCEEDED(deleted) && deleted != S_OK) return S_OK;
  // Before the trees are built again, whose calls may leave reasons of their own.
  LogFailedDeletion(kOperation, deleted);
  // After a failure too: the rows before the one that failed are gone.
  for (const auto& tab : contentTabs_) tab->OnHistoryDeleted();
  const HRESULT reselected = Guarded(windowLog, kOperation, [&] {
    const HisNodeInfo node = RebuildTrees();
    HRESULT selected = S_OK;
    if (node.kind == HisNodeType::kGroup) selected = MimicClickNormalGroupNodeCmd(node.groupId);
    if (node.kind == HisNodeType::kDateGroup) selected = MimicClickDateGroupNodeCmd(node.dateKind);
    if (node.kind == HisNodeType::kSpecial) {
      MimicClickSpecialGroupNode(node.folderId.c_str());
    }
    // The node has gone with its history: its rows would be left ticked, with nothing to delete.
    // The focus that they had goes to the tree, not on to the first control of the window.
    if (selected == S_FALSE) {
      if (const TreeTabPtr tree = CurrentTreeTab()) {
        SetFocus(CUICallHelper(tree->GetListView()).get_Hwnd());
      }
      ThrowIfFailed(SetSubscriberVisibilities(nullptr));
    }
    return S_OK;
  });
  return FAILED(deleted) ? TellFailedDeletion(deleted) : reselected;
}

void CAnnalexWnd::LogFailedDeletion(const wchar_t* operation, HRESULT result) {
  if (FAILED(result)) LogFailureReason(windowLog, operation, L"The messages cannot be deleted");
}

HRESULT CAnnalexWnd::TellFailedDeletion(HRESULT result) {
  if (FAILED(result) && !std::exchange(deletionFailureTold_, true)) {
    CatchResult([&] {
      ShowMessage(ownerHwnd_, L"HistoryMananger.Error_DeleteFailed", kDeleteTitle, MB_ICONERROR);
    });
  }
  return result;
}

HRESULT CAnnalexWnd::ReportFailedDeletion(const wchar_t* operation, HRESULT result) {
  LogFailedDeletion(operation, result);
  return TellFailedDeletion(result);
}
