/*
 * Checks the pieces from which a message entry is made: the sender's id and name, the header that
 * a block of messages shares, the operations offered in it, and a hit's title. The fixture fills a
 * profile, because names and titles are looked up there as well as in the record. Expected names
 * go through On, since a name that others chose is isolated to keep its direction marks from
 * disturbing the text around it.
 */
#include "rendering/entries.h"

#include "foundation/services.h"
#include "rendering/browser_helper.h"
#include "rendering/senders.h"
#include "rendering_test.h"

namespace {

constexpr wchar_t kMe[] = L"cnvelmarme";
constexpr wchar_t kAnn[] = L"cnvelmarann";
constexpr wchar_t kBob[] = L"cnkemchnbob";

class Entries : public RenderingTest {
 protected:
  Entries() {
    profile->AddGroup({1, L"Friends"});
    profile->AddContact({kAnn, L"Ann", 1});
    profile->AddContact({L"cnvelmareve", L"Eve", kGroupBlack});
    profile->AddTribe({L"1001", L"Hikers"});
    profile->AddTribe({L"1002", L"Old club", false});
    profile->AddMultiChat({L"2001", L"Lunch"});
  }
};

MsgListRecord From(const CString& uid, const CString& nick, const CString& type = L"IM") {
  // True means that the message came in; Own turns it to false.
  return {{.msgtype = type, .uid = uid, .nick = nick, .bsend = true}};
}

MsgListRecord InGroup(const CString& uid, const CString& nick, const CString& type,
                      std::int32_t flag, const CString& member = kBob) {
  // In a group message uid is the group and fromuid the member who wrote; in a tribe, an empty
  // member makes System the sender.
  MsgListRecord record = From(uid, nick, type);
  record.flag = flag;
  record.fromuid = member;
  return record;
}

MsgListRecord Own(MsgListRecord record) {
  record.bsend = false;
  return record;
}

MsgListRecord At(std::int64_t time, MsgListRecord record) {
  record.dtime = time;
  return record;
}

// As the page gets a name that others chose.
CString On(const CString& name) { return IsolatedForPage(name); }

TEST_F(Entries, NamesTheSender) {
  // An empty nick falls back to the id without its prefix of eight letters: cnkemchnbob gives bob,
  // while short has no room for one and stays whole. A multi-chat message from another member
  // takes the chat's name as its id, not the number.
  const std::tuple<MsgListRecord, CString, CString> cases[] = {
      {From(kAnn, L"Annie"), kAnn, On(L"Annie")},
      {From(kBob, L""), kBob, On(L"bob")},
      // A name of blanks is the sender's own choice.
      {From(kBob, L" "), kBob, On(L" ")},
      {From(L"short", L""), L"short", On(L"short")},
      {From(L"13800138000", L"", L"MM"), L"13800138000", On(L"13800138000")},
      {Own(From(kAnn, L"")), kMe, On(L"me")},
      {From(kAnn, L"Annie", L"BM"), kAnn, L"System"},
      {InGroup(L"1001", L"Bob", L"TM", kChatTribe), L"1001",
       On(L"Bob") + L" Tribe-" + On(L"Hikers") + L"(1001)"},
      {InGroup(L"1001", L"", L"TM", kChatTribe), L"1001",
       On(L"bob") + L" Tribe-" + On(L"Hikers") + L"(1001)"},
      {Own(InGroup(L"1001", L"", L"TM", kChatTribe)), kMe,
       On(L"me") + L" Tribe-" + On(L"Hikers") + L"(1001)"},
      {InGroup(L"1001", L"Bob", L"TM", kChatTribe, L""), L"1001", L"System"},
      {InGroup(L"2001", L"Bob", L"TTM", kChatMultiChat), L"Lunch",
       On(L"Bob") + L" Multi-chat-" + On(L"Lunch")},
      {Own(InGroup(L"2001", L"I", L"TTM", kChatMultiChat)), kMe,
       On(L"I") + L" Multi-chat-" + On(L"Lunch")}};
  for (const auto& [record, id, name] : cases) {
    EXPECT_EQ(GetSender(record).id, id) << name.Utf8();
    EXPECT_EQ(GetSender(record).name, name);
  }
}

TEST(Isolation, ClosesWhatANameOpensAndLeavesOutWhatItDidNotOpen) {
  // U+2068 and U+2069 enclose each result. In the third case the first U+2069 closes the U+2067,
  // and the second, which would close the wrapper, is dropped. In the fourth, two open marks need
  // two closers before the wrapper's own.
  const std::pair<CString, CString> cases[] = {
      {L"", L"\u2068\u2069"},
      {L"a \u202Eb", L"\u2068a \u202Eb\u2069"},
      {L"\u2067a\u2069\u2069b", L"\u2068\u2067a\u2069b\u2069"},
      {L"\u2066\u2068a", L"\u2068\u2066\u2068a\u2069\u2069\u2069"}};
  for (const auto& [name, shown] : cases) EXPECT_EQ(IsolatedForDisplay(name), shown);
}

TEST(Isolation, ShowsAnEndOfParagraphAsASpaceAndGivesThePageEveryMarkOfTheName) {
  // An end of paragraph ends all open isolates, so one left in the name would let the rest of it
  // out of the wrapper.
  for (const wchar_t ender : {L'\n', L'\r', L'\x1C', L'\x1D', L'\x1E', L'\x85', L'\u2029'}) {
    const CString name = CString(L"Eve") + ender + L"\u202Eabc";
    EXPECT_EQ(IsolatedForDisplay(name), L"\u2068Eve \u202Eabc\u2069");
    EXPECT_EQ(IsolatedForPage(name), L"\u2068Eve \u202Eabc\u2069");
  }
  // For the page each isolate mark is kept behind a \x1E, even the surplus one. The name's own
  // \x1E has become a space, so it cannot pass for such a sign.
  EXPECT_EQ(IsolatedForPage(L"\u2067a\u2069\u2069\x1E\u2068b\u2066"),
            L"\u2068\x1E\u2067a\x1E\u2069\x1E\u2069 \x1E\u2068b\x1E\u2066\u2069");
}

// "H" for each message with a header, "-" for one that continues a block.
std::string Headers(int mergeSpan, const MsgList& records, bool resultList = false,
                    std::int32_t lastChatType = 0) {
  BlockTracker blocks(mergeSpan, resultList, lastChatType);
  std::string headers;
  for (const auto& record : records) headers += blocks.StartsBlock(record) ? 'H' : '-';
  return headers;
}

TEST_F(Entries, MergesTheMessagesOfOneNameWithinTheSpan) {
  const auto ann = From(kAnn, L"Ann");
  const MsgList run = {At(1000, ann), At(1059, ann), At(1060, ann), At(1119, ann), At(9999, ann)};
  // The span counts from the block's first message, not the last: 1059 is 59 after 1000 and joins,
  // 1060 is 60 after it and does not, and 1119 joins 1060. A span of 0 merges nothing, and -1 sets
  // no limit.
  EXPECT_EQ(Headers(60, run), "H-H-H");
  EXPECT_EQ(Headers(0, run), "HHHHH");
  EXPECT_EQ(Headers(-1, run), "H----");
  EXPECT_EQ(Headers(60, {At(1000, ann), At(990, ann)}), "HH");
  // Names are compared without the blanks around them, and a blank name goes on with the block
  // before it, even where there is none yet.
  EXPECT_EQ(Headers(60, {ann, From(kAnn, L" Ann "), From(kAnn, L"Annie"), From(kAnn, L" ")}),
            "H-H-");
  EXPECT_EQ(Headers(-1, {From(kAnn, L" "), ann}), "-H");
  // Only the name tells senders apart, but hits of two conversations never share a header.
  const MsgList sameName = {ann, Own(ann), From(kBob, L"Ann"), From(kBob, L"")};
  EXPECT_EQ(Headers(60, sameName), "H---");
  EXPECT_EQ(Headers(60, sameName, true), "H-H-");

  const auto tribe = InGroup(L"1001", L"Bob", L"TM", kChatTribe);
  const auto chat = InGroup(L"2001", L"Bob", L"TTM", kChatMultiChat);
  const auto system = From(L"Velmar", L"Velmar", L"SM");
  // Tribe and system messages each begin a block, but those of a multi-chat merge by name although
  // the member differs.
  EXPECT_EQ(Headers(60, {tribe, tribe, system, system, chat, chat,
                         InGroup(L"2001", L"Bob", L"TTM", kChatMultiChat, kAnn)}),
            "HHHHH--");
  // A change of chat type, which junk does not look at, begins a block, also from the last page.
  const auto junk = InGroup(L"2001", L"Ann", L"GM", kChatMultiChat);
  // The junk message joins Ann's block, yet its chat type is remembered, so the next Ann begins a
  // new one.
  EXPECT_EQ(Headers(-1, {ann, junk, ann}), "H-H");
  EXPECT_EQ(Headers(-1, {From(kAnn, L" ")}, false, kChatMultiChat), "H");
}

TEST_F(Entries, OffersOperationsOnlyOnContactsWhoSentAHitOrAFoldersMessage) {
  enum Place { kConversation, kFolder, kHits };
  const auto describe = [](const MsgListRecord& record, Place place, bool newBlock = true) {
    const auto head = GetHeadOperation(record, newBlock, place == kHits, place == kFolder);
    if (!head) return CString(L"none");
    // Reads as uid, show flag, site name and site address; an empty first field means that no
    // contact is offered.
    return Format(L"%s|%d|%s|%s", head->uid, head->show, head->siteName, head->siteAddress);
  };
  const CString velmar = L"Velmar|http://www.velmar.example";
  EXPECT_EQ(describe(From(kAnn, L"Ann"), kConversation), L"none");
  EXPECT_EQ(describe(From(kAnn, L"Ann", L"SM"), kFolder), L"none");
  EXPECT_EQ(describe(From(kAnn, L"Ann", L"OM"), kConversation), L"cnvelmarann|0|" + velmar);
  // Within a conversation a continued block drops only the contact; in a folder or among hits it
  // stays.
  EXPECT_EQ(describe(From(kAnn, L"Ann", L"OM"), kConversation, false), L"|0|" + velmar);
  EXPECT_EQ(describe(From(kAnn, L"Ann", L"OM"), kFolder, false), L"cnvelmarann|0|" + velmar);
  EXPECT_EQ(describe(From(kAnn, L"Ann", L"OM"), kFolder), L"cnvelmarann|0|" + velmar);
  EXPECT_EQ(describe(From(L"nosite", L"X", L"GM"), kFolder), L"nosite|0||");
  EXPECT_EQ(describe(InGroup(L"1001", L"Bob", L"GM", kChatTribe), kFolder), L"|0||");
  EXPECT_EQ(describe(InGroup(L"2001", L"Bob", L"GM", kChatMultiChat), kFolder), L"cnkemchnbob|0||");
  EXPECT_EQ(describe(From(kAnn, L"Ann"), kHits), L"cnvelmarann|0|" + velmar);
  EXPECT_EQ(describe(From(kAnn, L"Ann"), kHits, false), L"cnvelmarann|0|" + velmar);
  EXPECT_EQ(describe(Own(From(kAnn, L"I")), kHits), L"|1|" + velmar);
  EXPECT_EQ(describe(From(kAnn, L"Ann", L"ACM"), kHits), L"|0||");
  EXPECT_EQ(describe(From(L"13800138000", L"", L"MM"), kHits), L"|1||");
  EXPECT_EQ(describe(InGroup(L"1001", L"Bob", L"TM", kChatTribe), kHits), L"|1||");
  EXPECT_EQ(describe(Own(InGroup(L"2001", L"I", L"TTM", kChatMultiChat)), kHits), L"|1||");
}

TEST_F(Entries, TitlesAHitWithThePathOfItsNode) {
  MsgListRecord grouped = From(kAnn, L"Annie", L"im");
  // A bar splits the path unless a backslash precedes it, and a double backslash stands for one.
  // Any other backslash is kept, so this gives A|B and then C\D\x\.
  grouped.groups = LR"(A\|B|C\\D\x\)";
  const std::pair<MsgListRecord, CString> cases[] = {
      {grouped, L"All contacts - " + On(L"A|B") + L" - " + On(LR"(C\D\x)") + L" - " + On(L"Ann")},
      {From(L"cnvelmareve", L"", L"FM"), L"All contacts - Blocked - " + On(L"Eve")},
      {From(kBob, L"Bob"), L"All contacts - Strangers - " + On(L"cnkemchnbob")},
      {Own(From(L"13800138000", L"I", L"MM")), L"Strangers - " + On(L"13800138000")},
      {From(L"1001", L"", L"TM"), L"Tribes - " + On(L"Hikers")},
      {From(L"1002", L"", L"TM"), L"Tribes - Tribes you left - 1002"},
      {From(L"2001", L"", L"TTM"), L"Multi-chats - " + On(L"Lunch")},
      {From(kAnn, L"", L"ACM"), L"System messages - Contact requests"},
      {From(kBob, L"Bob", L"GM"), L"Junk - " + On(L"Bob")},
      {InGroup(L"1001", L"Bob", L"GM", kChatTribe), L"Junk - " + On(L"Hikers")},
      {From(kAnn, L"Ann", L"RM"), L""}};
  for (const auto& [record, title] : cases) EXPECT_EQ(NodeTitle(record), title);
}

TEST(ByteSize, ChangesUnitAtEachPowerOf1024) {
  // 1537 KB less one byte is about 1.501 MB and shows as 1.50. GB is the largest unit, so 5 TB
  // shows as 5120.00GB.
  const std::pair<std::uint64_t, CString> cases[] = {
      {1023, L"1023B"},     {1024, L"1.00KB"},
      {1 << 20, L"1.00MB"}, {1537 * 1024 - 1, L"1.50MB"},
      {1 << 30, L"1.00GB"}, {5ull << 40, L"5120.00GB"}};
  for (const auto& [size, text] : cases) EXPECT_EQ(FormatByteSize(size), text);
}

TEST_F(Entries, TheMergeSpanFollowsBothSettings) {
  const auto store = GetService<IMsgStoreTaskService>();
  EXPECT_EQ(GetMergeSpan(store), 0);
  // The second argument serves when there is no store; without it a null store raises.
  EXPECT_THROW(GetMergeSpan(nullptr), _com_error);
  EXPECT_EQ(GetMergeSpan(nullptr, 60), 60);
  IMCU_SetConfig(L"historymergetimespan", L"90");
  EXPECT_EQ(GetMergeSpan(store), 90);
  // This switch overrides both the span set above and the fallback.
  IMCU_SetConfig(L"IM_CombineHistory", L"0");
  EXPECT_EQ(GetMergeSpan(store), 0);
  EXPECT_EQ(GetMergeSpan(nullptr, 60), 0);
}

TEST_F(Entries, TellsBuiltInFromAddedEmotionsAndFromOtherPictures) {
  profile->AddEmotion({L"mine.gif", L"/mine", L"Mine"});
  // The first value is true for a built-in emotion and the second for an added one; an ordinary
  // picture has neither.
  const auto kinds = [](const CString& name) {
    return std::pair(QueryCoreBoolProperty(name), IsEmotionFlagClear(name));
  };
  EXPECT_EQ(kinds(L"smile"), std::pair(true, false));
  EXPECT_EQ(kinds(L"mine.gif"), std::pair(false, true));
  EXPECT_EQ(kinds(L"photo.png"), std::pair(false, false));
}

}  // namespace
