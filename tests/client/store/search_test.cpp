/*
 * Checks the store's keyword search by comparing it with what a plain scan over the same messages
 * in memory finds. The tests fill a profile, search, then delete, restore or reopen and search
 * again, so the index has to follow the rows through each of these changes. Further tests cover
 * the narrowing by contact, type and time, the order of a very large result, and the progress a
 * running task reports. For the last one, callbacks hooked into SQLite stop the scanning thread
 * midway, which needs the hook in place before the store opens its connections.
 */
#include <condition_variable>
#include <mutex>
#include <random>

#include <sqlite3.h>

#include "fixture.h"

namespace {

// Holds up the thread that scans for a keyword, in each connection opened while one lives, once it
// has run the scan for a while.
class ScanPause {
 public:
  // SQLite calls Attach for connections opened from now on, while those already open stay without
  // the callbacks.
  ScanPause() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(Attach)); }
  ~ScanPause() {
    // A thread that is still held has to be let go, or it would wait on with nobody left to wake
    // it.
    Resume();
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(Attach));
  }

  // Blocks without a time limit until the scan has gone far enough, so the awaited statement must
  // be long enough to reach that point.
  void WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [] { return held_; });
  }
  void Resume() {
    const std::lock_guard lock(mutex_);
    resumed_ = true;
    changed_.notify_all();
  }

 private:
  static constexpr int kInstructionsACall = 1000;
  // A few thousand rows in.
  static constexpr int kCallsBeforeHolding = 50;

  static int Attach(sqlite3* connection, const char**, const void*) {
    // Both callbacks get null as their context, so the state they share is static. Nothing resets
    // it, so one process can hold up one scan.
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, Started, nullptr);
    sqlite3_progress_handler(connection, kInstructionsACall, Ran, nullptr);
    return SQLITE_OK;
  }
  static int Started(unsigned, void*, void*, void* sql) {
    // For this kind of trace event the last argument is the text of the statement. The flag stays
    // set once a matching statement has begun, and from then on Ran counts.
    if (std::string_view(static_cast<const char*>(sql)).find("holds_keyword") !=
        std::string_view::npos) {
      scanning_ = true;
    }
    return 0;
  }
  static int Ran(void*) {
    // The count is shared by all connections, so when several threads scan, exactly one of them
    // draws the number 50 and is held, after about 50 * 1000 instructions. The others run on.
    if (!scanning_ || ++calls_ != kCallsBeforeHolding) return 0;
    std::unique_lock lock(mutex_);
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [] { return resumed_; });
    // Any other value would make SQLite interrupt the statement.
    return 0;
  }

  static inline std::mutex mutex_;
  static inline std::condition_variable changed_;
  static inline std::atomic<bool> scanning_ = false;
  static inline std::atomic<int> calls_ = 0;
  static inline bool held_ = false;
  static inline bool resumed_ = false;
};

class SearchTest : public StoreTest {
 protected:
  // Pieces of stored texts, some in another case, and keywords that mean something to SQL.
  void ExpectTheHitsOfAPlainScan() {
    const CIMTextMessageVector stored = profile_->AllMessages();
    // These 15 fixed keywords include wildcards, quotes and operators of SQL and of its full-text
    // queries, which have to be taken as plain text. The loop adds random ones up to 150.
    Texts keywords = {L"%",   L"_",   L"\"", L"'",    L"*",    L" ", L"AND",   L"NEAR(a b)",
                      L"жУк", L"éTÉ", L"一", L"一好", L"tion", L"",  L"absent"};
    while (keywords.size() < 150) {
      CString text = stored[random_() % stored.size()].content;
      // An empty text has no position to pick, and the remainder by its size would divide by zero.
      if (text.empty()) continue;
      // About half the pieces are 1 to 3 characters long, the rest up to 20, so very short
      // keywords are tried often.
      text = text.substr(random_() % text.size(), 1 + random_() % (random_() % 2 ? 3 : 20));
      keywords.push_back(random_() % 2 ? text : text.Lowered());
    }

    for (const CString& keyword : keywords) {
      // A multiset ignores the order of the hits but still notices one that is reported twice.
      std::multiset<CString> expected;
      for (const CIMTextMessage& message : stored) {
        if (message.content.Lowered().Contains(keyword.Lowered())) expected.insert(message.uuid);
      }
      const Texts hits = UuidsOf(Search(keyword));
      EXPECT_EQ(std::multiset(hits.begin(), hits.end()), expected) << keyword.Utf8();
    }
  }

