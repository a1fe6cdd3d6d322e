#pragma once

#include "rendering/browser_helper.h"
#include "rendering/history_driver.h"
#include "rendering/senders.h"

/// Appends the records of one page, in the order in which it is given them. When the page fails to
/// take an entry it throws; what is wrong with a record itself only makes that entry plainer. UI
/// thread.
class PageWriter {
 public:
  using Element = CMsgHistoryDriver::Element;

  /// An export page has no links in its head lines. Both references must outlive this object.
  PageWriter(CMsgHistoryDriver& driver, const PageOptions& options, bool forExport)
      : driver_(driver), options_(options), forExport_(forExport), blocks_(options.mergeSpan) {}

  /// The entry; null for a record that is left out.
  Element Append(const MsgListRecord& record, const CString& title);
  /// A line that introduces the records of the kind of `first`.
  void AppendSeparator(const MsgListRecord& first, const CString& caption);

 private:
  Element AppendMsg(const MsgListRecord& record, const CString& html, const CString& title);
  Element AppendFileRecord(const MsgListRecord& record, const CString& title);

  CMsgHistoryDriver& driver_;
  const PageOptions& options_;
  bool forExport_;
  BlockTracker blocks_;
};
