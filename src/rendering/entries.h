// What the page is told about one record. UI thread.
#pragma once

#include "foundation/records.h"
#include "rendering/history_driver.h"

/// "1023B", "1.50KB", and so on up to gigabytes.
CString FormatByteSize(std::uint64_t size);

/// In local time; empty for a moment that the calendar cannot hold.
CString FormatDate(std::int64_t seconds);
/// The same; without the date when the entry stands under one.
CString FormatEntryTime(std::int64_t seconds, bool byDate);

/// A body as HTML, which the page cleans before it shows it.
struct MessageHtml {
  CString html;
  /// The HTML is the sender's own. Otherwise it was written here, and the address of each of its
  /// pictures is a path, or "pic:" followed by the kind, a bar and the name, in plain characters.
  bool asSent = false;
};

/// Throws when the body cannot be converted.
MessageHtml MessageBody(const MsgListRecord& record);

/// The links in the head line of a message; nothing when it has none. A failure throws.
std::optional<HeadOperation> GetHeadOperation(const MsgListRecord& record, bool newBlock,
                                              bool resultList, bool operationFlag);

/// Reads the transfer that an "FM" record holds; throws when it holds none.
TransferEntry MakeTransferEntry(const MsgListRecord& record, bool byDate, const CString& title);
/// The links in the head line of a transfer that a search found.
HeadOperation GetHeadOperation(const TransferEntry& transfer);

/// The path of the tree node to which a record belongs, such as "All contacts - Work - Ann".
CString NodeTitle(const MsgListRecord& record);
