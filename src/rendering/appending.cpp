// The part of `HisBrowserHelper` that turns one record into one entry.

#include "foundation/errors.h"
#include "foundation/texts.h"
#include "rendering/entries.h"
#include "rendering/entry_checks.h"
#include "rendering/html_text.h"
#include "rendering/page_state.h"
#include "rendering/type_codes.h"

namespace {

constexpr wchar_t kAppendMsg[] = L"HisBrowserHelper::AppendMsg";
constexpr wchar_t kAppendFileRecord[] = L"HisBrowserHelper::AppendFileRecord";
constexpr std::uint32_t kThumbnailWidth = 550;
constexpr std::size_t kSeparatorRuleLength = 30;

}  // namespace

HRESULT HisBrowserHelper::AppendRecord(PageState& page, const MsgListRecord& record,
                                       const CString& title) {
  return IsTransferType(record.msgtype) ? AppendFileRecord(page, record, title)
                                        : AppendMsg(page, record, title);
}

HRESULT HisBrowserHelper::AppendMsg(PageState& page, const MsgListRecord& record,
                                    const CString& title) {
  return Guarded(fileTabLog, kAppendMsg, [&] {
    // Who sent a message counts for the headers of those that follow, even when it is not shown.
    const bool byName = page.blocks.StartsBlockByName(record);
    const CString& filter = page.options.uidFilter;
    if (!filter.empty() && filter != record.uid) return S_FALSE;
    const bool newBlock = page.blocks.StartsBlockByKind(record) || byName;

    MessageHtml body;
    if (FAILED(Guarded(fileTabLog, kAppendMsg, [&] { body = MessageBody(record); }))) {
      body = {EscapeTextToHtml(record.content)};
    }
    // A message keeps its text twice. When the rich form gives nothing, the plain one still shows
    // what was said, rather than an empty entry or, for a group, none.
    if (body.html.empty()) body = {EscapeTextToHtml(record.content)};
    // A group's message without a body is left out.
    if (body.html.empty() && IsOneOf(record.msgtype, {kTypeTribe, kTypeMultiChat})) return S_OK;
    WriteMessage(page, record, newBlock, body, title);
    return S_OK;
  });
}

void HisBrowserHelper::WriteMessage(PageState& page, const MsgListRecord& record, bool newBlock,
                                    const MessageHtml& body, const CString& title) {
  const PageOptions& options = page.options;
  const bool notice = IsSystemNotice(record);
  const Sender sender = GetSender(record);
  const MessageEntry entry{.uuid = record.uuid,
                           .senderId = sender.id,
                           .senderName = newBlock || notice ? sender.name : CString(),
                           .time = FormatEntryTime(record.dtime, options.byDate),
                           .fromPartner = record.bsend,
                           .html = body.html,
                           .title = title};
  if (notice) {
    driver_->AppendHisSysNotify(entry);
    return;
  }

  const auto element = driver_->AppendMsg(entry);
  if (!element) return;
  // Asking for the pictures waits for the page. In HTML written here only these can be missing,
  // and it may show them by their addresses; a sender's own HTML may write an address otherwise.
  const CString lowered = body.html.Lowered();
  if (body.asSent || lowered.Contains(L"pic:picture|") || lowered.Contains(L"pic:custom|")) {
    FixUnresolvedImages(driver_->GetImages(element));
  }
  driver_->Tell(L"DisplayThumbnailImage", {element, kThumbnailWidth});
  if (page.forExport) return;
  Guarded(fileTabLog, kAppendMsg, [&] {
    const auto head = GetHeadOperation(record, newBlock, options.resultList, options.operationFlag);
    if (head) driver_->ShowMsgHeadOperation(element, record.uuid, *head);
  });
}

HRESULT HisBrowserHelper::AppendFileRecord(PageState& page, const MsgListRecord& record,
                                           const CString& title) {
  TransferEntry transfer;
  const HRESULT read = Guarded(fileTabLog, kAppendFileRecord, [&] {
    transfer = MakeTransferEntry(record, page.options.byDate, title);
  });
  return Guarded(fileTabLog, kAppendFileRecord, [&] {
    // It is still shown, so that it can be seen and deleted.
    if (FAILED(read)) {
      return WriteMessage(page, record, page.blocks.StartsBlock(record),
                          {EscapeTextToHtml(record.content)}, title);
    }

    const auto element = driver_->AppendTransfer(transfer);
    if (!element || !page.options.resultList) return;
    Guarded(fileTabLog, kAppendFileRecord, [&] {
      driver_->ShowMsgHeadOperation(element, record.uuid, GetHeadOperation(transfer));
    });
  });
}

HRESULT HisBrowserHelper::AppendSeparator(PageState& page, const MsgListRecord& first,
                                          const CString& captionKey) {
  page.blocks.NoteChatType(0);
  return Guarded(fileTabLog, kAppendMsg, [&] {
    const CString rule(kSeparatorRuleLength, L'=');
    driver_->AppendMsg(
        {.senderId = GetCurrentUser(),
         .senderName = GetResourceString(L"SystemMessage"),
         .time = FormatEntryTime(first.dtime, false),
         .html = EscapeTextToHtml(L"\r\n" + rule + GetResourceString(captionKey) + rule),
         .appendFlag = false});
  });
}
