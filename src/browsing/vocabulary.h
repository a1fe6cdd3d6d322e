// The words that the trees, the pages, the window and the tools have in common: node kinds,
// message-type codes and special folders.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "platform/cstring.h"

enum class HisNodeType {
  kGroup = 8,
  kContact = 9,
  /// Also a subscriber, and a plug-in's tree group.
  kSpecial = 10,
  kDateGroup = 11,
  kMobile = 12,
  kTribe = 13,
  kMultiChat = 14,
  /// What is read when there is no item.
  kNone = 18,
};

/// Whether the node stands for one conversation partner, and so carries a `UserNodeArgs`.
constexpr bool IsPartnerKind(HisNodeType kind) {
  return kind == HisNodeType::kContact || kind == HisNodeType::kMobile ||
         kind == HisNodeType::kTribe || kind == HisNodeType::kMultiChat;
}

constexpr bool IsGroupKind(HisNodeType kind) {
  return kind == HisNodeType::kGroup || kind == HisNodeType::kDateGroup;
}

/// Positions in the tree tab control.
inline constexpr int kByGroupTab = 0;
inline constexpr int kByDateTab = 1;

/// Positions in the content tab control.
inline constexpr int kChatTab = 0;
inline constexpr int kFileTab = 1;
inline constexpr int kMobileTab = 2;
inline constexpr int kFirstPluginTab = 3;

inline constexpr wchar_t kTypeOffline[] = L"OM";
inline constexpr wchar_t kTypeFile[] = L"FM";
inline constexpr wchar_t kTypeMobile[] = L"MM";
inline constexpr wchar_t kTypeTribe[] = L"TM";
inline constexpr wchar_t kTypeMultiChat[] = L"TTM";
inline constexpr wchar_t kTypeSystem[] = L"SM";
inline constexpr wchar_t kTypeAddContact[] = L"ACM";
inline constexpr wchar_t kTypeSubscription[] = L"SSM";
inline constexpr wchar_t kTypeGarbage[] = L"GM";
inline constexpr wchar_t kTypeReport[] = L"RM";
/// What the code of every plug-in's kind begins with.
inline constexpr wchar_t kPluginTypePrefix[] = L"plugin_";

/// The one type that the node of a mobile number, a tribe or a multi-chat shows; else empty.
constexpr const wchar_t* OwnTypeOf(HisNodeType kind) {
  switch (kind) {
    case HisNodeType::kMobile:
      return kTypeMobile;
    case HisNodeType::kTribe:
      return kTypeTribe;
    case HisNodeType::kMultiChat:
      return kTypeMultiChat;
    default:
      return L"";
  }
}

using TypeCodes = std::span<const wchar_t* const>;

/// Conversations with contacts.
inline constexpr const wchar_t* kChatTypes[] = {L"IM",  L"ARM", L"OM",   L"IBM",
                                                L"OBM", L"OTM", L"ATOM", L"BM"};
/// What shows under a contact's node, before the plug-ins' tabs add theirs.
inline constexpr const wchar_t* kTypeListA[] = {L"IM",  L"ARM", L"MM",  L"OM",   L"FM",
                                                L"IBM", L"OBM", L"OTM", L"ATOM", L"BM"};
/// The same with tribes and multi-chats.
inline constexpr const wchar_t* kTypeListB[] = {L"IM", L"ARM", L"MM",  L"TM",  L"TTM",  L"OM",
                                                L"FM", L"IBM", L"OBM", L"OTM", L"ATOM", L"BM"};
/// Every kind that is no plug-in's.
inline constexpr const wchar_t* kStandardTypes[] = {L"IM",  L"ARM", L"MM",  L"TM",  L"TTM",  L"OM",
                                                    L"FM",  L"IBM", L"OBM", L"OTM", L"ATOM", L"SM",
                                                    L"ACM", L"SSM", L"GM",  L"BM",  L"RM"};

inline std::vector<CString> ToTypeList(TypeCodes codes) { return {codes.begin(), codes.end()}; }

inline bool IsChatType(const CString& type) {
  return std::ranges::any_of(kChatTypes, [&](const wchar_t* code) { return type == code; });
}

/// `kChatTypes`, each preceded by one blank.
CString GetChatMsgTypes();

/// The identifiers of the special folders. They match only with their exact case.
inline constexpr wchar_t kOfflineFolder[] = L"71B76C94-F3A8-445f-97FA-7345443BC9D2";
inline constexpr wchar_t kFileFolder[] = L"03BDC23C-725B-4c3c-A720-1AA0386EC2DB";
inline constexpr wchar_t kSystemFolder[] = L"4DE653CE-C9DD-44da-9B10-62499D2468E6";
inline constexpr wchar_t kSystemNormalFolder[] = L"9230FA1D-96EE-4241-A465-42AB8A1D7B21";
inline constexpr wchar_t kAddContactFolder[] = L"9EF0360C-E9D2-4fe8-8187-465529821955";
/// The subscribers under this folder carry it too.
inline constexpr wchar_t kSubscriberFolder[] = L"2FFF57C7-3DE1-42e2-A03D-C0392760BB1A";
inline constexpr wchar_t kReportFolder[] = L"A1EA2807-8CF0-4875-8588-FCCBE7087732";
inline constexpr wchar_t kGarbageFolder[] = L"0089D51B-622A-40d9-B46A-22AC5980EF36";
inline constexpr wchar_t kSearchFolder[] = L"8FDE6ACE-1398-4f6d-8D14-5C1B782B5758";

enum class SpecialIconKind { kMessage = 1, kSystem = 2, kSearch = 3 };

struct SpecialFolder {
  const wchar_t* identifier;
  const wchar_t* captionKey;
  /// One code; two for the System folder and none for the search results.
  const wchar_t* msgType;
  SpecialIconKind icon;
};

/// Null for an identifier that is no fixed folder's, such as that of a plug-in's group.
const SpecialFolder* FindSpecialFolder(const CString& identifier);

/// Whether `uid` begins with "cnkemchn", in any case.
inline bool IsKemChnUser(const CString& uid) {
  constexpr std::wstring_view kSite = L"cnkemchn";
  return CString(uid.substr(0, kSite.size())).EqualsNoCase(kSite);
}
