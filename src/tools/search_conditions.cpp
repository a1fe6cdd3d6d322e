/*
 * Turns what the user entered for a search into a time range, a list of type codes and a list of
 * partner words. Both lists are strings whose items are separated by blanks, so a blank inside a
 * typed name has to be replaced.
 */
#include "tools/search_conditions.h"

#include <unordered_set>

#include "foundation/services.h"

namespace {

constexpr int kAnyTime = 0;
// For the items that follow.
constexpr int kDaysBack[] = {7, 30, 90, 365};

// No id holds one, and the store does not split at it.
constexpr wchar_t kNoBreakSpace[] = L"\u00A0";

}  // namespace

DateRange TimeRangeOfChoice(int index, std::int64_t now) {
  if (index == kAnyTime) return {};
  if (index < 0 || index > std::ssize(kDaysBack)) return {now, now};
  // Index 2, for example, reads the second entry and reaches 30 days back.
  return {now - kDaysBack[index - 1] * kSecondsPerDay, now};
}

CString SearchTypeCodes(const std::vector<bool>& flags,
                        const std::vector<PluginKind>& pluginKinds) {
  // The order must match that of the flags, which are paired with these entries by position.
  std::vector<CString> kinds = {GetChatMsgTypes().Trimmed(),
                                kTypeFile,
                                kTypeMobile,
                                kTypeTribe,
                                kTypeMultiChat,
                                L"SM ACM SSM",
                                kTypeGarbage};
  for (const PluginKind& kind : pluginKinds) kinds.push_back(kind.msgType);

  CString codes;
  for (std::size_t i = 0; i < std::min(flags.size(), kinds.size()); ++i) {
    if (flags[i]) codes += L' ' + kinds[i];
  }
  return codes;
}

CString ContactCondition(const CString& text, const HisUserList& users,
                         const std::vector<CString>& sites) {
  const CString typed = text.Trimmed();
  if (typed.empty()) return {};

  // As two words, the name "ann lee" would also find whoever has the id "lee".
  CString condition = typed.Replaced(L" ", kNoBreakSpace);
  // Holding the typed text from the start keeps a user with that very short id from being added
  // again.
  std::unordered_set<CString> listed = {condition};
  for (const HisUserInfo& user : users) {
    if (!user.dispName.Contains(typed) && !user.uid.Contains(typed)) continue;
    const CString shortUid = ShortUidAmongSites(user.uid, sites);
    // The full id may have matched only in a part that the short id lacks; such a user is left
    // out.
    if ((user.dispName.Contains(typed) || shortUid.Contains(typed)) &&
        listed.insert(shortUid).second) {
      condition += L' ' + shortUid;
    }
  }
  return condition;
}
