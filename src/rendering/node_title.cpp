/*
 * Builds the title that tells where a record belongs, as captions and names joined by " - ".
 * `NodeTitle` picks the path by message type, and the helpers find the group, contact or tribe.
 * Captions come from the text table, while names that people chose pass through `Named`.
 */
#include "foundation/services.h"
#include "foundation/texts.h"
#include "rendering/entries.h"
#include "rendering/senders.h"
#include "rendering/type_codes.h"

namespace {

constexpr wchar_t kSeparator[] = L" - ";

CString Caption(const wchar_t* group) {
  return GetResourceString(CString(L"HistoryMananger.GroupName_ShowByGroup_") + group);
}

CString Path(const CString& parent, const CString& child) { return parent + kSeparator + child; }

// A name that others chose, which the page shows on its own.
CString Named(const CString& name) { return IsolatedForPage(name); }

// In `groups` a bar stands between two names, and a backslash protects a bar or a backslash.
CString GroupPath(const CString& groups) {
  // `a\|b|c\d` becomes "a|b - c\d": the first backslash protects the bar, the plain bar ends a
  // name, and the second backslash is kept because it protects nothing. One at the very end is
  // dropped.
  CString path;
  CString name;
  for (std::size_t at = 0; at < groups.size(); ++at) {
    if (groups[at] == L'|') {
      path += Named(name) + kSeparator;
      name.clear();
    } else if (groups[at] != L'\\') {
      name += groups[at];
    } else if (at + 1 < groups.size()) {
      if (groups[at + 1] == L'\\' || groups[at + 1] == L'|') ++at;
      name += groups[at];
    }
  }
  return path + Named(name);
}

CString ContactPath(const MsgListRecord& record) {
  // A contact in no group is filed under the blacklist or the strangers.
  const CString group =
      !record.groups.empty()
          ? GroupPath(record.groups)
          : Caption(IMContactManager_isInBlack(record.uid) ? L"Black" : L"Stranger");
  return Path(group, Named(DisplayNameOrUid(record.uid)));
}

CString TribePath(const CString& tribe) {
  // A tribe that is no longer active is shown by its id under its own caption.
  return IsTribeActive(tribe) ? Named(IMT_GetTribeName(tribe))
                              : Path(Caption(L"Tribe_Quitted"), tribe);
}

// The nick of a message that the user sent is the user's own.
CString PartnerName(const MsgListRecord& record) {
  // `bsend` marks a message from the partner, so only then is `nick` the partner's; otherwise the
  // name is looked up.
  return Named(record.bsend && !record.nick.empty() ? record.nick : DisplayNameOrUid(record.uid));
}

}  // namespace

CString NodeTitle(const MsgListRecord& record) {
  // Compares the whole code without regard to case.
  const auto is = [&](auto... codes) { return (record.msgtype.EqualsNoCase(codes) || ...); };
  if (is(L"IM", L"ARM", kTypeOffline, kTypeFile, L"IBM", L"OBM")) {
    return Path(Caption(L"All"), ContactPath(record));
  }
  if (is(kTypeMobile)) return Path(Caption(L"Stranger"), PartnerName(record));
  if (is(kTypeTribe)) return Path(Caption(L"Tribe"), TribePath(record.uid));
  if (is(kTypeMultiChat)) {
    return Path(Caption(L"MultiChat"), Named(IMM_GetMultiChatName(record.uid)));
  }
  if (is(kTypeSystem)) return Path(Caption(L"System"), Caption(L"System_Normal"));
  if (is(kTypeAddContact)) return Path(Caption(L"System"), Caption(L"System_AddContact"));
  if (is(kTypeSubscription)) return Path(Caption(L"TradeMessage"), record.uid);
  if (is(kTypeGarbage)) {
    // For junk the type does not tell whether `uid` is a tribe or a person; the flag does.
    return Path(Caption(L"Garbage"), record.flag == kChatTribe ? Named(IMT_GetTribeName(record.uid))
                                                               : PartnerName(record));
  }
  return {};
}
