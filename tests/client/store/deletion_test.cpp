/*
 * Checks that a deletion takes exactly the messages it names, and that their bytes leave the files
 * as well. Messages go in through profile_ and are deleted through store_; then the tests look at
 * the history or search the raw files for known bytes. Some traces must be gone as soon as the
 * request returns, others only after Close, so the moment at which a file is read is part of what
 * is tested.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "fixture.h"

namespace {

using DeletionTest = StoreTest;

// Reads the raw bytes, so it also finds text in freed pages and in the index, which no query would
// show.
bool Holds(const fs::path& file, const std::string& bytes) {
  return ReadFile(file).find(bytes) != std::string::npos;
}

TEST_F(DeletionTest, EachRequestRemovesExactlyWhatItNames) {
  const CIMTextMessageVector messages = {
      Message(L"a", L"ann", 10), Message(L"b", L"ann", 20), Message(L"c", L"ann", 20, L"FM"),
      Message(L"d", L"ann", 30), Message(L"e", L"bob", 30), Message(L"f", L"bob", 40, L"FM"),
  };
  const auto notices = client::NewCoreObject<IHistoryDeleteService>();
  IMsgStoreTaskService& store = *store_;
  // Times of 0 and 0 set no limit, and other limits are inclusive: 20 to 30 takes b, c and d. An
  // empty type or partner does not narrow a request, but leaving out both is refused. A percent
  // sign is an ordinary character. An empty list of partners removes nothing rather than
  // everything, and the two notices leave the history alone.
  const struct {
    std::function<HRESULT()> request;
    // The uuids of the removed messages in one string, which works because each uuid is a single
    // letter.
    std::wstring_view removed;
    HRESULT result = S_OK;
  } cases[] = {
      {[&] {
         // A repeated message, an unknown uuid and an empty record do not make the request fail.
         return store.DeleteMessages({messages[1], messages[1], {.uuid = L"x"}, {}});
       },
       L"b"},
      {[&] { return store.DeleteHistory(L"IM", L"ann", 0, 0); }, L"abd"},
      {[&] { return store.DeleteHistory(L"", L"ann", 20, 30); }, L"bcd"},
      {[&] { return store.DeleteHistory(L" IM", L"", 30, 30); }, L"de"},
      {[&] { return store.DeleteHistory(L"", L"%", 0, 0); }, L""},
      {[&] { return store.DeleteHistory(L" ", L"", 0, 0); }, L"", E_INVALIDARG},
      {[&] { return store.DeleteByType(L"FM"); }, L"cf"},
      {[&] { return store.DeleteByType(L""); }, L"", E_INVALIDARG},
      {[&] {
         // Naming ann twice changes nothing. a at 10 and f at 40 lie outside the range.
         return store.DeleteByRange(L"IM FM", {L"ann", L"bob", L"ann"}, 20, 39);
       },
       L"bcde"},
      {[&] { return store.DeleteByRange(L"IM FM", {}, 0, 0); }, L""},
      {[&] { return store.DeleteByRange(L"IM FM", {L""}, 0, 0); }, L""},
      {[&] { return notices->OnConversationDeleted(L"ann"); }, L""},
      {[&] { return notices->OnMobileConversationDeleted(L"ann"); }, L""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    // Clears what the last case left, so that each one starts from the same six messages.
    store.DeleteByType(kEveryType);
    profile_->AddMessages(messages);
    EXPECT_EQ(each.request(), each.result);
    CIMTextMessageVector left = messages;
    std::erase_if(left,
                  [&](auto& message) { return CString(each.removed).Contains(message.uuid); });
    ExpectHistory(left);
  }
}

TEST_F(DeletionTest, DeletedRowsAreOverwrittenAtOnceInEveryFile) {
  // The 9000 dots make the row longer than SQLite's usual page of 4096 bytes, so it spills over
  // several pages. The word at both ends shows whether the first and the last of them are
  // overwritten.
  const CString text = L"secret" + CString(9000, L'.') + L"secret";
  profile_->AddMessages({Message(L"a", L"ann", 1, L"IM", text), Message(L"b", L"bob", 1)});
  // Shows that the text can be found in the file at all; without this the checks below could pass
  // for nothing.
  ASSERT_TRUE(Holds(database_, "secret"));
  store_->DeleteHistory({}, L"ann", 0, 0);
  for (const std::string& name : ListFolder(folder_)) {
    EXPECT_FALSE(Holds(folder_ / name, "secret")) << name;
  }
}

// A deletion changes how the search index works only while it runs.
TEST_F(DeletionTest, LeavesTheIndexSetAsItWasMade) {
  // Reads the settings stored in the file through a connection of its own, leaving out the version
  // entry.
  const auto options = [&] {
    SQLite::Database file(database_.string());
    SQLite::Statement rows(file,
                           "SELECT k, v FROM fragments_config WHERE k <> 'version' ORDER BY k");
    std::map<std::string, std::int64_t> found;
    while (rows.executeStep()) found[rows.getColumn(0).getString()] = rows.getColumn(1).getInt64();
    return found;
  };
  auto made = options();
  // SQLite's default, which may come to be written down.
  made.try_emplace("automerge", 4);
  profile_->AddMessages({Message(L"a", L"ann", 1, L"IM", L"qzx"), Message(L"b", L"bob", 1)});
  store_->DeleteHistory({}, L"ann", 0, 0);
  // automerge is expected in the file now, with the value it had before or else 4, because the
  // deletion has to put it back.
  EXPECT_EQ(options(), made);
  EXPECT_EQ(Search(L"qzx"), CIMTextMessageVector());
}

TEST_F(DeletionTest, NoTraceIsLeftOnceTheProfileHasClosed) {
  const CIMTextMessage kept = Message(L"b", L"bob", 1);
  profile_->AddMessages({Message(L"a", L"ann", 1, L"IM", L"qzx secret"), kept});
  // SQLite leaves an old copy of a row behind only now and then; this makes sure of one.
  RunSql(database_,
         "PRAGMA secure_delete = OFF; UPDATE messages SET contentex = 'moved' WHERE uuid = 'a'");
  const std::string indexedZx = "3e3c";

  store_->DeleteHistory({}, L"ann", 0, 0);
  // The deletion alone leaves both traces here, so it must be Close that removes them.
  ASSERT_TRUE(Holds(database_, "secret") && Holds(database_, indexedZx));
  Close();
  EXPECT_FALSE(Holds(database_, "secret"));
  EXPECT_FALSE(Holds(database_, indexedZx));
  // Opening again shows that the cleaning kept the other message and a working index.
  Open();
  ExpectHistory({kept});
}

TEST_F(DeletionTest, ALargeFileIsWrittenAnewOnlyAfterManyDeletionsButItsIndexAlways) {
  CIMTextMessageVector messages = {Message(L"a", L"ann", 1, L"IM", L"qzx")};
  // With 200 other messages, deleting the single one of ann is a small change.
  for (int i = 0; i < 200; ++i) messages.push_back(Message(std::to_wstring(i), L"bob", i));
  profile_->AddMessages(messages);
  constexpr std::uintmax_t kFreeBytes = 40'000'000;
  // Dropping the table leaves about 40 million bytes of free pages in the file, so its size tells
  // whether it has been written anew.
  RunSql(database_, "CREATE TABLE padding AS SELECT zeroblob(40000000); DROP TABLE padding");
  const std::string indexedZx = "3e3c";

  store_->DeleteHistory({}, L"ann", 0, 0);
  ASSERT_TRUE(Holds(database_, indexedZx));
  Close();
  EXPECT_FALSE(Holds(database_, indexedZx));
  EXPECT_GT(fs::file_size(database_), kFreeBytes);

  Open();
  // Takes the ten messages at times 1 to 10, enough for the next Close to write the file anew and
  // give the free space back.
  store_->DeleteHistory({}, L"bob", 1, 10);
  Close();
  EXPECT_LT(fs::file_size(database_), kFreeBytes);
}

}  // namespace
