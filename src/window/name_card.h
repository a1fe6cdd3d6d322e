// The client's detail windows, and the name card among them. Nothing here throws or logs. UI
// thread.
#pragma once

#include "platform/result.h"
#include "platform/windows.h"

/// Whether `uid` belongs to the trade site.
bool IsVelmarSiteUid(const CString& uid);

/// What a detail window is to show, and how.
struct DetailWndRequest {
  CString uid;
  /// Names the page; several keys share one window.
  CString key;
  CString title;
  RECT rect;
  int siteRelated = 0;
  int needSign = 0;
  std::int64_t pageGroupId = 0;
  bool toolWindow = false;
  /// Takes the focus; otherwise the window is only raised.
  bool active = false;
  bool fromWhatsNew = false;
  bool shortUid = false;
  bool editorMenu = false;
  bool fromOperatorIcon = false;
  CString urlParam;
};

HRESULT OpenContactDetailWnd(const DetailWndRequest& request);
/// S_FALSE, and no window is made, when that one was never opened.
HRESULT HideContactDetailWnd(const CString& key);
/// False, and `rect` unchanged, when there is no such window.
bool GetContactDetailWndRect(const CString& key, RECT& rect);

int GetNameCardWidth();
int GetNameCardHeight(const CString& uid);

/// A card of that size at `wanted`, moved as little as keeps it within the size of `workArea`.
RECT PlaceNameCard(POINT wanted, int width, int height, const RECT& workArea);

/// Opens the card at `position`, or at the pointer when that is (0, 0). E_FAIL for an anonymous
/// user.
HRESULT ShowNameCard(const CString& uid, POINT position, bool active, bool fromWhatsNew,
                     bool fromOperatorIcon);
HRESULT HideNameCard();
bool GetNameCardRect(RECT& rect);
