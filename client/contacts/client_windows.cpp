/*
 * Implements the services that open chats, contact and tribe cards, emotions and the message box,
 * all on one shared set of windows. A call builds a key and a Subject, has SubjectWindows prepare
 * the window for that key, and then presents it. Chats differ: the caller gets an adapter and
 * shows the window through it. The factories registered with the core own the set, while services
 * and adapters hold weak pointers and fail with E_UNEXPECTED once it is gone.
 */
#include "client/api/client_windows.h"

#include "client/contacts/contacts.h"
#include "client/contacts/detail_window.h"
#include "client/contacts/looks.h"
#include "client/core/core.h"
#include "client/core/core_object.h"
#include "client/panelkit/component.h"

namespace client {
namespace {

// Lets the free function at the end of the file reach the shared windows through the core, without
// a global variable.
struct IMessageBoxManager : virtual IUnknown {
  static constexpr CLSID kClsid{"6E1D52B7-3C94-4A08-B6F1-92C7A5D08E34"};
  static constexpr IID kIid{"C2843F6A-71DE-4B59-8A23-5F0B9E67D1C8"};

  virtual HRESULT ShowPage(int page) = 0;
};

/// The adapter of a chat's window.
class ChatAdapter final : public panelkit::Component, public IChatPeer {
 public:
  ChatAdapter(SubjectWindow& window, std::weak_ptr<SubjectWindows> windows)
      : Component(&window), windows_(std::move(windows)) {}

  HRESULT QueryInterface(const IID& iid, void** object) override {
    return QueryAmong<IChatPeer>(this, iid, object);
  }

  HRESULT SetPeer(const CString& uid) override {
    const auto windows = windows_.lock();
    // Either may be gone before the adapter: the set with the core, the window when the user
    // closes it.
    if (!windows || !Window()) return E_UNEXPECTED;
    Window()->SetSubject(AsChat(DescribeContact(windows->GetProfile(), uid)));
    return S_OK;
  }

  HRESULT InvokeMethod(const CString& name) override {
    // Other names, and any call without a window, are left to the base class.
    if (name != L"ShowChatAdapter" || !Window()) return Component::InvokeMethod(name);
    Window()->Present();
    return S_OK;
  }

 private:
  // The cast holds because the constructor accepts no other kind of widget.
  SubjectWindow* Window() const { return static_cast<SubjectWindow*>(Widget()); }

  std::weak_ptr<SubjectWindows> windows_;
};

/// Every service that opens a window. Asking twice for one subject brings its window to the front.
class WindowOpener final : public ComObject<IChatService, ITribeChatService, IContactInfoWindow,
                                            ITribeService, IEmotionPlayer, IMessageBoxManager> {
 public:
  explicit WindowOpener(std::weak_ptr<SubjectWindows> windows) : windows_(std::move(windows)) {}

  HRESULT Open(const CString& uid, ChatOpenMode, UIComponentPtr& adapter) override {
    return OpenChat(uid, DescribeContact, adapter);
  }

  HRESULT Open(ITribeId* tribe, UIComponentPtr& adapter) override {
    if (!tribe) return E_POINTER;
    CString id;
    const HRESULT result = tribe->GetId(id);
    // An id that cannot be read opens no window, and the caller gets the tribe's own error.
    return FAILED(result) ? result : OpenChat(id, DescribeTribe, adapter);
  }

  HRESULT Show(const CString& uid, int x, int y) override {
    return WithWindows([&](SubjectWindows& windows) {
      // The prefix keeps the kinds apart, so one id can have a contact window and a chat window
      // open together.
      auto& window = windows.Prepare(L"contact:" + uid, DescribeContact(windows.GetProfile(), uid));
      // The position counts only when both coordinates are given. Moving the window before Present
      // also keeps Present from centring it.
      if (x != kNoPosition && y != kNoPosition) {
        window.move(KeptOnScreen({QPoint(x, y), window.size()}).topLeft());
      }
      window.Present();
    });
  }

  HRESULT ShowTribeInfo(const CString& tribeId) override {
    return WithWindows([&](SubjectWindows& windows) {
      windows.Prepare(L"tribe:" + tribeId, DescribeTribe(windows.GetProfile(), tribeId)).Present();
    });
  }

  HRESULT Play(HWND owner, const CString& emotionId) override {
    return WithWindows([&](SubjectWindows& windows) {
      // One key serves all emotions, so a second one takes the place of the first.
      SubjectWindow& window = windows.Prepare(L"emotion", DescribeEmotion(emotionId));
      if (IsWindow(owner)) {
        // Centred on the owner: with its left edge at 100 and a width of 600, a window 380 wide
        // starts at 100 + (600 - 380) / 2 = 210. A window wider than its owner extends beyond it
        // equally on both sides.
        const RECT around = GetWindowRect(owner);
        window.move(around.left + (around.Width() - window.width()) / 2,
                    around.top + (around.Height() - window.height()) / 2);
      }
      window.Present();
    });
  }

  HRESULT ShowPage(int page) override {
    return WithWindows([&](SubjectWindows& windows) {
      windows.Prepare(L"message box", DescribeMessageBox(page)).Present();
    });
  }

 private:
  // `describe` is DescribeContact or DescribeTribe. Both kinds of chat share the "chat:" prefix,
  // and so one window for each id.
  HRESULT OpenChat(const CString& id, Subject (*describe)(Profile&, const CString&),
                   UIComponentPtr& adapter) {
    return WithWindows([&](SubjectWindows& windows) {
      // Prepare does not show a new window, so being visible below means that it was open before
      // this call.
      auto& window = windows.Prepare(L"chat:" + id, AsChat(describe(windows.GetProfile(), id)));
      // A window that was open already has its adapter.
      adapter = window.isVisible()
                    ? panelkit::ComponentOf(&window)
                    : CComPtr<panelkit::Component>(new ChatAdapter(window, windows_));
    });
  }

  HRESULT WithWindows(const boost::function<void(SubjectWindows&)>& action) {
    // The lock holds the set until the action has returned, even if the core lets go of it
    // meanwhile.
    const auto windows = windows_.lock();
    if (!windows) return E_UNEXPECTED;
    action(*windows);
    return S_OK;
  }

  std::weak_ptr<SubjectWindows> windows_;
};

}  // namespace

void RegisterClientWindows(Core& core, std::shared_ptr<Profile> profile) {
  // Only the factories keep the windows, so these go with the core whoever holds a service.
  const auto windows = std::make_shared<SubjectWindows>(std::move(profile));
  for (const CLSID& clsid :
       {IChatService::kClsid, ITribeChatService::kClsid, IContactInfoWindow::kClsid,
        ITribeService::kClsid, IEmotionPlayer::kClsid, IMessageBoxManager::kClsid}) {
    // The factory captures the shared pointer, but WindowOpener stores only a weak one. Each
    // request makes a new opener, and all of them work on the same windows.
    core.Register(clsid, [windows] { return MakeCom<WindowOpener>(windows); });
  }
  core.Register(CLSID_WebWindow, [windows] { return MakeCom<DetailWindow>(windows); });
}

}  // namespace client

HRESULT IMCM_OpenMsgsBoxMgrDlg(int page) {
  const auto manager = client::CoreService<client::IMessageBoxManager>();
  return manager ? manager->ShowPage(page) : E_UNEXPECTED;
}
