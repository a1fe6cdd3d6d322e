/*
 * Works out what an entry shows: its time, its body as HTML and the links of its head line.
 * `MessageBody` chooses the conversion by type and content type, and the order of its tests
 * matters because the first match wins. The `GetHeadOperation` overloads decide on whom the links
 * act and which site is named; the one for messages can answer that there is nothing to show.
 */
#include "foundation/services.h"
#include "foundation/texts.h"
#include "platform/calendar.h"
#include "rendering/entries.h"
#include "rendering/html_text.h"
#include "rendering/links.h"
#include "rendering/rich_text.h"
#include "rendering/senders.h"
#include "rendering/type_codes.h"

namespace {

constexpr std::uint8_t kPlainContent = 0;
constexpr std::uint8_t kRichContent = 1;

CString FormatTime(std::int64_t seconds, const wchar_t* format) {
  CString text;
  // A time that cannot be formatted gives empty text, so the entry is not lost for it.
  CatchResult([&] { text = CTime(seconds).Format(format); });
  return text;
}

// Junk is stored as it arrived: as rich text, or already as HTML.
bool LooksLikeRichText(const CString& body) {
  return body.starts_with(L'\\') && body.Contains(L"\\T") && !body.Contains(L"</font>");
}

void SetSite(HeadOperation& head, const CString& uid) {
  head.siteName = GetSiteNameOfUid(uid);
  head.siteAddress = SiteWebAddress(uid);
}

// The contact on whom the links of a message that somebody else sent act; empty for nobody.
CString OperationUid(const MsgListRecord& record, bool newBlock, bool resultList,
                     bool operationFlag) {
  const CString& type = record.msgtype;
  // Outside search hits, the kinds whose senders the page offers no links for.
  const bool withoutLinks =
      IsOneOf(type.Trimmed(), {kTypeSystem, kTypeSubscription, L"IM", L"OTM", L"ATOM", kTypeMobile,
                               kTypeTribe, kTypeMultiChat, L"BM"});
  // Search hits pass at once; elsewhere it takes a new block or the operation flag, and a type
  // outside the list. An offline message that starts a block passes, an "IM" does not.
  const bool offered = (newBlock || operationFlag || resultList) && (resultList || !withoutLinks);
  if (!offered || (resultList && ContainsOneOf(type, {kTypeSystem, kTypeAddContact})) ||
      (type.Contains(kTypeGarbage) && record.flag == kChatTribe)) {
    return {};
  }
  // For a group message the links must act on its writer, not on the group.
  return IsGroupMessage(record) ? record.fromuid : record.uid;
}

}  // namespace

CString FormatDate(std::int64_t seconds) { return FormatTime(seconds, L"%Y-%m-%d"); }

CString FormatEntryTime(std::int64_t seconds, bool byDate) {
  return FormatTime(seconds, byDate ? L"%H:%M:%S" : L"%Y-%m-%d %H:%M:%S");
}

MessageHtml MessageBody(const MsgListRecord& record) {
  const CString& type = record.msgtype;
  const CString& body = record.contentex;
  const CString idBase = FormatTime(record.dtime, L"%Y-%m-%d-%H-%M-%S");

  if (IsSystemNotice(record)) return {RichTextToHtml(body, kNoLinkPictures)};
  if (IsOneOf(type, {L"IM", L"IBM", kTypeOffline, L"OBM", kTypeMobile}) ||
      (type == kTypeGarbage && LooksLikeRichText(body))) {
    return {RichTextToHtml(body, idBase)};
  }
  if (type == L"ARM") {
    // The mark is added before the conversion, so it is read as rich text too.
    return {RichTextToHtml(GetResourceString(L"auto_reply_ahead_mark2") + body, idBase)};
  }
  if (IsOneOf(type, {kTypeTribe, kTypeMultiChat})) {
    if (record.contenttype == kRichContent) return {RichTextToHtml(body, idBase)};
    if (IsGroupNotice(record)) return {record.content, true};
    return {EscapeTextToHtml(record.content)};
  }
  if (IsSystemMessageType(type) && record.contenttype != kPlainContent) {
    return {LinksToImages(body, idBase)};
  }
  // Reached also by system messages with plain content; the body goes out as stored, with the
  // second value set.
  return {body, true};
}

std::optional<HeadOperation> GetHeadOperation(const MsgListRecord& record, bool newBlock,
                                              bool resultList, bool operationFlag) {
  const CString& type = record.msgtype;
  if (!resultList && !ContainsOneOf(type, {kTypeOffline, kTypeGarbage})) return std::nullopt;

  // `bsend` is true for what the partner sent, as `PageWriter` passes it on as `fromPartner`;
  // false therefore means the user's own message.
  const bool own = !record.bsend || record.uid.Trimmed() == GetCurrentUser().Trimmed();
  const bool fromContact = !own && !ContainsOneOf(type, {kTypeMobile, kTypeTribe});
  // `show` and `uid` exclude each other here: a message from a contact sets `uid` at most, and the
  // others can only set `show`.
  HeadOperation head{.show = newBlock && !fromContact, .resultList = resultList};
  if (fromContact) head.uid = OperationUid(record, newBlock, resultList, operationFlag);

  const bool hasNoSite =
      IsGroupMessage(record) || type.Contains(kTypeMultiChat) ||
      (resultList && ContainsOneOf(type, {kTypeSystem, kTypeAddContact, kTypeMobile, kTypeTribe}));
  if (!hasNoSite) SetSite(head, record.uid);
  return head;
}

HeadOperation GetHeadOperation(const TransferEntry& transfer) {
  // Unlike for messages, a received transfer sets both `uid` and `show`; a sent one sets neither.
  HeadOperation head{.uid = transfer.sent ? CString() : transfer.contactId,
                     .show = !transfer.sent,
                     .resultList = true};
  SetSite(head, transfer.contactId);
  return head;
}
