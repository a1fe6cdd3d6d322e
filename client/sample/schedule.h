// When the sample's conversations take place.
#pragma once

#include "client/sample/cast.h"

namespace client::sample {

/// One sitting: the first `length` lines of a script.
struct Talk {
  std::int64_t start = 0;
  CString uid;
  const Script* script = nullptr;
  std::size_t length = 0;
  /// In a tribe, the members who play the two parts of a pattern; else empty.
  CString partnerPart;
  CString userPart;
};

/// Talks of exactly `messageCount` lines in all, oldest first. As far as the count allows they are
/// those that happened `once`, then one for every partner, then more for the talkative.
std::vector<Talk> PlanTalks(const std::vector<Script>& once, const std::vector<Script>& patterns,
                            const std::vector<Partner>& cast, std::size_t messageCount, Dice& dice);

}  // namespace client::sample
