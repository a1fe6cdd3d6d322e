#include "browsing/node_builders.h"

#include "client/api/ui_framework.h"
#include "foundation/param_tree.h"
#include "foundation/services.h"

namespace {

constexpr wchar_t kFolderIcon[] = L"common\\folder.png";

/// What a node shows beside, or in place of, its name. Empty fields are not set.
struct Display {
  CString icon;
  CString text;
  CString statusImage;
  CString sourceImage;
};

template <class Record>
ListItemPtr CreateNode(ListItemFactory factory, HisNodeType kind, const CString& name,
                       const Record& record, const Display& display) {
  const ListItemPtr item = ListItemPtr::Adopt(factory ? factory() : nullptr);
  if (!item) return nullptr;
  // The client's items are given their values in this order: a partner's record first, a folder's
  // name before its kind, a group's id before its name.
  const auto setRecord = [&] { CheckResult(item->SetItemData(MakeRecordParam(record).get())); };
  if (IsPartnerKind(kind)) setRecord();
  if (kind == HisNodeType::kSpecial) CheckResult(item->SetName(name));
  CheckResult(item->SetType(int(kind)));
  if constexpr (std::is_same_v<Record, GroupNodeArgs>) CheckResult(item->SetGroupId(record.id));
  if (kind != HisNodeType::kSpecial) CheckResult(item->SetName(name));
  if (!IsPartnerKind(kind)) setRecord();

  if (const auto extension = item.As<ISuperListItemDataExt>()) {
    const bool textFirst = kind == HisNodeType::kContact;
    if (textFirst && !display.text.empty()) extension->SetText(display.text);
    if (!display.icon.empty()) extension->SetIcon(display.icon);
    if (!textFirst && !display.text.empty()) extension->SetText(display.text);
    if (!display.statusImage.empty()) extension->SetStatusImage(display.statusImage);
    if (!display.sourceImage.empty()) extension->SetSourceImage(display.sourceImage);
  }
  return item;
}

/// Empty, for no icon, for a kind that has none.
const wchar_t* IconOf(GroupIconKind kind) {
  switch (kind) {
    case GroupIconKind::kAll:
      return L"Annalex\\folder_all.png";
    case GroupIconKind::kBlack:
      return L"Annalex\\folder_black.png";
    case GroupIconKind::kMobile:
      return L"Annalex\\folder_mobile.png.png";
    case GroupIconKind::kAllByDate:
      return L"Annalex\\foler_bydate.png";
    case GroupIconKind::kStranger:
    case GroupIconKind::kContactGroup:
    case GroupIconKind::kTribe:
    case GroupIconKind::kMultiChat:
      return kFolderIcon;
  }
  return L"";
}

const wchar_t* IconOf(SpecialIconKind kind) {
  switch (kind) {
    case SpecialIconKind::kMessage:
      return L"Annalex\\folder_message.png";
    case SpecialIconKind::kSystem:
      return L"Annalex\\folder_system.png";
    case SpecialIconKind::kSearch:
      return L"Annalex\\folder_search.png";
  }
  return L"";
}

UserNodeArgs RecordOf(const wchar_t* tag, const Partner& partner, const CString& knownName) {
  return {tag, partner.uid, partner.dispName.empty() ? knownName : partner.dispName,
          partner.portrait};
}

}  // namespace

ListItemPtr CreateGroupNode(ListItemFactory factory, const CString& caption, std::int64_t id,
                            GroupIconKind icon) {
  return CreateNode(factory, HisNodeType::kGroup, caption,
                    GroupNodeArgs{L"im.ui.annalex.groupnode.", id}, {IconOf(icon)});
}

ListItemPtr CreateDateGroupNode(ListItemFactory factory, const CString& caption, int dateKind,
                                TimeRange range) {
  const DateNodeArgs record{L"im.ui.annalex.dategroupnode.", dateKind, range.startTime,
                            range.stopTime};
  return CreateNode(factory, HisNodeType::kDateGroup, caption, record, {kFolderIcon});
}

ListItemPtr CreateSpecialNode(ListItemFactory factory, const CString& identifier,
                              const CString& name, const CString& msgType, SpecialIconKind icon) {
  const SpecialNodeArgs record{L"im.ui.annalex.specialnode.", identifier, name, msgType};
  return CreateNode(factory, HisNodeType::kSpecial, name, record, {IconOf(icon)});
}

ListItemPtr CreateContactNode(ListItemFactory factory, const Partner& contact) {
  const CString& uid = contact.uid;
  CString shortUid = uid;
  CatchResult([&] { shortUid = CreateUidInfo(uid).GetShortUid(); });
  CString name = contact.dispName.empty() ? shortUid : contact.dispName;
  IMContactManager_GetDispName(uid, name);

  UserNodeArgs record = RecordOf(L"im.ui.annalex.contactnode.", contact, name);
  if (record.portrait.empty()) record.portrait = L"\\logo\\tess_logo.png";
  return CreateNode(factory, HisNodeType::kContact, uid, record,
                    {IMCM_GetPortraitEx(uid), Format(L"%s(%s)", name, shortUid),
                     IMCM_GetStatusImgByUID(uid), IMCM_GetContactSourseImageByUID(uid)});
}

ListItemPtr CreateMobileNode(ListItemFactory factory, const Partner& mobile) {
  return CreateNode(factory, HisNodeType::kMobile, mobile.uid,
                    RecordOf(L"im.ui.annalex.mobilenode", mobile, mobile.uid),
                    {IMCM_GetPortraitEx(mobile.uid)});
}

ListItemPtr CreateTribeNode(ListItemFactory factory, const Partner& tribe) {
  const CString name = IsTribeActive(tribe.uid) ? IMT_GetTribeName(tribe.uid) : tribe.uid;
  return CreateNode(factory, HisNodeType::kTribe, tribe.uid,
                    RecordOf(L"im.ui.annalex.tribenode", tribe, name),
                    {IMT_GetPortrait(tribe.uid), Format(L"%s(%s)", name, tribe.uid)});
}

ListItemPtr CreateMultiChatNode(ListItemFactory factory, const Partner& chat) {
  const CString name = IMM_GetMultiChatName(chat.uid);
  return CreateNode(factory, HisNodeType::kMultiChat, chat.uid,
                    UserNodeArgs{L"im.ui.annalex.multichatnode", chat.uid, name, chat.portrait},
                    {MultiChatPortrait(), name});
}

ListItemPtr CreatePartnerNode(const TreeItemFactories& factories, const Partner& partner) {
  switch (partner.kind) {
    case HisNodeType::kMobile:
      return CreateMobileNode(factories.mobile, partner);
    case HisNodeType::kTribe:
      return CreateTribeNode(factories.tribe, partner);
    case HisNodeType::kMultiChat:
      return CreateMultiChatNode(factories.multiChat, partner);
    default:
      return CreateContactNode(factories.contact, partner);
  }
}

CString MultiChatPortrait() { return MakeAbsoluteResPath(L"contactlist\\deftribeportrait_small"); }
