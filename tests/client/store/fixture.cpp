/*
 * Supplies the store tests with messages, file access and short ways to run the store's tasks.
 * Open builds a profile, a core with the services over it, and the store_ taken from that core;
 * Close lets them go in reverse, so a test can read the files in between and open them again. The
 * task helpers start work that goes on after they return, and Finish polls it to its end.
 * ExpectHistory joins these parts by comparing three views of the history: the rows, the pages and
 * the search.
 */
#include "fixture.h"

#include <fstream>
#include <random>

#include <SQLiteCpp/Database.h>

CIMTextMessage Message(CString uuid, CString uid, std::int64_t time, CString type,
                       CString content) {
  return {
      .uuid = uuid, .msgtype = type, .uid = uid, .dtime = time, .content = content, .bsend = true};
}

CIMTextMessageVector RandomMessages(int count, unsigned seed) {
  const Texts uids = {L"cnvelmarann", L"cnvelmarbob", L"cnkemchnbob", L"cnvelmar王芳"};
  // IM fills three of the five places, so about three in five messages get it.
  const Texts types = {L"IM", L"IM", L"IM", L"OM", L"FM"};
  // U+5290 and U+4E00 share a code in the index.
  const Texts pieces = {L"the",  L"Then", L" ",   L" ",   L"STATION", L"nation", L"50%", L"a_b",
                        L"\"",   L"'",    L"*",   L"AND", L"你",      L"好",     L"一",  L"劐",
                        L"明天", L"Été",  L"ЖУК", L"жук", L"😀",       L"\n",     L"\\",  L"7"};
  // The standard fixes the output of this engine but not that of its distributions, so the draws
  // use a plain remainder to give the same messages with any library.
  std::mt19937 random(seed);
  const auto pick = [&](const Texts& texts) { return texts[random() % texts.size()]; };

  CIMTextMessageVector messages;
  for (int index = 0; index < count; ++index) {
    CString content;
    // Takes 0 to 6 pieces, so some messages are empty.
    for (int length = random() % 7; length > 0; --length) content += pick(pieces);
    // Spreads the messages over count / 4 + 1 times: 300 messages share 76 of them, about four to
    // each. The 1 also keeps the divisor from being 0 for a count below 4.
    const std::int64_t time = 1'600'000'000 + std::int64_t(random() % (count / 4 + 1)) * 1000;
    // The parts of a braced list are evaluated from left to right, which fixes the order of the
    // draws; the arguments of an ordinary call could be evaluated in another order.
    messages.push_back({Format(L"m%u-%d", seed, index), pick(types), pick(uids), pick(pieces),
                        pick(uids), time, content, L"<b>" + content + L"</b>",
                        std::uint8_t(random()), random() % 2 == 0, std::int32_t(random())});
  }
  return messages;
}

CIMTextMessageVector ByTime(CIMTextMessageVector messages) {
  // Must be stable, as messages of the same second are expected in the order of their arrival.
  std::ranges::stable_sort(messages, {}, &CIMTextMessage::dtime);
  return messages;
}

Texts UuidsOf(const CIMTextMessageVector& messages) {
  Texts uuids;
  for (const CIMTextMessage& message : messages) uuids.push_back(message.uuid);
  return uuids;
}

std::string ReadFile(const fs::path& path) {
  std::ostringstream bytes;
  // A file that cannot be opened gives an empty text, not an error.
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void RunSql(const fs::path& database, const std::string& statements) {
  SQLite::Database(database.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
      .exec(statements);
}

std::vector<std::string> ListFolder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(entry.path().lexically_relative(folder));
  }
  // The iterator promises no order, so sorting makes the lists comparable.
  std::ranges::sort(names);
  return names;
}

std::string FailureReason() {
  CComPtr<IErrorInfo> info;
  CString reason;
  if (GetErrorInfo(0, info) == S_OK) info->GetDescription(reason);
  return reason.Utf8();
}

