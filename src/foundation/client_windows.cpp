/*
 * Opens chat, tribe chat and contact information windows through the client's services. Contact
 * chats pass through `OpenChatWindow`, which opens the chat, sets its peer and shows it;
 * `OpenChatWithAdapter` adds the demand for an adapter. The Send functions discard the adapter and
 * turn exceptions, such as that of a failed tribe lookup, into result codes.
 */
#include "foundation/client_windows.h"

#include "foundation/services.h"

namespace {

constexpr wchar_t kShowChat[] = L"ShowChatAdapter";

HRESULT OpenChatWithAdapter(const CString& uid, UIComponentPtr& adapter, ChatOpenMode mode) {
  UIComponentPtr opened;
  const HRESULT result = OpenChatWindow(uid, opened, mode);
  // Only `opened` was passed on, so after a failure the caller's `adapter` keeps its old value.
  if (FAILED(result)) return result;
  adapter = opened;
  // Opening can succeed without an adapter; that becomes E_FAIL, and the caller's `adapter` is
  // then null.
  return opened ? result : E_FAIL;
}

}  // namespace

HRESULT OpenChatWindow(const CString& uid, UIComponentPtr& adapter, ChatOpenMode mode) {
  CComPtr<IChatService> service;
  if (FAILED(GetService(service))) return E_UNEXPECTED;
  const HRESULT result = service->Open(uid, mode, adapter);
  if (SUCCEEDED(result) && adapter) {
    // The peer is set before the chat is shown. An adapter without `IChatPeer` is shown all the
    // same.
    if (const auto peer = adapter.As<IChatPeer>()) peer->SetPeer(uid);
    adapter->InvokeMethod(kShowChat);
  }
  return result;
}

HRESULT OpenChatDlg(const CString& uid, UIComponentPtr& adapter) {
  return OpenChatWithAdapter(uid, adapter, ChatOpenMode::kFromMenu);
}

HRESULT OpenChatDlgFromLink(const CString& uid, UIComponentPtr& adapter) {
  return OpenChatWithAdapter(uid, adapter, ChatOpenMode::kFromLink);
}

HRESULT SendInstantMsgTo(const CString& uid) {
  UIComponentPtr adapter;
  return CatchResult([&] { return OpenChatDlg(uid, adapter); });
}

HRESULT OpenTribeChatWindow(const CString& tribeId, UIComponentPtr& adapter) {
  const auto tribe = CreateTribeInfo(tribeId);
  bool exists = false;
  // Throwing here keeps a failed lookup from being taken for a tribe that does not exist.
  ThrowIfFailed(tribe->Exists(exists));
  if (!exists) return E_INVALIDARG;
  CComPtr<ITribeChatService> service;
  if (FAILED(GetTribeChatServiceObject(service))) return E_UNEXPECTED;
  const HRESULT result = service->Open(tribe.get(), adapter);
  // Success without an adapter stays a success here, unlike in `OpenChatWithAdapter`; nothing is
  // shown then.
  if (SUCCEEDED(result) && adapter) adapter->InvokeMethod(kShowChat);
  return result;
}

HRESULT SendTribeMsgTo(const CString& tribeId) {
  UIComponentPtr adapter;
  return CatchResult([&] { return OpenTribeChatWindow(tribeId, adapter); });
}

HRESULT ShowContactInfo(const CString& uid) {
  // The body returns nothing, so the answer of `Show` is dropped and only an exception, such as
  // one from `NewService`, makes this fail.
  return CatchResult([&] {
    NewService<IContactInfoWindow>()->Show(uid, IContactInfoWindow::kNoPosition,
                                           IContactInfoWindow::kNoPosition);
  });
}

HRESULT GetTribeServiceObject(CComPtr<ITribeService>& service) { return GetService(service); }

HRESULT GetTribeChatServiceObject(CComPtr<ITribeChatService>& service) {
  return GetService(service);
}
