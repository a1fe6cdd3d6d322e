// The history window as the client and the history page see it. UI thread.
#pragma once

#include "client/api/plugin_sdk.h"
#include "platform/dispatch.h"

/// The component's one class. Its object also answers `IUIAdapter`, through which the client loads,
/// attaches and destroys the window.
inline constexpr CLSID CLSID_AnnalexWnd{"98D3F3A6-8417-499B-B0E6-4AD9F9D2835C"};

/// Every method can also be called through `IDispatch`, by its name in any case.
struct IAnnalexWnd : IDispatch {
  static constexpr IID kIid{"42364C8F-42E9-4C6D-B45E-2A5A7EA1575A"};

  /// Restores, raises and flashes the window, when there is one.
  virtual HRESULT BringToTop() = 0;

  // Remote clicks select a node as if the user had clicked it, and answer S_OK whether or not it
  // exists. Before the window is built, the last contact click and the last other click are kept
  // until their pages are ready.

  /// `nodeType` is the identifier of a folder. The by-date tree stays in front when it is.
  virtual HRESULT MimicClickSpecialGroupNode(BSTR nodeType) = 0;
  /// `ftype` is the content tab to show (1 files, 2 mobile, then the plug-ins'); 0 leaves it.
  virtual HRESULT MimicClickContactNode(BSTR uid, int ftype) = 0;
  /// A mobile number, or a contact whose text messages are wanted; else the Mobile group.
  virtual HRESULT MimicClickMobileNode(BSTR uid) = 0;
  /// A tribe or a multi-chat.
  virtual HRESULT MimicClickTribeNode(BSTR tribeid) = 0;
  /// `nodeType` is the message type of a plug-in's group.
  virtual HRESULT MimicClickPluginGroupNodeByMsgType(BSTR nodeType) = 0;

  /// With one reference for the caller. S_FALSE, and nothing written, for a null pointer and before
  /// the window is built.
  virtual HRESULT GetHistorySlot(QVSDK::IHistoryWnd** historyWnd) = 0;

  // What the history page calls. An id that is no text gives DISP_E_TYPEMISMATCH, a null pointer
  // E_POINTER.

  /// The selected contact, tribe or multi-chat; `id` stays as it is for any other node.
  /// E_UNEXPECTED when nothing is selected.
  virtual HRESULT JS_GetCurContactId(VARIANT* id) = 0;
  virtual HRESULT JS_CheckContactInfo(const VARIANT& uid) = 0;
  virtual HRESULT JS_SendInstantMsg(const VARIANT& uid) = 0;
  /// Saves the page that shows; S_FALSE without one.
  virtual HRESULT JS_SaveAs() = 0;
  /// Asks the user, then deletes the first of the ticked messages. Without a text it says that
  /// nothing is ticked.
  virtual HRESULT JS_DeleteMsg(const VARIANT& msgUUID) = 0;
  /// Shows a found message in its conversation.
  virtual HRESULT JS_GetMessageContext(const VARIANT& msgUUID) = 0;
  /// The name of the site of `uid`; empty when it has none.
  virtual HRESULT JS_TellWhichSite(const VARIANT& uid, VARIANT* site) = 0;
  /// Loads the page again after a deletion, and the trees too when that has left it `empty`.
  virtual HRESULT JS_RecalLayout(const bool* empty) = 0;
  /// Deletes a further message, unless the last question was declined or a deletion has failed
  /// since.
  virtual HRESULT JS_DeleteMsgItem(const VARIANT& msgUUID) = 0;
  virtual HRESULT JS_CheckTribeInfo(const VARIANT& uid) = 0;
  virtual HRESULT JS_SendTribeMsg(const VARIANT& uid) = 0;
  /// Opens the contact requests in the client's message-box manager.
  virtual HRESULT JS_AddContactReq() = 0;
};

/// What "GetHistorySlot" answers through `Invoke`, since a `VARIANT` cannot own an object of the
/// plug-in SDK.
struct IHistorySlotHolder : virtual IUnknown {
  virtual QVSDK::Ptr<QVSDK::IHistoryWnd> GetSlot() = 0;
};
