/*
 * Turns the history's user list into lookup maps keyed by uid. Contacts are looked up in the
 * client, while other partners are described by the history's own data. The two builders differ in
 * what they do when a contact cannot be found.
 */
#include "window/user_info.h"

#include "foundation/services.h"

namespace {

// A portrait path of nothing but blanks counts as missing.
CString PortraitOr(const CString& portrait, const CString& logoPath) {
  const CString trimmed = portrait.Trimmed();
  return trimmed.empty() ? logoPath : trimmed;
}

HRESULT FetchContactInfo(const CString& logoPath, ContactInfo& info) {
  return CatchResult([&] {
    CComPtr<IContact> contact;
    ThrowIfFailed(FindContact(info.uid, contact));
    ThrowIfFailed(contact->get_ShortUid(info.shortUid));
    // Unlike the short uid, these three are optional: a failure leaves the field as it is and the
    // contact is still accepted.
    contact->get_DispName(info.dispName);
    contact->get_Nick(info.nick);
    contact->get_Signature(info.signature);
    info.portrait = PortraitOr(IMCM_GetPortrait(info.uid), logoPath);
  });
}

HRESULT FetchUserInfo(const HisUserInfo& user, const CString& logoPath, ContactInfo& info) {
  if (user.isContact) return FetchContactInfo(logoPath, info);
  info.shortUid = user.uid;
  info.dispName = user.dispName;
  info.portrait = PortraitOr(user.portrait, logoPath);
  return S_OK;
}

}  // namespace

ContactInfoMap MakeUserInfoMap(const HisUserList& users, const CString& logoPath) {
  ContactInfoMap map;
  for (const HisUserInfo& user : users) {
    ContactInfo info{.uid = user.uid};
    // A failed entry is not stored, so a later one with the same uid can still take its place.
    if (SUCCEEDED(FetchUserInfo(user, logoPath, info))) map.emplace(user.uid, std::move(info));
  }
  return map;
}

ContactInfoMap MakeContactInfoMap(const HisUserList& users, const CString& logoPath) {
  ContactInfoMap map;
  for (const HisUserInfo& user : users) {
    if (!user.isContact) continue;
    ContactInfo info{.uid = user.uid};
    // The result is dropped on purpose, since an unknown contact stays in this map.
    FetchContactInfo(logoPath, info);
    map.emplace(user.uid, std::move(info));
  }
  return map;
}
