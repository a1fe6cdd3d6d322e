/*
 * Builds the page entry of a file transfer from the parameter text stored in its record.
 * `MakeTransferEntry` has `ReadTransfer` load that text into a `FileTransferRecord`, then formats
 * the values for display. Text that cannot be loaded or read throws, so no half-filled entry comes
 * back. The helpers keep no state between calls.
 */
#include "foundation/param_tree.h"
#include "foundation/services.h"
#include "foundation/strings.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "rendering/entries.h"

namespace {

struct FileTransferRecord {
  static constexpr std::int32_t kSentByUser = 0;
  static constexpr std::int32_t kOfflineFile = 1;

  CString fullPath;
  CString contactId;
  std::int32_t direction = kSentByUser;
  std::int64_t size = 0;
  std::int64_t begin = 0;
  std::int64_t end = 0;
  std::int32_t offline = 0;
  std::int32_t folder = 0;
  std::int32_t totalSuccess = 0;
  std::int32_t successCount = 0;
  std::int32_t failureCount = 0;

  // The one place that ties stored names to members; `ReadRecordParam` is given the record to
  // fill. A changed name would no longer match the records already stored.
  static void Fields(auto& self, auto&& field) {
    field(L"file_full_path_", self.fullPath);
    field(L"contact_id_", self.contactId);
    field(L"transmission_direction_", self.direction);
    field(L"file_size_", self.size);
    field(L"transmission_begin_", self.begin);
    field(L"transmission_end_", self.end);
    field(L"offline_file_", self.offline);
    field(L"is_folder_", self.folder);
    field(L"is_total_success_", self.totalSuccess);
    field(L"success_counts_", self.successCount);
    field(L"failed_counts_", self.failureCount);
  }
};

FileTransferRecord ReadTransfer(const CString& text) {
  const CComPtr<IXParam> param = NewCoreParam();
  ThrowIfFailed(param->LoadText(text));
  FileTransferRecord transfer;
  ThrowIfFailed(ReadRecordParam(param.get(), transfer));
  return transfer;
}

CString FolderOf(const CString& path) {
  CString folder = DirectoryOf(path);
  // Drops the last character, but keeps a directory of one character, which would otherwise become
  // empty.
  if (folder.size() > 1) folder.pop_back();
  return folder;
}

// A transfer that never ended has no end, and counts as having taken no time.
CString Duration(const FileTransferRecord& transfer) {
  // Subtracts as unsigned, which gives the right distance even where a signed difference would
  // overflow.
  const std::uint64_t seconds =
      transfer.end > transfer.begin ? static_cast<std::uint64_t>(transfer.end) - transfer.begin : 0;
  const CString format = GetResourceString(L"history_filerecord_timetemplate");
  // 3725 seconds fill the template with 1, 2 and 5. An empty template gives an empty duration.
  return format.empty() ? format
                        : Format(format, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

CString FolderState(const FileTransferRecord& transfer, bool sent) {
  if (transfer.totalSuccess) {
    return GetResourceString(sent ? L"MsgHistoryEx.FolderTransfer.SendSuccess"
                                  : L"MsgHistoryEx.FolderTransfer.ReceiveSuccess");
  }
  const CString format = GetResourceString(sent ? L"MsgHistoryEx.FolderTransfer.SendStateFmt"
                                                : L"MsgHistoryEx.FolderTransfer.ReceiveStateFmt");
  // The template receives the successes first, then the failures.
  return format.empty() ? format : Format(format, transfer.successCount, transfer.failureCount);
}

}  // namespace

CString FormatByteSize(std::uint64_t size) {
  constexpr std::uint64_t kKilo = 1024;
  constexpr std::uint64_t kMega = kKilo * kKilo;
  // Whole division first brings the size to the unit below, and this last step keeps the fraction:
  // 1572864 bytes are 1536 KB and show as "1.50MB". What the whole division drops is less than a
  // 1024th of the unit shown.
  const auto inNextUnit = [](std::uint64_t whole) { return static_cast<double>(whole) / kKilo; };
  if (size < kKilo) return Format(L"%uB", size);
  if (size < kMega) return Format(L"%.2fKB", inNextUnit(size));
  if (size < kMega * kKilo) return Format(L"%.2fMB", inNextUnit(size / kKilo));
  return Format(L"%.2fGB", inNextUnit(size / kMega));
}

TransferEntry MakeTransferEntry(const MsgListRecord& record, bool byDate, const CString& title) {
  const FileTransferRecord transfer = ReadTransfer(record.contentex);
  // Binds to one of two strings without a copy; both live until the entry is built. The record's
  // own id stands in when the transfer names no contact.
  const CString& contact = transfer.contactId.empty() ? record.uid : transfer.contactId;
  const bool sent = transfer.direction == FileTransferRecord::kSentByUser;
  // Designated initializers must keep the order in which `TransferEntry` declares its members.
  // `folderState` has a value just for folders, so an empty text there still differs from a single
  // file.
  return {
      .uuid = record.uuid,
      .contactId = contact,
      .contactName = IsolatedForPage(DisplayNameOrUid(contact)),
      .time = FormatEntryTime(transfer.begin, byDate),
      .sent = sent,
      .folderPath = ToDisplayPath(FolderOf(transfer.fullPath)),
      .fullPath = ToDisplayPath(transfer.fullPath),
      .size = FormatByteSize(transfer.size),
      .duration = Duration(transfer),
      .title = title,
      .offline = transfer.offline == FileTransferRecord::kOfflineFile,
      .folderState = transfer.folder ? std::optional(FolderState(transfer, sent)) : std::nullopt};
}
