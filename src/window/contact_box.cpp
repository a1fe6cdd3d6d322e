// The partners' names in the search box, and their cards.
#include "foundation/services.h"
#include "foundation/ui_helpers.h"
#include "window/annalex_wnd.h"
#include "window/user_info.h"

namespace {

constexpr std::size_t kLongestNumber = 40;

/// What the search box shows for a suggestion; nothing, and a log record, for an unknown contact.
std::optional<CString> NameOf(const ContactSuggestion& item, const HisUserList& users) {
  // A tribe or a multi-chat goes by the name that a selection in the tree would put there.
  const auto user = std::ranges::find(users, item.uid, &HisUserInfo::uid);
  if (user != users.end() && !user->isContact && !user->dispName.empty()) return user->dispName;

  if (item.uid == item.text) {
    return item.uid.size() <= kLongestNumber ? item.uid : IMM_GetMultiChatName(item.uid);
  }

  CComPtr<IContact> contact;
  CString name;
  if (FAILED(FindContact(item.uid, contact))) {
    LogPrintf(windowLog, LogLevel::kError, L"CAnnalexWnd::OnSelectItemLocateUser uid:%s时失败!",
              item.uid);
  } else if (FAILED(contact->get_DispName(name))) {
    LogPrintf(windowLog, LogLevel::kError, L"CAnnalexWnd::OnSelectItemget_DispName uid:%s时失败!",
              item.uid);
  } else {
    return name;
  }
  return std::nullopt;
}

}  // namespace

void CAnnalexWnd::BuildUserInfoMaps() { userInfo_ = MakeUserInfoMap(HistoryUsers(), logoPath_); }

const ContactInfoMap* CAnnalexWnd::GetContactMap() {
  if (!userInfo_) BuildUserInfoMaps();
  return &*userInfo_;
}

ContactInfoMap CAnnalexWnd::BuildContactInfoMap() const {
  return MakeContactInfoMap(HistoryUsers(), logoPath_);
}

RECT CAnnalexWnd::GetContactPopupRect() {
  const CUICallHelper labelBox(OptionalChild(controls_.topBar, L"ID_ANNALEX_CONTACT_LABEL_BOX"));
  RECT box;
  if (FAILED(labelBox.GetScreenRect(box))) {
    return {kPopupSideUnset, kPopupSideUnset, kPopupSideUnset, kPopupSideUnset};
  }
  return {box.left - 1, box.bottom + 1, box.right + 1, kPopupSideUnset};
}

void CAnnalexWnd::OnSelectItem(const ContactSuggestion& item) {
  CatchResult(
      [&] {
        // The suggestions close with the focus that leaves the edit.
        if (GetUIComponent() && IsWindow(ownerHwnd_)) SetFocus(ownerHwnd_);
        // Straight into the edit, whose change then updates the search button as typing would.
        if (const auto name = NameOf(item, HistoryUsers())) {
          ThrowIfFailed(CUICallHelper(controls_.contactEdit).put_Caption(*name));
        }
      },
      [](HRESULT) {
        LogPrintf(windowLog, LogLevel::kError,
                  L"CAnnalexWnd::OnSelectItem消息管理器搜索联系人失败!");
      });
}

void CAnnalexWnd::PutIntoContactBox(const CString& name) {
  contactBox_.SetCaption(name);
  UpdateSearchButton();
}

int CAnnalexWnd::OnPortraitHover(const ListViewNotice& notice) {
  constexpr int kNoCard = -1;
  if (ReadItemKind(notice.item) != HisNodeType::kContact) return kNoCard;
  const CString uid = ReadItemName(notice.item);
  if (uid.empty()) return kNoCard;
  hoverCard_.Show(uid, notice.rect);
  return 0;
}
