/*
 * Checks pages, page counts and the page of a given message against a list that the test filters
 * and sorts by itself. Further tests cover impossible page arguments, a write through a second
 * Profile on the same folder, and lookups by id.
 */
#include "fixture.h"

namespace {

using PagingTest = StoreTest;

TEST_F(PagingTest, CountPagesAndThePageOfAMessageAgreeWithAPlainList) {
  CIMTextMessageVector messages = RandomMessages(300, 1);
  // More in one second than a page holds, and one without a partner.
  for (int index = 0; index < 30; ++index) {
    // At seven a page these 30 messages of one second reach over at least five pages, so paging
    // and page lookup must agree on the order of equal times.
    messages.push_back(
        Message(Format(L"tie%d", index), L"cnvelmarann", 1'600'020'000, index % 3 ? L"IM" : L"OM"));
  }
  messages.push_back(Message(L"nobody", L"", 0, L"OM"));
  // The first 100 are added twice, yet the expected list holds them once.
  profile_->AddMessages({messages.begin(), messages.begin() + 100});
  profile_->AddMessages(messages);

  const MsgQuery queries[] = {
      {L"cnvelmarann", L"IM OM"},
      {L"CNVELMARBob", L"  FM   IM "},
      {L"", L"OM"},
      {L"", L"IM OM FM", 1'600'020'000, 1'600'050'000},
      {L"cnvelmarann", L"IM OM", 1'600'020'000, 1'600'020'000},
      {L"cnvelmarann", L"IM", 0, 1'600'019'999},
      {L"cnvelmarann", L"IM", 1'600'050'000, 1'600'020'000},
      {L"cnvelmarann", L""},
      {L"cnvelmarnobody", L"IM"},
  };
  for (const MsgQuery& query : queries) {
    SCOPED_TRACE(&query - queries);
    CIMTextMessageVector expected = ByTime(messages);
    std::erase_if(expected, [&](const CIMTextMessage& message) {
      // A stop of 0 means no time range. Otherwise both ends count, so equal start and stop select
      // that one second, and a start after stop selects nothing.
      const bool inRange =
          query.stop == 0 || (query.start <= message.dtime && message.dtime <= query.stop);
      return !inRange || !query.types.Contains(message.msgtype) ||
             !(query.uid.empty() || query.uid.EqualsNoCase(message.uid));
    });

    constexpr int kPageSize = 7;
    EXPECT_EQ(AllPages(query, kPageSize), expected);
    for (const CIMTextMessage& message : messages) {
      const auto place = std::ranges::find(expected, message);
      const bool listed = place != expected.end();
      // Starts at -1 to show that the call writes 0 for a message outside the list. A message at
      // place 15 is on page 15 / 7 = 2.
      int index = -1;
      EXPECT_EQ(store_->GetPageIndexOfMessage(message.uuid, query, kPageSize, index),
                listed ? S_OK : S_FALSE);
      EXPECT_EQ(index, listed ? (place - expected.begin()) / kPageSize : 0);
    }
  }
}

TEST_F(PagingTest, RefusesAnImpossiblePageAndGivesNothingBeyondTheLast) {
  profile_->AddMessages({Message(L"a", L"cnvelmarann", 5)});
  const MsgQuery query{.types = L"IM"};
  int count = 0;
  // Starts with one message, so the last check shows that the page was emptied.
  CIMTextMessageVector page(1);
  EXPECT_EQ(store_->GetPageCount(query, 0, count), E_INVALIDARG);
  EXPECT_EQ(store_->GetPage(query, 50, 0, page), E_INVALIDARG);
  EXPECT_EQ(store_->GetPage(query, INT_MAX, INT_MAX, page), S_OK);
  EXPECT_THAT(page, testing::IsEmpty());
}

TEST_F(PagingTest, SeesWhatAnotherProgramAddsToTheProfile) {
  EXPECT_THAT(AllPages({.types = L"IM"}), testing::IsEmpty());
  client::Profile::Open(folder_)->AddMessages({Message(L"a", L"cnvelmarann", 5)});
  EXPECT_THAT(UuidsOf(AllPages({.types = L"IM"})), testing::ElementsAre(L"a"));
}

TEST_F(PagingTest, LooksMessagesUpInTheOrderAskedFor) {
  profile_->AddMessages({Message(L"a", L"cnvelmarann", 5), Message(L"b", L"cnvelmarbob", 6)});
  CComPtr<IMessageLookupService> lookup;
  client::NewCoreObject<IParamServiceObject>()->GetMessageLookupService(lookup);
  CIMTextMessageVector found;
  // The second id would match all rows if it were pasted into the statement; as an unknown id it
  // is just left out.
  EXPECT_EQ(lookup->GetMessages({L"b", L"' OR 1 --", L"a"}, found), S_OK);
  EXPECT_EQ(UuidsOf(found), (Texts{L"b", L"a"}));
}

}  // namespace
