// The layouts that the window loads into its two areas, as the framework's page objects.
#pragma once

#include <boost/function.hpp>

#include "client/api/ui_page.h"

inline constexpr wchar_t kByGroupTreeId[] = L"ID_ANNALEX_SHOWBYGROUP_TREEVIEW";
inline constexpr wchar_t kByDateTreeId[] = L"ID_ANNALEX_SHOWBYTIME_TREEVIEW";
inline constexpr wchar_t kStartListId[] = L"ID_ANNALEX_GROUP_LISTVIEW";
inline constexpr wchar_t kChatPageId[] = L"ID_ANNALEX_CHATMSG_PAGE";
inline constexpr wchar_t kChatBrowserId[] = L"ID_ANNALEX_CHATMSG_BROWSER";
inline constexpr wchar_t kLonelyBrowserId[] = L"ID_ANNALEX_LONELYPAGE_BROWSER";

/// Keeps one call until the page's browser view is ready.
class IInitBrowserPage {
 public:
  /// Replaces the call, which runs only if none has run yet.
  void SetPendingCall(boost::function<void()> call) { pendingCall_ = std::move(call); }
  /// To be given every notification. A call that throws gives its code and stays pending.
  HRESULT OnNotify(const NotifyEvent& event);

 protected:
  explicit IInitBrowserPage(CString browserId) : browserId_(std::move(browserId)) {}
  ~IInitBrowserPage() = default;

 private:
  bool ran_ = false;
  boost::function<void()> pendingCall_;
  CString browserId_;
};

/// A page that, when it is shown as a dialog, ends on its OK and Cancel buttons.
class CHostPage : public CUIEventImpl {
 public:
  using CUIEventImpl::CUIEventImpl;

 protected:
  bool OnEvent(const UIEvent& event) override;
};

/// The browser view and the find-result label, which all content tabs share.
struct ChatMsgPage final : IInitBrowserPage, CHostPage {
  ChatMsgPage()
      : IInitBrowserPage(kChatBrowserId), CHostPage(L"MsgHistory\\ChatMsgPage.xml", kChatPageId) {}
};

struct LonelyPage final : IInitBrowserPage, CHostPage {
  LonelyPage()
      : IInitBrowserPage(kLonelyBrowserId),
        CHostPage(L"MsgHistory\\LonelyPage.xml", kLonelyBrowserId) {}
};

struct ShowByGroupPage final : CHostPage {
  ShowByGroupPage() : CHostPage(L"MsgHistory\\ShowByGroupPage.xml", kByGroupTreeId) {}
};

struct ShowByTimePage final : CHostPage {
  ShowByTimePage() : CHostPage(L"MsgHistory\\ShowByTimePage.xml", kByDateTreeId) {}
};

/// The start page's list.
struct InitPage final : CUIEventImpl {
  InitPage() : CUIEventImpl(L"MsgHistory\\InitPage.xml", kStartListId) {}
};

inline CComPtr<ChatMsgPage> CreateChatMsgPage() { return MakeCom<ChatMsgPage>(); }
inline CComPtr<LonelyPage> CreateLonelyPage() { return MakeCom<LonelyPage>(); }
inline CComPtr<ShowByGroupPage> CreateShowByGroupPage() { return MakeCom<ShowByGroupPage>(); }
inline CComPtr<ShowByTimePage> CreateShowByTimePage() { return MakeCom<ShowByTimePage>(); }
inline CComPtr<InitPage> CreateInitPage() { return MakeCom<InitPage>(); }
