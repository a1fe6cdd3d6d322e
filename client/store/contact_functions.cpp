// The client's functions for contacts, groups, tribes and multi-chats.
#include "client/api/ui_framework.h"
#include "client/store/services.h"
#include "client/store/sites.h"
#include "platform/files.h"

namespace client {
namespace {

constexpr wchar_t kDefaultPortrait[] = L"logo\\tess_logo.png";
constexpr wchar_t kDefaultTribePortrait[] = L"contactlist\\deftribeportrait.png";

// Holds its own copy of the entry, so it goes on answering with the values it was made from,
// whatever the profile stores later. `ContactGroup` works the same way.
class Contact : public ComObject<IContact> {
 public:
  explicit Contact(ContactEntry entry) : entry_(std::move(entry)) {}

  HRESULT get_ShortUid(CString& uid) override { return Give(ShortUidOf(entry_.uid), uid); }
  HRESULT get_DispName(CString& name) override { return Give(entry_.name, name); }
  HRESULT get_Nick(CString& nick) override { return Give(entry_.nick, nick); }
  HRESULT get_Signature(CString& signature) override { return Give(entry_.signature, signature); }

 private:
  ContactEntry entry_;
};

class ContactGroup : public ComObject<IContactGroup> {
 public:
  explicit ContactGroup(GroupEntry entry) : entry_(std::move(entry)) {}

  HRESULT get_Name(CString& name) override { return Give(entry_.name, name); }
  HRESULT get_Order(int& order) override { return Give(entry_.order, order); }

 private:
  GroupEntry entry_;
};

// What cannot be read counts as unknown: these functions have no other way to say so.
template <class Entry, class Key>
std::optional<Entry> LookUp(std::optional<Entry> (Profile::*find)(Key),
                            std::type_identity_t<Key> key) {
  // `Key` is deduced from `find` alone, since `type_identity_t` keeps `key` out of the deduction,
  // so an argument need only convert to the parameter's type. The result is declared outside the
  // lambda and stays empty unless the lookup runs to its end.
  std::optional<Entry> entry;
  Answer([&] { entry = (*CurrentProfile().*find)(key); });
  return entry;
}

// Empty also when the file is missing, as it is after a restore without pictures.
CString PortraitOf(const auto& entry) {
  CString path;
  // An unknown entry never gets as far as the profile. When the path cannot be made, `path` is
  // still empty and the file check below is skipped.
  if (entry) Answer([&] { path = PortraitPath(*CurrentProfile(), entry->portrait); });
  return !path.empty() && PathFileExists(path) ? path : CString();
}

// The resource's own file is not checked for, unlike the portrait's.
CString OrResource(const CString& path, const wchar_t* resource) {
  return path.empty() ? MakeAbsoluteResPath(resource) : path;
}

}  // namespace
}  // namespace client

using client::Give;
using client::LookUp;
using client::Profile;

// An unknown uid and one that could not be read both give `E_INVALIDARG`, and `name` is then left
// as the caller passed it. `IMContactManager_GetUser` and `IMContactManager_GetGroup` keep the
// same rule.
HRESULT IMContactManager_GetDispName(const CString& uid, CString& name) {
  const auto contact = LookUp(&Profile::FindContact, uid);
  return contact ? Give(contact->name, name) : E_INVALIDARG;
}

HRESULT IMContactManager_GetUser(const CString& uid, CComPtr<IContact>& user) {
  const auto contact = LookUp(&Profile::FindContact, uid);
  return contact ? Give(MakeCom<client::Contact>(*contact), user) : E_INVALIDARG;
}

HRESULT IMContactManager_GetGroup(std::int64_t groupId, CComPtr<IContactGroup>& group) {
  const auto entry = LookUp(&Profile::FindGroup, groupId);
  return entry ? Give(MakeCom<client::ContactGroup>(*entry), group) : E_INVALIDARG;
}

bool IMContactManager_isInBlack(const CString& uid) {
  const auto contact = LookUp(&Profile::FindContact, uid);
  // A contact has a single group id, so one in this group is in no other. An unknown uid counts as
  // not in it.
  return contact && contact->groupId == kGroupBlack;
}

CString IMCM_GetPortrait(const CString& uid) {
  return client::PortraitOf(LookUp(&Profile::FindContact, uid));
}

// For display: where `IMCM_GetPortrait` gives an empty string, so that a caller can tell that
// there is no picture, this gives the default one.
CString IMCM_GetPortraitEx(const CString& uid) {
  return client::OrResource(IMCM_GetPortrait(uid), client::kDefaultPortrait);
}

// A client that is never on line knows neither who is present nor from which device.
CString IMCM_GetStatusImgByUID(const CString&) { return {}; }
CString IMCM_GetContactSourseImageByUID(const CString&) { return {}; }

// Needs the tribe to be stored and its `member` flag to be set. For a tribe stored without the
// flag this is false, while `IMT_TribeExist` is true.
bool IMT_IsTribeEnable(const CString& tribeId) {
  const auto tribe = LookUp(&Profile::FindTribe, tribeId);
  return tribe && tribe->member;
}

bool IMT_TribeExist(const CString& tribeId) {
  return LookUp(&Profile::FindTribe, tribeId).has_value();
}

CString IMT_GetTribeName(const CString& tribeId) {
  const auto tribe = LookUp(&Profile::FindTribe, tribeId);
  return tribe ? tribe->name : CString();
}

CString IMT_GetPortrait(const CString& tribeId) {
  return client::OrResource(client::PortraitOf(LookUp(&Profile::FindTribe, tribeId)),
                            client::kDefaultTribePortrait);
}

// An unknown chat and one stored without a name both show their id, so the result is empty only
// when `id` is. `IMT_GetTribeName`, by contrast, gives an empty string for an unknown tribe.
CString IMM_GetMultiChatName(const CString& id) {
  const auto chat = LookUp(&Profile::FindMultiChat, id);
  return chat && !chat->name.empty() ? chat->name : id;
}
