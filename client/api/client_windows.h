// The client's own windows, which the history window opens. UI thread.
#pragma once

#include "client/api/contacts.h"
#include "client/api/ui_framework.h"

enum class ChatOpenMode { kFromMenu = 1, kFromLink = 4 };

/// Answered by the adapter of a chat with one contact.
struct IChatPeer : virtual IUnknown {
  static constexpr IID kIid{"95AB8146-3F09-45FF-9939-A1E3939BEF74"};

  virtual HRESULT SetPeer(const CString& uid) = 0;
};

/// A chat's adapter is a component that shows itself on the method "ShowChatAdapter".
struct IChatService : virtual IUnknown {
  static constexpr CLSID kClsid{"3077424C-4A8E-46FD-AE40-1FDB6F6B7191"};
  static constexpr IID kIid{"1C6C4C53-8EBC-4469-99D5-B45047E4DF3F"};

  virtual HRESULT Open(const CString& uid, ChatOpenMode mode, UIComponentPtr& adapter) = 0;
};

struct ITribeChatService : virtual IUnknown {
  static constexpr CLSID kClsid{"DE3A9B16-6998-4564-8122-4AD6A1943905"};
  static constexpr IID kIid{"049E481B-26AC-4AD0-86A4-54FBE6E87985"};

  virtual HRESULT Open(ITribeId* tribe, UIComponentPtr& adapter) = 0;
};

/// Made anew for each use; the window outlives the object.
struct IContactInfoWindow : virtual IUnknown {
  static constexpr CLSID kClsid{"9FA53398-4908-4D9F-898C-AB8305C95DD7"};
  static constexpr IID kIid{"86F054B9-D99E-47C2-82AA-0C6C1AF18C34"};
  static constexpr int kNoPosition = -999;

  virtual HRESULT Show(const CString& uid, int x, int y) = 0;
};

struct ITribeService : virtual IUnknown {
  static constexpr CLSID kClsid{"B0EB03B8-DAB4-4DCD-82C7-A677013867CD"};
  static constexpr IID kIid{"48BEA610-B55D-403C-BDE9-BC952BDB6C5A"};

  virtual HRESULT ShowTribeInfo(const CString& tribeId) = 0;
};

struct IEmotionPlayer : virtual IUnknown {
  static constexpr CLSID kClsid{"89C719A5-6AAD-4D94-A1A5-365F8BB27235"};
  static constexpr IID kIid{"311A682F-9645-486C-9A4F-DE1EC6A908EF"};

  virtual HRESULT Play(HWND owner, const CString& emotionId) = 0;
};

/// Detail windows and the name card: instances named by their URL key, which answer `IUIAdapter`
/// and its commands "Initialize", "CreateDialog", "Show", "TempBringToTop", "Hide" and "GetRect".
/// Parameters and results are properties of the parameter objects.
inline constexpr CLSID CLSID_WebWindow{"12F3214E-4275-43E2-B181-3F6DF3AD9A40"};

/// Opens the message-box manager on one of its pages.
HRESULT IMCM_OpenMsgsBoxMgrDlg(int page);

/// The event point of "common\UnsafeUrlPrompt.xml": shows an address, and opens it only when the
/// user says so.
class CUnsafeUrlPromptDlg : public virtual IUnknown {
 public:
  enum class PromptType { kUnsafe = 0, kCaution = 1 };

  static CComPtr<CUnsafeUrlPromptDlg> Create();

  /// `position` is where the prompt opens on the screen.
  virtual void SetPromptWithOutCheck(const CString& url, POINT position, PromptType type) = 0;
  virtual IUIEventPoint* GetEventPoint() = 0;
};
