// Clicks, drags and menu requests in the browser views.
#include "foundation/bus.h"
#include "foundation/client_windows.h"
#include "foundation/core_access.h"
#include "foundation/page_elements.h"
#include "foundation/services.h"
#include "foundation/strings.h"
#include "foundation/ui_helpers.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "rendering/browser_helper.h"
#include "window/annalex_wnd.h"

namespace {

struct FileMarker {
  const wchar_t* marker;
  const wchar_t* missingKey;
};

/// The last marker is the beginning of the first, so their order matters.
constexpr FileMarker kFileMarkers[] = {
    {L"#OpenFileDir", L"HistoryMananger.Error_CannotOpenFileDir"},
    {L"#OpenFolder", L"HistoryMananger.Error_CannotOpenFolder"},
    {L"#OpenFile", L"HistoryMananger.Error_CannotOpenFile"},
};

constexpr wchar_t kUnsafeClass[] = L"UnsafeUrl";
constexpr int kPromptOffset = 20;

/// By whether the page is grouped by date, then by whether the pointer is on a picture.
constexpr const wchar_t* kBrowserMenus[2][2] = {
    {L"\\MsgHistory\\BrowserNotGroupByDateMenu.xml",
     L"\\MsgHistory\\BrowserNotGroupByDateImageMenu.xml"},
    {L"\\MsgHistory\\BrowserGroupByDateMenu.xml", L"\\MsgHistory\\BrowserGroupByDateImageMenu.xml"},
};

bool IsWebLink(const CString& className, const CString& href) {
  return className == kUnsafeClass || className == L"UnknownUrl" || className == L"FriendlyUrl" ||
         StartsWithNoCase(href, L"http:") || StartsWithNoCase(href, L"https:");
}

std::optional<CString> TextAfter(const CString& href, std::wstring_view marker) {
  const std::size_t at = href.find(marker);
  if (at == CString::npos) return std::nullopt;
  return href.substr(at + marker.size());
}

}  // namespace

void CAnnalexWnd::OnBrowserLinkClick(const NotifyEvent& click) {
  if (!click.browser) return;
  MarkPicture(click);
  const CComPtr<IHTMLElement> element = click.browser->GetElement();
  if (FollowLink(element)) {
    click.browser->SetResult(false);
  } else {
    OnPictureClick(element.As<IHTMLImgElement>());
  }
}

bool CAnnalexWnd::FollowLink(const CComPtr<IHTMLElement>& element) {
  const CComPtr<IHTMLAnchorElement> anchor = QueryAnchorElement(element.get());
  CString href;
  if (!anchor || FAILED(anchor->get_href(href)) || href.empty()) return false;

  // Before the markers, which the sender of a web address could otherwise put into it.
  CString className;
  element->get_className(className);
  if (IsWebLink(className, href.Trimmed())) {
    PromptForWebLink(href, className == kUnsafeClass);
    return true;
  }

  for (const auto& [marker, missingKey] : kFileMarkers) {
    if (!href.Contains(marker)) continue;
    CString path;
    anchor->get_name(path);
    if (PathFileExists(path)) {
      ShellOpenPath(path);
    } else {
      ShowMessage(ownerHwnd_, missingKey, L"HistoryMananger.Tessaly_Title", MB_ICONERROR);
    }
    return true;
  }

  if (const auto emotionId = TextAfter(href, L"#MagicEmotionPlay")) {
    CComPtr<IEmotionPlayer> player;
    if (SUCCEEDED(GetService(player))) player->Play(ownerHwnd_, *emotionId);
    return true;
  }

  if (!href.Contains(L"#OpenChatDlg")) return false;
  if (const auto uid = TextAfter(href, L"?id=")) {
    UIComponentPtr chat;
    OpenChatDlgFromLink(*uid, chat);
  }
  return true;
}

void CAnnalexWnd::PromptForWebLink(const CString& url, bool unsafe) {
  using Type = CUnsafeUrlPromptDlg::PromptType;
  const POINT pointer = GetCursorPos();
  CComPtr<CUnsafeUrlPromptDlg> prompt;
  if (!CreateUnsafeUrlPromptDlg(prompt)) return;
  prompt->SetPromptWithOutCheck(url, {pointer.x, pointer.y + kPromptOffset},
                                unsafe ? Type::kUnsafe : Type::kCaution);
  CDialogHelper(GetUIComponent(), L"common\\UnsafeUrlPrompt.xml", L"ID_UNSAFEURLPROMPT_DLG")
      .DoModal(prompt->GetEventPoint());
}

void CAnnalexWnd::ShowBrowserMenu(const NotifyEvent& request) {
  if (!request.browser) return;
  const ContentPagePtr page = CurrentPage();
  if (!page || page->IsContentEmpty()) return;

  MarkPicture(request);
  imageUnderCursor_ = request.browser->GetElement().As<IHTMLImgElement>();
  if (byGroupTab_) SetFocus(CUICallHelper(byGroupTab_->GetListView()).get_Hwnd());
  const bool byDate = page->IsGroupByDate() == 1;
  ShowPopupMenu(kBrowserMenus[byDate][imageUnderCursor_ != nullptr],
                byDate ? L"ID_ANNALEX_BROWSER_GROUPBYDATE" : L"ID_ANNALEX_BROWSER_NOTGROUPBYDATE",
                GetCursorPos(), this);
}

void CAnnalexWnd::OnDragStart() { SendBusMessage(GetMessageBus(), L"im.ui.History.Dragstart"); }

void CAnnalexWnd::OnDragEnd() { SendBusMessage(GetMessageBus(), L"im.ui.History.Dragend"); }

void CAnnalexWnd::MarkPicture(const NotifyEvent& event) {
  const auto helper = event.id.EqualsNoCase(kLonelyBrowserId) ? lonelyHelper_ : chatHelper_;
  if (!helper) return;
  // The click counts also when the mark cannot be shown.
  CatchResult([&] {
    helper->ResetImagesStyle();
    const CComPtr<IHTMLElement> element = event.browser->GetElement();
    if (element.As<IHTMLImgElement>()) helper->SetImageVisitedStyle(element.get());
  });
}
