/*
 * Puts records on the page one at a time through the script driver. `Append` separates file
 * transfers from messages, gets the body as HTML and hands over to `AppendMsg`, which adds the
 * entry first and then works on its images and head line. `blocks_` carries over from record to
 * record, so records must come in the order in which the page shows them.
 */
#include "rendering/page_writer.h"

#include "foundation/errors.h"
#include "foundation/texts.h"
#include "rendering/entries.h"
#include "rendering/entry_checks.h"
#include "rendering/html_text.h"
#include "rendering/type_codes.h"

namespace {

constexpr std::uint32_t kThumbnailWidth = 550;
constexpr std::size_t kSeparatorRuleLength = 30;

}  // namespace

PageWriter::Element PageWriter::Append(const MsgListRecord& record, const CString& title) {
  // `Contains` accepts a longer code that includes the file type, and the second test accepts
  // another case. Both leave before the `uidFilter` test.
  if (record.msgtype.Contains(kTypeFile) || record.msgtype.EqualsNoCase(kTypeFile)) {
    return AppendFileRecord(record, title);
  }
  if (!options_.uidFilter.empty() && options_.uidFilter != record.uid) return nullptr;

  const CString html = MessageBody(record);
  // Returns before the block tracker is asked, so a skipped record does not disturb the blocks.
  // Null tells the caller that no entry was added.
  if (html.empty() && IsOneOf(record.msgtype, {kTypeTribe, kTypeMultiChat})) return nullptr;
  return AppendMsg(record, html, title);
}

PageWriter::Element PageWriter::AppendMsg(const MsgListRecord& record, const CString& html,
                                          const CString& title) {
  const bool newBlock = blocks_.StartsBlock(record, title);
  const bool notice = IsSystemNotice(record);
  const Sender sender = GetSender(record);
  const MessageEntry entry{.uuid = record.uuid,
                           .senderId = sender.id,
                           .senderName = newBlock || notice ? sender.name : CString(),
                           .time = FormatEntryTime(record.dtime, options_.byDate),
                           .fromPartner = record.bsend,
                           .html = html,
                           .title = title};
  if (notice) return driver_.AppendHisSysNotify(entry);

  const Element element = driver_.AppendMsg(entry);
  if (!element) return nullptr;
  // The images can be reached only once the entry is on the page.
  FixUnresolvedImages(driver_.GetImages(element));
  driver_.Tell(L"DisplayThumbnailImage", {element, kThumbnailWidth});
  if (forExport_) return element;
  // The site lookup may throw; the entry is already shown, so a failure costs only its links.
  Guarded(fileTabLog, L"HisBrowserHelper::AppendMsg", [&] {
    const auto head =
        GetHeadOperation(record, newBlock, options_.resultList, options_.operationFlag);
    if (head) driver_.ShowMsgHeadOperation(element, record.uuid, *head);
  });
  return element;
}

PageWriter::Element PageWriter::AppendFileRecord(const MsgListRecord& record,
                                                 const CString& title) {
  constexpr wchar_t kOperation[] = L"HisBrowserHelper::AppendFileRecord";
  TransferEntry transfer;
  const HRESULT read = Guarded(fileTabLog, kOperation, [&] {
    transfer = MakeTransferEntry(record, options_.byDate, title);
  });
  // It is still shown, so that it can be seen and deleted.
  if (FAILED(read)) return AppendMsg(record, EscapeTextToHtml(record.content), title);

  const Element element = driver_.AppendTransfer(transfer);
  if (element && options_.resultList) {
    Guarded(fileTabLog, kOperation, [&] {
      driver_.ShowMsgHeadOperation(element, record.uuid, GetHeadOperation(transfer));
    });
  }
  return element;
}

void PageWriter::AppendSeparator(const MsgListRecord& first, const CString& caption) {
  const CString rule(kSeparatorRuleLength, L'=');
  driver_.AppendMsg({.senderId = GetCurrentUser(),
                     .senderName = GetResourceString(L"SystemMessage"),
                     .time = FormatEntryTime(first.dtime, false),
                     .html = EscapeTextToHtml(L"\r\n" + rule + caption + rule),
                     .appendFlag = false});
  // The next record then starts a new block and shows its sender again.
  blocks_.EndBlock();
}
