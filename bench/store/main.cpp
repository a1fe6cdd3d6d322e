// The message store against plain SQL, on a million messages.
#include <algorithm>
#include <random>

#include <SQLiteCpp/SQLiteCpp.h>

#include "bench/measure.h"
#include "bench/report.h"
#include "bench/samples.h"
#include "client/core/core.h"
#include "client/sample/sample.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using bench::Milliseconds;

constexpr wchar_t kEveryType[] = L"IM ARM OM FM SM ACM SSM GM IBM OBM OTM ATOM MM TM BM TTM RM";
constexpr std::size_t kKeywordCount = 41;
constexpr std::size_t kMostHits = 2000;
constexpr int kKeywordTries = 5000;
constexpr int kCommonWordRuns = 5;
constexpr double kMemoryLimit = 100;

void Require(bool condition, const char* complaint) {
  if (!condition) throw std::runtime_error(complaint);
}

void Check(HRESULT result) {
  if (FAILED(result)) throw _com_error(result);
}

void RunToEnd(IStoreTask& task) {
  Check(task.Run());
  // The starting values 0 and 1 make the loop ask at least once. It ends when done reaches total,
  // and a failed call throws out of it.
  for (std::uint32_t done = 0, total = 1; done < total;) Check(task.GetProgress(done, total));
}

// A running core over one profile.
class Store {
 public:
  explicit Store(const fs::path& folder) : profile_(client::Profile::Open(folder)), core_(folder) {
    client::RegisterStoreServices(core_, profile_);
    CComPtr<IDuDezo> core;
    Check(GetDuDezo(core));
    Check(ReceiveInterface(service_, [&](void** raw) {
      return core->CreateInstance(IMsgStoreTaskService::kClsid, IMsgStoreTaskService::kIid, raw);
    }));
  }

  IMsgStoreTaskService* operator->() { return service_.get(); }

  // Asks for pages of one message, so that the number of pages is the number of messages.
  // MeasureChanges passes an empty uid to count the whole store.
  std::size_t Count(const CString& uid) {
    int count = 0;
    Check(service_->GetPageCount({uid, kEveryType}, 1, count));
    return count;
  }

  // Runs one search task over the types in kEveryType and takes its messages out, so a caller that
  // times this also times the handing over of the hits.
  std::size_t Search(const CString& keyword) {
    const CComPtr<IXParam> query = CreateXParam();
    query->Root().children = {{L"keyword", keyword}, {L"msgtype", CString(kEveryType)}};
    CComPtr<ISearchTask> task;
    Check(service_->CreateSearchTask(task));
    Check(task->SetQuery(query.get()));
    RunToEnd(*task);
    CIMTextMessageVector hits;
    Check(task->TakeMessages(hits));
    return hits.size();
  }

 private:
  // Members are destroyed in reverse order: the service is released first, then the core, then
  // this reference to the profile. Keep the order of these three, which is also the order in which
  // the constructor needs them.
  std::shared_ptr<client::Profile> profile_;
  client::Core core_;
  CComPtr<IMsgStoreTaskService> service_;
};

// Reads the hits, as a search must.
std::size_t Scan(SQLite::Database& plain, const CString& keyword) {
  SQLite::Statement rows(plain, "SELECT * FROM messages WHERE content LIKE ? ESCAPE '^'");
  // The escape character has to be doubled first, or the carets put before % and _ would be
  // doubled as well. The keyword 50%_a^ becomes 50^%^_a^^, so a search for % looks for a percent
  // sign and does not match everything.
  const CString escaped = keyword.Replaced(L"^", L"^^").Replaced(L"%", L"^%").Replaced(L"_", L"^_");
  rows.bind(1, '%' + escaped.Utf8() + '%');
  // Each column of each hit is converted and kept, so that the scan pays for reading its rows and
  // not just for finding them.
  std::vector<std::vector<CString>> hits;
  while (rows.executeStep()) {
    std::vector<CString>& hit = hits.emplace_back();
    for (int column = 0; column < rows.getColumnCount(); ++column) {
      hit.push_back(CString::FromUtf8(rows.getColumn(column).getText()));
    }
  }
  return hits.size();
}

// Two to twelve characters from a random place in a random message.
CString RandomKeyword(SQLite::Database& plain, std::mt19937& random) {
  // Ids may have gaps, so the row is looked for from the random id onwards. Contents of fewer than
  // two characters are passed over, which keeps the divisor content.size() - 1 below from being
  // zero.
  SQLite::Statement row(plain,
                        "SELECT content FROM messages WHERE id >= ? AND length(content) > 1");
  row.bind(1, std::int64_t(random() % bench::kLargeSample));
  Require(row.executeStep(), "The sample is too small.");
  const CString content = CString::FromUtf8(row.getColumn(0).getText());
  // The start is at most size - 2, so at least two characters are left: a content of 5 gives a
  // start from 0 to 3. The length asked for is 2 to 12, and substr cuts it off at the end of the
  // content.
  return content.substr(random() % (content.size() - 1), 2 + random() % 11);
}

