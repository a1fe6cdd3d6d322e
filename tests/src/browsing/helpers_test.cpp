// The parts of browsing that need no window.
#include "browsing/by_date_tab.h"
#include "browsing/deletion.h"
#include "browsing/node_data.h"
#include "browsing/page_objects.h"
#include "browsing_test.h"
#include "foundation/core_access.h"
#include "platform/calendar.h"
#include "tests/support/window/faulty_store.h"

namespace {

using testing::ElementsAre;

TEST(DateGroups, ReachFromTheEndOfTodayToTheBeginningWithoutGapOrOverlap) {
  const std::int64_t midnight = CTime(2020, 6, 15, 0, 0, 0).GetTime();
  // The first and the last second of a day have to give the same groups.
  for (const std::int64_t now : {midnight, midnight + 86399}) {
    const std::vector<DateGroup> groups = DateGroupsAt(now);
    std::vector<std::int64_t> daysBack;
    // The newest group must end with the last second of today. From there each group has to end
    // one second before the start of the newer one, which rules out both gaps and overlaps.
    std::int64_t newerStart = midnight + 86400;
    for (const DateGroup& group : groups) {
      EXPECT_EQ(group.range.stopTime, newerStart - 1);
      newerStart = group.range.startTime;
      // The last group starts at 0, the beginning of time, and so has no distance in days.
      if (newerStart != 0) daysBack.push_back((midnight - newerStart) / 86400);
    }
    EXPECT_EQ(groups.front().range.startTime, midnight);
    EXPECT_EQ(newerStart, 0);
    EXPECT_THAT(daysBack, ElementsAre(0, 1, 2, 7, 14, 21, 30, 60, 90, 180, 365));
  }
}

TEST(PendingCall, RunsOnceWhenItsOwnBrowserIsReadyAndAgainOnlyAfterAFailure) {
  const auto page = CreateChatMsgPage();
  int calls = 0;
  page->SetPendingCall([&] {
    if (++calls == 1) ThrowIfFailed(E_ABORT);
  });
  // Neither another browser's readiness nor another event of the right browser may run the call.
  page->OnNotify({kLonelyBrowserId, NotifyEvent::Code::kBrowserReady});
  page->OnNotify({kChatBrowserId, NotifyEvent::Code::kLinkClick});
  EXPECT_EQ(calls, 0);

  const NotifyEvent ready{kChatBrowserId, NotifyEvent::Code::kBrowserReady};
  // The exception from the call does not leave OnNotify but comes back as its result.
  EXPECT_EQ(page->OnNotify(ready), E_ABORT);
  EXPECT_EQ(page->OnNotify(ready), S_OK);
  page->SetPendingCall([&] { ++calls; });
  page->OnNotify(ready);
  EXPECT_EQ(calls, 2);
}

TEST(NodeData, AnswersOnlyItsOwnIdentifier) {
  using namespace CM_LIST_NODE;
  const auto user = MakeCom<_CMListUserNodeData_T>();
  CComPtr<_ICMListNodeData> found;
  const auto query = [&](const IID& iid) {
    return ReceiveInterface(found, [&](void** raw) { return user->QueryInterface(iid, raw); });
  };
  EXPECT_EQ(query(_CMListGroupNodeData_T::kIid), E_FAIL);
  // Even IUnknown is refused, so a caller has to ask for the exact type of node data.
  EXPECT_EQ(query(IID_IUnknown), E_FAIL);
  ASSERT_EQ(query(_CMListUserNodeData_T::kIid), S_OK);
  EXPECT_EQ(found->GetNodeKind(), NodeKind::kUser);
}

class Helpers : public BrowsingTest {
 protected:
  // The faulty store is installed in the core before the test body runs. A test can then make
  // reads fail or limit the number of deletions that succeed.
  CComPtr<FaultyStore> store = FaultyStore::Install(GetCore());
  // The library must be declared before the factory, which is looked up in it.
  CLibrary items{L"DERURevur.dll"};
  ListItemFactory factory = items.GetProcAddress<ListItemFactory>("CreateHisGroupItem");
};

TEST_F(Helpers, NodesAreReadBackAndAMissingOneGivesTheDefaults) {
  const TimeRange span{0, std::int64_t(1) << 40};
  const ListItemPtr group = CreateDateGroupNode(factory, L"Long (very) ago(3)", 12, span);
  const ListItemPtr contact = CreateContactNode(factory, {.uid = kAlice});
  // Without a parent the contact has no range to report. Once it is a child of the date group, it
  // answers with the group's range.
  EXPECT_EQ(ReadTimeRangeItem(contact), TimeRange());
  group->AddChild(contact.get());
  EXPECT_EQ(ReadTimeRangeItem(contact), span);
  // Only the count at the end, "(3)", is taken off, and the brackets inside the title stay.
  EXPECT_EQ(ReadItemTitle(group), L"Long (very) ago");
  // The node was given just a uid, so the name comes from the partners that the fixture added.
  EXPECT_EQ(ReadUserNodeArgs(contact).dispName, L"Alice");

  const auto folder = [&](const CString& identifier) {
    return CreateSpecialNode(factory, identifier, L"shop(2)", L"", SpecialIconKind::kSearch);
  };
  EXPECT_TRUE(IsSearchFolderItem(folder(kSearchFolder)));
  // The identifier of the search folder is compared with regard to case.
  EXPECT_FALSE(IsSearchFolderItem(folder(CString(kSearchFolder).Lowered())));
  // In a special node the brackets belong to the name and are not taken for a count.
  EXPECT_EQ(ReadItemTitle(folder(kSubscriberFolder)), L"shop(2)");

  // Without a factory no usable node comes about, and the readers must cope with that by giving
  // their defaults.
  const ListItemPtr none = CreateContactNode(nullptr, {.uid = kAlice});
  EXPECT_EQ(ReadItemKind(none), HisNodeType::kNone);
  EXPECT_EQ(ReadUserNodeArgs(none).uid, L"");
  EXPECT_FALSE(ReadItemParent(none));
}

TEST_F(Helpers, HitsAreSlicedIntoPages) {
  const struct {
    int hits, pages, onLastPage;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {50, 1, 50}, {51, 2, 1}, {120, 3, 20}};
  for (const auto& c : cases) {
    MsgList hits(c.hits);
    // Different times make the hits distinguishable, so a slice from the wrong place is noticed.
    for (int i = 0; i < c.hits; ++i) hits[i].dtime = i;
    const PageSource source{.hits = &hits};
    ASSERT_EQ(CalcPageCount(store, source, 50), c.pages);

    // The list starts with a stray record, which has to be gone afterwards even when there are no
    // hits.
    MsgList shown(1);
    EXPECT_EQ(HisUtils::JumpToPageHelper(store, source, {c.pages, c.pages, 50}, {}, nullptr, shown),
              c.hits ? S_OK : S_FALSE);
    EXPECT_EQ(shown, MsgList(hits.end() - c.onLastPage, hits.end()));
  }
}

TEST_F(Helpers, APageKeepsNoRecordsThatItDoesNotShow) {
  Add(L"IM", kAlice, L"a");
  const PageSource source{{kAlice, L"IM"}};
  const struct {
    int page;
    bool fails;
    HRESULT result;
  } cases[] = {{1, true, E_FAIL}, {0, false, S_FALSE}, {2, false, S_FALSE}, {1, false, S_OK}};
  for (const auto& c : cases) {
    store->failsToRead = c.fails;
    // The records of another page are put in first, and they must not survive a jump that fails or
    // finds nothing.
    MsgList shown = ToMsgList({Message(L"IM", kBob, L"page before")});
    EXPECT_EQ(HisUtils::JumpToPageHelper(store, source, {c.page, 1, 50}, {}, nullptr, shown),
              c.result);
    EXPECT_EQ(shown.size(), c.result == S_OK ? 1u : 0u) << c.page << c.fails;
    // A failed read is logged once. A page out of range is no error and leaves no entry.
    EXPECT_EQ(log->Take().size(), c.fails ? 1u : 0u);
    if (c.result == S_OK) {
      EXPECT_EQ(shown.front().uuid, L"a");
    }
  }
}

TEST_F(Helpers, AHitGoesOnlyWhenTheStoreHasDeletedIt) {
  const MsgList page = ToMsgList({Add(L"IM", kAlice, L"a"), Add(L"IM", kAlice, L"b")});
  Add(L"IM", kAlice, L"elsewhere");
  MsgList hits = page;
  const PageSource source{.hits = &hits};

  // This message is in the store but not on the page, so it is not deleted, as the stored ids
  // below confirm.
  EXPECT_EQ(DeleteOneMsg(page, store, L"elsewhere", source), S_FALSE);
  // The store carries out one more deletion, so "a" goes and the attempt on "b" fails.
  store->deletionsLeft = 1;
  EXPECT_EQ(DeleteOneMsg(page, store, L"a", source), S_OK);
  EXPECT_THROW(DeleteOneMsg(page, store, L"b", source), _com_error);
  // The hits and the store must agree: "b" is still stored, so it has to stay among the hits.
  EXPECT_THAT(hits, ElementsAre(page[1]));
  EXPECT_THAT(StoredIds(), ElementsAre("b", "elsewhere"));
}

TEST_F(Helpers, TheClientHearsOfEachDeletedConversationByItsKind) {
  struct Listener : ComObject<IHistoryDeleteService> {
    HRESULT OnConversationDeleted(const CString& uid) override {
      heard.push_back(uid);
      // The uid is recorded before the failure is returned, so failed calls are heard as well.
      return uid == L"bad" ? E_FAIL : S_OK;
    }
    HRESULT OnMobileConversationDeleted(const CString& number) override {
      // The prefix shows in the list which of the two methods was called.
      return OnConversationDeleted(L"mobile " + number);
    }
    std::vector<CString> heard;
  };
  const auto listener = MakeCom<Listener>();
  GetCore().Register(Listener::kClsid, [=] { return CComPtr<IUnknown>(listener); });

  // The failure for "bad" neither stops the list nor changes its result, and "1001" is still
  // announced.
  EXPECT_EQ(DeleteMessagesByList(HisNodeType::kTribe, {L"bad", L"1001"}), S_OK);
  // For a single node the listener's failure is passed on to the caller.
  EXPECT_EQ(DeleteHistoryOfNode(HisNodeType::kContact, L"bad"), E_FAIL);
  EXPECT_EQ(DeleteHistoryOfNode(HisNodeType::kMobile, L"139"), S_OK);
  // Deleting a special node succeeds without a word to the listener, so "shop" is missing from the
  // list below.
  EXPECT_EQ(DeleteHistoryOfNode(HisNodeType::kSpecial, L"shop"), S_OK);
  EXPECT_THAT(listener->heard, ElementsAre(L"bad", L"1001", L"bad", L"mobile 139"));
}

}  // namespace
