#include "fixture.h"

namespace {

using DeletionTest = StoreTest;

TEST_F(DeletionTest, EachRequestRemovesExactlyWhatItNames) {
  const CIMTextMessageVector messages = {
      Message(L"a", L"ann", 10), Message(L"b", L"ann", 20), Message(L"c", L"ann", 20, L"FM"),
      Message(L"d", L"ann", 30), Message(L"e", L"bob", 30), Message(L"f", L"bob", 40, L"FM"),
  };
  const auto notices = Make<IHistoryDeleteService>();
  IMsgStoreTaskService& store = *store_;
  const struct {
    std::function<HRESULT()> request;
    std::wstring_view removed;
    HRESULT result = S_OK;
  } cases[] = {
      {[&] {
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
    store.DeleteByType(kEveryType);
    profile_->AddMessages(messages);
    EXPECT_EQ(each.request(), each.result);
    CIMTextMessageVector left = messages;
    std::erase_if(left,
                  [&](auto& message) { return CString(each.removed).Contains(message.uuid); });
    ExpectHistory(left);
  }
}

TEST_F(DeletionTest, DeletedTextIsGoneFromEveryFileOfTheProfile) {
  // Mixed with others and deleted in rounds, so that rows move between pages before they go.
  constexpr int kRounds = 4;
  CIMTextMessageVector messages = RandomMessages(4000, 2);
  for (std::size_t index = 0; index < messages.size(); ++index) {
    const int round = std::hash<CString>()(messages[index].uuid) % (kRounds + 1);
    messages[index].uid = Format(L"partner%d", round);
    messages[index].content = Format(L"secret%d", round) + CString(index % 50 ? 0 : 9000, L'.');
  }
  profile_->AddMessages(messages);

  for (int round = 0; round < kRounds; ++round) {
    const std::string secret = "secret" + std::to_string(round);
    ASSERT_NE(ReadFile(database_).find(secret), secret.npos);
    ASSERT_EQ(store_->DeleteHistory({}, Format(L"partner%d", round), 0, 0), S_OK);
    for (const std::string& name : ListFolder(folder_)) {
      EXPECT_EQ(ReadFile(folder_ / name).find(secret), secret.npos) << secret << " in " << name;
    }
  }
}

TEST_F(DeletionTest, TheSearchIndexForgetsDeletedTextWhenTheProfileCloses) {
  // The index's codes for "zx".
  const std::string term = "3e3c";
  profile_->AddMessages({Message(L"a", L"ann", 1, L"IM", L"qzx"), Message(L"b", L"bob", 1)});
  ASSERT_NE(ReadFile(database_).find(term), term.npos);
  store_->DeleteHistory({}, L"ann", 0, 0);
  Close();
  EXPECT_EQ(ReadFile(database_).find(term), term.npos);
  Open();
  ExpectHistory({Message(L"b", L"bob", 1)});
}

}  // namespace
