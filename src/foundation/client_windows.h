// Opening the client's own windows. UI thread.
#pragma once

#include "client/api/client_windows.h"

/// Opens and shows the chat with a contact; E_UNEXPECTED when there is no chat service.
HRESULT OpenChatWindow(const CString& uid, UIComponentPtr& adapter, ChatOpenMode mode);
/// These three also fail, with E_FAIL, when no adapter comes back.
HRESULT OpenChatDlg(const CString& uid, UIComponentPtr& adapter);
HRESULT OpenChatDlgFromLink(const CString& uid, UIComponentPtr& adapter);
HRESULT SendInstantMsgTo(const CString& uid);

/// E_INVALIDARG for a tribe that does not exist, E_UNEXPECTED when there is no tribe chat service.
/// Throws when the tribe cannot be looked up.
HRESULT OpenTribeChatWindow(const CString& tribeId, UIComponentPtr& adapter);
HRESULT SendTribeMsgTo(const CString& tribeId);

/// Fails only when the window cannot be created.
HRESULT ShowContactInfo(const CString& uid);

HRESULT GetTribeServiceObject(CComPtr<ITribeService>& service);
HRESULT GetTribeChatServiceObject(CComPtr<ITribeChatService>& service);
