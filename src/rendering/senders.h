// Who sent a message, and which messages stand under one header.
#pragma once

#include <optional>

#include "foundation/records.h"

/// The values of `CIMTextMessage::flag` that mark a group message.
inline constexpr std::int32_t kChatTribe = 4;
inline constexpr std::int32_t kChatMultiChat = 5;

inline bool IsGroupMessage(const MsgListRecord& record) {
  return record.flag == kChatTribe || record.flag == kChatMultiChat;
}

/// Empty when there is no user.
CString GetCurrentUser();

/// Whether the record is shown as a notice rather than as a message.
bool IsSystemNotice(const MsgListRecord& record);
/// Whether it is a notice of a tribe or a multi-chat, which no member wrote.
bool IsGroupNotice(const MsgListRecord& record);

struct Sender {
  /// The user, or the conversation; a multi-chat goes by its name.
  CString id;
  /// For a group message, followed by the tribe or the multi-chat.
  CString name;
};

/// A text that is missing throws.
Sender GetSender(const MsgListRecord& record);

/// Follows the messages of one page, and tells which of them get a header.
class BlockTracker {
 public:
  /// `mergeSpan` is that of `PageOptions`.
  explicit BlockTracker(int mergeSpan) : mergeSpan_(mergeSpan) {}

  /// A block ends when the sender, the name, the kind of chat or the title changes, and when the
  /// span has passed. Tribe and system messages never share one.
  bool StartsBlock(const MsgListRecord& record, const CString& title);
  /// Makes the next message start a block.
  void EndBlock() { last_.reset(); }

 private:
  struct Message {
    CString sender;
    CString name;
    CString title;
    std::int32_t chatType = 0;
  };

  int mergeSpan_;
  std::optional<Message> last_;
  std::int64_t blockStart_ = 0;
};