  // The fixed seed makes a run repeatable, and as the generator goes on between calls, later
  // comparisons in a test draw new keywords.
  std::mt19937 random_{7};
};

TEST_F(SearchTest, FindsWhatAPlainScanFindsAlsoAfterDeletionsAndARestore) {
  const CIMTextMessageVector messages = RandomMessages(400, 3);
  profile_->AddMessages(messages);
  ExpectTheHitsOfAPlainScan();

  // The newest rows go too, so that the restore uses their ids again.
  store_->DeleteMessages({messages.end() - 50, messages.end()});
  store_->DeleteHistory({}, L"cnvelmarbob", 0, 0);
  ExpectTheHitsOfAPlainScan();

  // The messages of another profile come in on top of what the deletions left, and the index must
  // cover both.
  ASSERT_EQ(Finish(*StartRestore(OtherProfile(RandomMessages(200, 4)))), S_OK);
  ExpectTheHitsOfAPlainScan();

  // After reopening, the hits can come only from what was stored on disk.
  Close();
  Open();
  ExpectTheHitsOfAPlainScan();
}

TEST_F(SearchTest, NarrowsByContactTypeAndTimeAndKeepsConversationsTogether) {
  profile_->AddMessages({Message(L"bobby", L"cnvelmarbobby", 10),
                         Message(L"bob2", L"cnvelmarbob", 30),
                         Message(L"ann", L"cnvelmarann", 25, L"FM"),
                         Message(L"twin", L"cnkemchnbob", 15), Message(L"bob1", L"cnvelmarBOB", 20),
                         Message(L"miss", L"cnvelmarbob", 20, L"IM", L"goodbye")});
  const auto expectHits = [&] {
    // The uids of bob1 and bob2 differ in case but count as one conversation, so the two stand
    // together, time 20 before time 30.
    EXPECT_EQ(UuidsOf(Search(L"ell")), (Texts{L"ann", L"twin", L"bob1", L"bob2", L"bobby"}));
    // A contact is matched by its whole short name, without regard to case or outer spaces. It
    // finds bob under both prefixes but not bobby, and for the same reason "bo" below finds
    // nobody.
    EXPECT_EQ(UuidsOf(Search(L"ell", L" Bob ")), (Texts{L"twin", L"bob1", L"bob2"}));
    EXPECT_EQ(UuidsOf(Search(L"ell", L"cnkemchnbob ann")), (Texts{L"ann", L"twin"}));
    EXPECT_EQ(UuidsOf(Search(L"ell", L"bo")), Texts{});
    EXPECT_EQ(UuidsOf(Search(L"ell", {}, L"FM")), Texts{L"ann"});
    EXPECT_EQ(UuidsOf(Search(L"ell", {}, L"")), Texts{});
    // Both ends of the range count: twin is at 15 and bob1 at 20.
    EXPECT_EQ(UuidsOf(Search(L"ell", {}, L"IM", 15, 20)), (Texts{L"twin", L"bob1"}));
    // A stop time of 0 sets no upper limit, so bob2 at 30 is found.
    EXPECT_EQ(UuidsOf(Search(L"ell", {}, L"IM", 21, 0)), Texts{L"bob2"});
  };
  expectHits();

  // A small part of a large history is searched without the index.
  profile_->AddMessages(CIMTextMessageVector(1000, Message({}, L"other", 1, L"ARM")));
  // The thousand added rows have the same text as the hits, but their type is one that these
  // searches leave out, so the expectations stay the same.
  expectHits();
}

