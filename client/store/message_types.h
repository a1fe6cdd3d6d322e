// What the store needs to know of message types.
#pragma once

#include <string_view>

namespace client {

inline bool IsMobileType(std::string_view type) { return type == "MM"; }

/// Messages of a tribe or a multi-chat.
inline bool IsGroupChatType(std::string_view type) { return type == "TM" || type == "TTM"; }

/// Notices, subscriptions, garbage and reports, which are kept in folders.
inline bool IsFolderType(std::string_view type) {
  return type == "SM" || type == "ACM" || type == "SSM" || type == "GM" || type == "RM";
}

/// Talk and files between the user and one person, which includes the types of plug-ins.
inline bool IsPersonalType(std::string_view type) {
  return !IsMobileType(type) && !IsGroupChatType(type) && !IsFolderType(type);
}

}  // namespace client
