#include "rendering/senders.h"

#include "browsing/vocabulary.h"
#include "foundation/mobile_number.h"
#include "foundation/services.h"
#include "foundation/texts.h"
#include "rendering/type_codes.h"

namespace {

// In a group the member who wrote, where the sender id is only the group.
CString AuthorOf(const MsgListRecord& record) {
  if (!record.bsend) return GetCurrentUser();
  return IsGroupMessage(record) && !record.fromuid.empty() ? record.fromuid : record.uid;
}

CString HeaderName(const MsgListRecord& record) {
  if (IsSystemNotice(record) || IsGroupNotice(record)) {
    return GetResourceString(L"HistoryMananger.Resource_SysTitle");
  }
  if (record.bsend || !record.nick.empty()) return record.nick;
  const CString user = GetCurrentUser();
  return user.empty() ? user : CreateUidInfo(user).GetShortUid();
}

CString NameFromId(const CString& id) {
  if (id.size() <= kSiteIdLength || CheckSmsMobileNo(id).empty()) return id;
  return id.substr(kSiteIdLength);
}

bool AlwaysHasHeader(const MsgListRecord& record) {
  return IsSystemMessageType(record.msgtype) ||
         (record.flag == kChatTribe && !IMT_GetTribeName(record.uid).empty());
}

}  // namespace

CString GetCurrentUser() {
  CString user;
  return SUCCEEDED(IMCU_GetCurrentUserID(user)) ? user : CString();
}

bool IsSystemNotice(const MsgListRecord& record) {
  return IsOneOf(record.msgtype, {L"OTM", L"ATOM", L"BM"});
}

bool IsGroupNotice(const MsgListRecord& record) {
  return IsOneOf(record.msgtype, {kTypeTribe, kTypeMultiChat}) && IsIMTextSysMessage(record);
}

Sender GetSender(const MsgListRecord& record) {
  Sender sender{record.bsend ? record.uid : GetCurrentUser(), HeaderName(record)};
  if (IsSystemNotice(record) || IsGroupNotice(record)) return sender;
  // To the page an empty name means that the message continues a block.
  if (sender.name.empty()) sender.name = NameFromId(AuthorOf(record));
  // The names are chosen by others, and the page shows each on its own.
  sender.name = IsolatedForPage(sender.name);

  if (record.flag == kChatTribe) {
    sender.name +=
        Format(L" %s-%s(%s)", GetResourceString(L"HistoryMananger.ID_ANNALEX_TRIBE_MENUITEM"),
               IsolatedForPage(IMT_GetTribeName(record.uid)), record.uid);
  } else if (record.flag == kChatMultiChat) {
    const CString chat = IMM_GetMultiChatName(record.uid);
    sender.name +=
        Format(L" %s-%s", GetResourceString(L"HistoryMananger.ID_ANNALEX_MULTICHAT_MENUITEM"),
               IsolatedForPage(chat));
    if (record.bsend) sender.id = chat;
  }
  return sender;
}

bool BlockTracker::StartsBlockByName(const MsgListRecord& record) {
  const CString name = HeaderName(record).Trimmed();
  // Unsigned, so that a time which runs backwards ends the block and a negative span never does.
  const auto age = static_cast<std::uint64_t>(record.dtime) - blockStart_;
  // Hits of two conversations may bear one name, and their header offers the sender's links.
  const bool otherConversation =
      resultList_ && lastConversation_ && *lastConversation_ != record.uid;
  const bool newRun = (!name.empty() && name != lastName_) || otherConversation ||
                      age >= static_cast<std::uint64_t>(static_cast<std::int64_t>(mergeSpan_));
  if (newRun) blockStart_ = record.dtime;
  lastName_ = name;
  lastConversation_ = record.uid;
  return newRun;
}

bool BlockTracker::StartsBlockByKind(const MsgListRecord& record) {
  const bool otherKind = record.msgtype != kTypeGarbage && record.flag != lastChatType_;
  lastChatType_ = record.flag;
  return otherKind || AlwaysHasHeader(record);
}
