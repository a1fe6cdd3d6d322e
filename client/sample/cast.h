// Those with whom the sample's user talks.
#pragma once

#include "client/sample/assets.h"
#include "client/sample/script.h"
#include "client/store/profile.h"

namespace client::sample {

inline constexpr wchar_t kUserName[] = L"Robin";

struct Partner {
  enum class Kind { kPerson, kMobile, kTribe, kMultiChat };

  CString uid;
  CString name;
  /// The heading of the patterns in which this partner talks; empty for one who never chats.
  CString manner;
  Kind kind = Kind::kPerson;
  /// The rich-text codes with which each of the partner's messages begins.
  CString font;
  /// Of a tribe or a multi-chat.
  std::vector<CString> members;
};

/// Writes the groups, contacts, tribes and multi-chats into the profile. The partners with names of
/// their own come first; more are made up until there are `partnerCount`.
std::vector<Partner> CreateCast(Profile& profile, Assets& assets, Vocabulary& vocabulary,
                                std::size_t partnerCount);

}  // namespace client::sample
