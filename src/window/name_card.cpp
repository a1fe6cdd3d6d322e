#include "window/name_card.h"

#include <algorithm>

#include "client/api/client_windows.h"
#include "foundation/bus.h"
#include "foundation/services.h"
#include "foundation/strings.h"
#include "foundation/texts.h"
#include "foundation/ui_helpers.h"

namespace {

constexpr wchar_t kNameCardKey[] = L"namecardurl";
constexpr wchar_t kAnonymousSite[] = L"cnanonym";
constexpr int kDefaultWidth = 282;
constexpr int kDefaultHeight = 343;
constexpr int kDefaultTraderHeight = 301;
constexpr int kScreenMargin = 2;

CString WindowName(const CString& key) {
  return key == L"userdetailinfourl" || key == L"selfdetailinfourl" ? L"detailinfourl" : key;
}

CString WindowNameToOpen(const CString& key) {
  return key == L"searchuserurl" || key == L"tribe.searchtribe" ? L"searchurl" : WindowName(key);
}

CComPtr<IUIAdapter> GetWebWindow(const CString& name) {
  CComPtr<IUIAdapter> window;
  ThrowIfFailed(CreateNamedCoreObject(GetDuDezo(), CLSID_WebWindow, name, window));
  if (!window) throw _com_error(E_UNEXPECTED);
  return window;
}

/// S_FALSE when the window was never opened.
HRESULT CommandOpenedWindow(const CString& key, const CString& command, CComPtr<IXParam>* reply) {
  return CatchResult([&] {
    const CString name = WindowName(key);
    bool exists = false;
    ThrowIfFailed(GetDuDezo()->HasNamedInstance(CLSID_WebWindow, name, exists));
    return exists ? GetWebWindow(name)->InvokeCommand(command, nullptr, reply) : S_FALSE;
  });
}

XParamPtr MakeWindowParam(const DetailWndRequest& request, const CString& name) {
  return CreateXParamPtr({{L"UID", request.uid},
                          {L"Left", request.rect.left},
                          {L"Top", request.rect.top},
                          {L"Width", request.rect.Width()},
                          {L"Height", request.rect.Height()},
                          {L"URLName", name},
                          {L"Title", request.title},
                          {L"SiteRelated", request.siteRelated},
                          {L"NeedSign", request.needSign},
                          {L"PGID", request.pageGroupId},
                          {L"ToolWnd", int(request.toolWindow)},
                          {L"Active", int(request.active)},
                          {L"FromWhatsnew", int(request.fromWhatsNew)},
                          {L"bShortUID", int(request.shortUid)},
                          {L"bEnableEditorMenu", int(request.editorMenu)},
                          {L"bFromOperatorIcon", int(request.fromOperatorIcon)},
                          {L"urlParam", request.urlParam}});
}

int ConfiguredSize(const CString& setting, int fallback) {
  const int size = _wtoi(IMCU_GetConfig(setting).c_str());
  return size > 0 ? size : fallback;
}

int FitWithin(int start, int size, int room) {
  return std::max(start > room - size ? room - size - kScreenMargin : start, 0);
}

}  // namespace

bool IsVelmarSiteUid(const CString& uid) { return StartsWithNoCase(uid, kTradeSite); }

HRESULT OpenContactDetailWnd(const DetailWndRequest& request) {
  return CatchResult([&] {
    const CString name = WindowNameToOpen(request.key);
    const CComPtr<IUIAdapter> window = GetWebWindow(name);
    const XParamPtr param = MakeWindowParam(request, name);
    ThrowIfFailed(window->InvokeCommand(L"Initialize", param.get(), nullptr));

    bool attached = false;
    window->IsAttached(&attached);
    if (!attached) ThrowIfFailed(window->AttachAdapter());

    ThrowIfFailed(window->InvokeCommand(L"CreateDialog", nullptr, nullptr));
    ThrowIfFailed(window->InvokeCommand(L"Show", nullptr, nullptr));
    return request.active ? window->BringToTop()
                          : window->InvokeCommand(L"TempBringToTop", nullptr, nullptr);
  });
}

HRESULT HideContactDetailWnd(const CString& key) {
  return CommandOpenedWindow(key, L"Hide", nullptr);
}

bool GetContactDetailWndRect(const CString& key, RECT& rect) {
  CComPtr<IXParam> reply;
  if (FAILED(CommandOpenedWindow(key, L"GetRect", &reply)) || !reply) return false;
  const XParamPtr sides(reply);
  rect = {sides.GetInt(L"Left"), sides.GetInt(L"Top"), sides.GetInt(L"Right"),
          sides.GetInt(L"Bottom")};
  return true;
}

int GetNameCardWidth() { return ConfiguredSize(L"NameCardWidth", kDefaultWidth); }

int GetNameCardHeight(const CString& uid) {
  if (!IsVelmarSiteUid(uid) || GetConfigInt(L"namecardtype") != 0) {
    return ConfiguredSize(L"NameCardHeight", kDefaultHeight);
  }
  return ConfiguredSize(L"namecard_height",
                        ConfiguredSize(L"NameCardHeight_trader", kDefaultTraderHeight));
}

RECT PlaceNameCard(POINT wanted, int width, int height, const RECT& workArea) {
  const int left = FitWithin(wanted.x, width, workArea.Width());
  const int top = FitWithin(wanted.y, height, workArea.Height());
  return {left, top, left + width, top + height};
}

HRESULT ShowNameCard(const CString& uid, POINT position, bool active, bool fromWhatsNew,
                     bool fromOperatorIcon) {
  return CatchResult([&] {
    if (CreateUidInfo(uid).GetSiteId().EqualsNoCase(kAnonymousSite)) return E_FAIL;
    PostBusMessageEx(GetMessageBus(), L"im.biz.cm.getportrait", uid);

    if (position.x == 0 && position.y == 0) position = GetCursorPos();
    return OpenContactDetailWnd({
        .uid = uid,
        .key = kNameCardKey,
        .title = GetResourceString(L"contactlist.namecardtile"),
        .rect = PlaceNameCard(position, GetNameCardWidth(), GetNameCardHeight(uid), GetWorkArea()),
        .siteRelated = 2,
        .needSign = -1,
        .pageGroupId = -1,
        .toolWindow = true,
        .active = active,
        .fromWhatsNew = fromWhatsNew,
        .fromOperatorIcon = fromOperatorIcon,
        .urlParam = L"&cache=" + IMCU_GetConfig(L"namecard_cache"),
    });
  });
}

HRESULT HideNameCard() { return HideContactDetailWnd(kNameCardKey); }

bool GetNameCardRect(RECT& rect) { return GetContactDetailWndRect(kNameCardKey, rect); }
