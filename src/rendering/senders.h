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
  /// `mergeSpan` and `resultList` are those of `PageOptions`. `lastChatType` is the page builder's
  /// chat type of the message appended last, which outlives the page.
  BlockTracker(int mergeSpan, bool resultList, std::int32_t& lastChatType)
      : mergeSpan_(mergeSpan), resultList_(resultList), lastChatType_(lastChatType) {}

  /// A block ends when the name in the header changes to another that is not blank, and when the
  /// span has passed since the block's first message. A message also gets a header of its own when
  /// its kind of chat differs from the one before (junk aside), in a tribe that has a name, and for
  /// system messages. Among the hits of a search, a hit of another conversation begins a block.
  bool StartsBlock(const MsgListRecord& record) {
    const bool byName = StartsBlockByName(record);
    return StartsBlockByKind(record) || byName;
  }
  /// The two halves of `StartsBlock`: the name and the span, which every message of the page
  /// counts for; and the kind of chat, which a message that the filter leaves out does not.
  bool StartsBlockByName(const MsgListRecord& record);
  bool StartsBlockByKind(const MsgListRecord& record);
  /// What an entry that is not a message, such as a separator, leaves behind.
  void NoteChatType(std::int32_t chatType) { lastChatType_ = chatType; }

 private:
  int mergeSpan_;
  bool resultList_;
  std::int32_t& lastChatType_;
  CString lastName_;
  std::optional<CString> lastConversation_;
  std::int64_t blockStart_ = 0;
};
