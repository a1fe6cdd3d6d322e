// Keeping the window's search inputs usable, and the other ways into a search.
#include "foundation/redraw_lock.h"
#include "foundation/services.h"
#include "window/annalex_wnd.h"

void CAnnalexWnd::UpdateSearchButton() {
  CUICallHelper(controls_.searchButton)
      .put_Enable(!contactBox_.GetCaption().empty() || !keywordHint_.GetText().empty());
}

CString CAnnalexWnd::GetUserDispName(const CString& uid) const {
  const HisUserList& users = HistoryUsers();
  const auto user = std::ranges::find(users, uid, &HisUserInfo::uid);
  return user == users.end() ? CString() : user->dispName;
}

void CAnnalexWnd::OnContactSearch(IXParam* param) {
  Guarded(windowLog, L"CAnnalexWnd::OnContactSearch", [&] {
    JsSearchArgs args;
    ThrowIfFailed(ReadJsSearchArgs(param, args));
    CComPtr<IContact> contact;
    ThrowIfFailed(FindContact(args.uid, contact));
    CString name;
    ThrowIfFailed(contact->get_DispName(name));
    PutIntoContactBox(name);
  });
}

bool CAnnalexWnd::PreTranslateMessage(const MSG& message) {
  if (message.message != InputMessage::kKeyDown || message.key != VirtualKey::kReturn) return false;
  const auto isFor = [&](const UIComponentPtr& control) {
    return control && control->GetHwnd() == message.hwnd;
  };

  Guarded(windowLog, L"CAnnalexWnd::PreTranslateMessage", [&] {
    if (isFor(controls_.paging.currentPageEdit)) {
      const CString number = CUICallHelper(controls_.paging.currentPageEdit).get_Caption();
      const CRedrawLock lock(redrawHwnd_);
      if (const ContentPagePtr page = CurrentPage()) page->OnJumpToPage(_wtoi(number.c_str()));
    } else if (isFor(controls_.contactEdit) || isFor(controls_.keywordEdit) ||
               isFor(controls_.timeRangeBox)) {
      if (CUICallHelper(controls_.searchButton).get_Enable()) OnSearch();
    }
  });
  return false;
}