void MeasureSearch(const fs::path& sample, bench::Report& report) {
  Store store(sample);
  SQLite::Database plain((sample / "history.db").string());
  // The fixed seed gives the same sequence of random numbers in each run, so that results can be
  // compared.
  std::mt19937 random(1);
  std::vector<double> searches, scans;
  for (int tries = 0; searches.size() < kKeywordCount; ++tries) {
    Require(tries < kKeywordTries, "The sample has too few rare keywords.");
    const CString keyword = RandomKeyword(plain, random);
    std::size_t hits = 0, scanned = 0;
    const double search = Milliseconds([&] { hits = store.Search(keyword); });
    // A keyword with too many hits is dropped before it is scanned for. It uses up a try but does
    // not count towards kKeywordCount, so both vectors keep the same length.
    if (hits > kMostHits) continue;
    searches.push_back(search);
    // The keyword was cut from a stored message, so the scan has to find at least that one.
    scans.push_back(Milliseconds([&] { scanned = Scan(plain, keyword); }));
    // LIKE folds the case of ASCII only, so it may find fewer.
    Require(hits >= scanned && scanned > 0, "The search lost a hit.");
  }
  const double scan = bench::Median(scans);
  // Both rows share the scans' median as their reference: a typical search may take a tenth of it,
  // and even the slowest search no more than the whole.
  report.AtMost("search, median / LIKE scan", bench::Median(searches), scan, 0.1);
  report.AtMost("search, slowest / LIKE scan", std::ranges::max(searches), scan, 1);

  // With very many hits, reading them is most of the cost. The two take turns, so that a busy
  // spell of the machine falls on both.
  for (const CString keyword : {L"the", L"的", L"e", L"%"}) {
    std::vector<double> times, references;
    for (int run = 0; run < kCommonWordRuns; ++run) {
      times.push_back(Milliseconds([&] { store.Search(keyword); }));
      references.push_back(Milliseconds([&] { Scan(plain, keyword); }));
    }
    report.AtMost("search for \"" + keyword.Utf8() + "\" / LIKE scan", bench::Median(times),
                  bench::Median(references), 1);
  }
}

// Into a table that can be merged by id and read by partner, as a history must.
double CopyPlainly(SQLite::Database& plain, const fs::path& sample) {
  SQLite::Statement attach(plain, "ATTACH ? AS sample");
  attach.bind(1, (sample / "history.db").string());
  attach.exec();
  // WHERE 0 takes over the columns without any rows. The indexes exist before the timed INSERT, so
  // that the time includes keeping them up to date. A negative cache_size counts KiB, here 32,000.
  plain.exec(
      "CREATE TABLE messages AS SELECT * FROM sample.messages WHERE 0;"
      "CREATE UNIQUE INDEX main.by_uuid ON messages(uuid);"
      "CREATE INDEX main.by_partner ON messages(uid, dtime);"
      "PRAGMA cache_size = -32000");
  return Milliseconds(
      [&] { plain.exec("INSERT INTO main.messages SELECT * FROM sample.messages"); });
}

void MeasureTask(const std::string& name, IStoreTask& task, double copy, double limit,
                 bench::Report& report) {
  double time = 0;
  // One run of the task gives both figures. The clock is the inner of the two, so that trimming
  // the heap and reading /proc are not timed.
  const double memory = bench::ExtraMemory([&] { time = Milliseconds([&] { RunToEnd(task); }); });
  report.AtMost(name + " / plain copy", time, copy, limit);
  report.Under(name + ", memory above idle", memory, kMemoryLimit);
}

void MeasureChanges(const fs::path& sample, const fs::path& scratch, bench::Report& report) {
  SQLite::Database plain((scratch / "plain.db").string(),
                         SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // Timed once, as the reference for both the export and the restore. The table that it fills is
  // used again for the plain delete at the end.
  const double copy = CopyPlainly(plain, sample);
  const CString backup = FromNativePath(scratch / "backup.wmd");
  {
    // This scope closes the store on the sample before the one on the restored profile is opened.
    Store store(sample);
    CComPtr<IExportTask> task;
    Check(store->CreateExportTask(task));
    Check(task->SetUp(backup, {}, kEveryType, 0, 0, client::kSampleUser));
    MeasureTask(".wmd export", *task, copy, 2, report);
  }

  Store store(scratch / "restored");
  CComPtr<IRestoreTask> task;
  Check(store->CreateRestoreTask(task));
  Check(task->SetSource(backup));
  MeasureTask("restore", *task, copy, 6, report);
  Require(store.Count({}) == bench::kLargeSample, "Export and restore lost messages.");

  const CString uid = client::kSampleLongTalk;
  // Prepared and bound ahead of time, so that only its execution is measured.
  SQLite::Statement deletion(plain, "DELETE FROM main.messages WHERE uid = ?");
  deletion.bind(1, uid.Utf8());
  const std::size_t count = store.Count(uid);
  // The two deletions work on different databases, so it does not matter in which order these
  // arguments are evaluated.
  report.AtMost("deleting a conversation of " + std::to_string(count) + " / plain delete",
                Milliseconds([&] { Check(store->DeleteHistory({}, uid, 0, 0)); }),
                Milliseconds([&] { deletion.exec(); }), 5);
  Require(store.Count(uid) == 0, "The deletion left messages.");
}

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(argc, argv, [](const fs::path& folder, bench::Report& report) {
    const fs::path sample = bench::SampleProfile(folder, bench::kLargeSample);
    MeasureSearch(sample, report);

    const fs::path scratch = folder / "store-scratch";
    // A run that threw did not reach the removal at the end. Its plain.db would make CREATE TABLE
    // fail in CopyPlainly.
    fs::remove_all(scratch);
    fs::create_directory(scratch);
    MeasureChanges(sample, scratch, report);
    fs::remove_all(scratch);
  });
}