TEST_F(SearchTest, VeryManyHitsComeWholeEachConversationTogetherAndByTimeThenArrival) {
  const CIMTextMessageVector messages = RandomMessages(60000, 5);
  profile_->AddMessages(messages);
  const CIMTextMessageVector hits = Search(L"");
  ASSERT_EQ(hits.size(), messages.size());

  // The uuids number the messages in the order of their arrival.
  const auto arrival = [](const CIMTextMessage& message) {
    return std::stoi(message.uuid.substr(message.uuid.find(L'-') + 1));
  };
  std::set<CString> finished;
  for (std::size_t at = 0; at < hits.size(); ++at) {
    const CIMTextMessage& hit = hits[at];
    // The number in the uuid is also the index into the messages, so each hit can be compared in
    // full with what was added.
    ASSERT_EQ(hit, messages[arrival(hit)]) << at;
    if (at == 0 || hits[at - 1].uid.Lowered() != hit.uid.Lowered()) {
      // Where the uid changes, a new conversation begins. If its uid is already in the set, that
      // conversation was split up.
      ASSERT_TRUE(finished.insert(hit.uid.Lowered()).second) << at;
    } else {
      const CIMTextMessage& previous = hits[at - 1];
      // The comparison is strict, so equal times must be settled by arrival and no message may
      // appear twice.
      ASSERT_LT(std::pair(previous.dtime, arrival(previous)), std::pair(hit.dtime, arrival(hit)))
          << at;
    }
  }

  // A keyword that many texts hold is looked for in every row, by a few threads at once.
  std::multiset<CString> expected;
  for (const CIMTextMessage& message : messages) {
    if (message.content.Lowered().Contains(L"e")) expected.insert(message.uuid);
  }
  const Texts found = UuidsOf(Search(L"E"));
  EXPECT_EQ(std::multiset(found.begin(), found.end()), expected);
}

// Every text has each piece of the keyword that the index knows, and none has the keyword, so every
// row is read and none is a hit.
TEST_F(SearchTest, AScanWithoutHitsMovesTheBar) {
  CIMTextMessageVector messages;
  for (int index = 0; index < 30000; ++index) {
    // The three-letter pieces of "abcabd" are abc, bca, cab and abd. The text "abcab abd" has all
    // four, but the space keeps the whole keyword out.
    messages.push_back(
        Message(Format(L"m%d", index), L"cnvelmarann", 1'600'000'000 + index, L"IM", L"abcab abd"));
  }
  profile_->AddMessages(messages);
  // The rows are written first and the store is reopened under the pause, because the callbacks
  // reach new connections only.
  Close();
  ScanPause pause;
  Open();

  const CComPtr<IXParam> query = CreateXParam();
  query->Root().children = {{L"keyword", CString(L"abcabd")}, {L"msgtype", CString(kEveryType)}};
  CComPtr<ISearchTask> task;
  store_->CreateSearchTask(task);
  ASSERT_EQ(task->SetQuery(query.get()), S_OK);
  ASSERT_EQ(task->Run(), S_OK);
  pause.WaitUntilHeld();
  std::uint32_t done = 0, total = 0;
  ASSERT_EQ(task->GetProgress(done, total), S_OK);
  // The scan stands still here, so the progress must lie strictly between nothing and everything.
  EXPECT_GT(done, 0u);
  EXPECT_LT(done, total);
  // This has to come before Finish, which would otherwise wait for a thread that is held.
  pause.Resume();
  EXPECT_EQ(Finish(*task), S_OK);
  CIMTextMessageVector hits;
  EXPECT_EQ(task->TakeMessages(hits), S_OK);
  EXPECT_THAT(hits, testing::IsEmpty());
}

}  // namespace