HRESULT Finish(IStoreTask& task) {
  // Starting with 0 of 1 makes sure of at least one poll. A total of 0 would end the loop as if
  // the task had succeeded, hence the check.
  for (std::uint32_t done = 0, total = 1; done < total;) {
    if (const HRESULT result = task.GetProgress(done, total); FAILED(result)) return result;
    EXPECT_NE(total, 0u);
  }
  return S_OK;
}

void StoreTest::Open() {
  profile_ = client::Profile::Open(folder_);
  client::RegisterStoreServices(core_.emplace(folder_), profile_);
  store_ = client::NewCoreObject<IMsgStoreTaskService>();
}

void StoreTest::Close() {
  // The store and the core go before the profile, so that they no longer use it when its last
  // step, the closing of the database, is due. Tests read the file right after this.
  store_ = nullptr;
  core_.reset();
  profile_.reset();
}

CIMTextMessageVector StoreTest::AllPages(const MsgQuery& query, int pageSize) {
  // If the call leaves the count unset, the loop is skipped.
  int pageCount = -1;
  EXPECT_EQ(store_->GetPageCount(query, pageSize, pageCount), S_OK);
  CIMTextMessageVector all, page;
  for (int number = 1; number <= pageCount; ++number) {
    EXPECT_EQ(store_->GetPage(query, pageSize, number, page), S_OK);
    // 120 messages at 50 to a page need two full pages and a third with at least one message, so
    // an empty last page fails.
    EXPECT_GE(std::ssize(page), number < pageCount ? pageSize : 1);
    all.insert(all.end(), page.begin(), page.end());
  }
  return all;
}

CIMTextMessageVector StoreTest::Search(const CString& keyword, const CString& contacts,
                                       const CString& types, std::int64_t start,
                                       std::int64_t stop) {
  const CComPtr<IXParam> query = CreateXParam();
  query->Root().children = {{L"shortuid", contacts},
                            {L"keyword", keyword},
                            {L"msgtype", types},
                            {L"startDate", start},
                            {L"endDate", stop}};
  CComPtr<ISearchTask> task;
  store_->CreateSearchTask(task);
  task->SetQuery(query.get());
  task->Run();
  EXPECT_EQ(Finish(*task), S_OK);
  CIMTextMessageVector hits;
  EXPECT_EQ(task->TakeMessages(hits), S_OK);
  return hits;
}

CComPtr<IExportTask> StoreTest::StartExport(const fs::path& target, const CString& uids,
                                            const CString& types, std::int64_t start,
                                            std::int64_t stop) {
  CComPtr<IExportTask> task;
  store_->CreateExportTask(task);
  EXPECT_EQ(task->SetUp(FromNativePath(target), uids, types, start, stop, L"cnvelmarme"), S_OK);
  EXPECT_EQ(task->Run(), S_OK);
  return task;
}

CComPtr<IRestoreTask> StoreTest::StartRestore(const fs::path& source) {
  CComPtr<IRestoreTask> task;
  store_->CreateRestoreTask(task);
  EXPECT_EQ(task->SetSource(FromNativePath(source)), S_OK);
  EXPECT_EQ(task->Run(), S_OK);
  return task;
}

void StoreTest::ExpectHistory(const CIMTextMessageVector& messages) {
  EXPECT_EQ(profile_->AllMessages(), ByTime(messages));
  EXPECT_EQ(AllPages({.types = kEveryType}, 500), ByTime(messages));
  // Ignores case but not accents: "Then" counts, while "Été" alone does not, as it has no plain e.
  // Only the number of hits is compared with the search.
  const auto holdsE = [](const CIMTextMessage& m) { return m.content.Lowered().Contains(L"e"); };
  EXPECT_EQ(std::ssize(Search(L"e")), std::ranges::count_if(messages, holdsE));
}

fs::path StoreTest::OtherProfile(const CIMTextMessageVector& messages, const char* name) {
  // The profile is a temporary that goes at the end of this statement, so it is not held open when
  // the path is returned.
  client::Profile::Open(files_.Path() / name)->AddMessages(messages);
  return files_.Path() / name / "history.db";
}
