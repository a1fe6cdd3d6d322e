// The window: its start, browsing, searching and the export of a web archive.
#include <QProcess>
#include <cstdlib>
#include <map>

#include <SQLiteCpp/SQLiteCpp.h>
#include <unistd.h>

#include "bench/measure.h"
#include "bench/report.h"
#include "bench/samples.h"

namespace {

namespace fs = std::filesystem;
using Figures = std::map<QString, double>;

constexpr int kStarts = 21;
constexpr int kBrowsingRounds = 5;
// QProcess takes -1 as a wait without a time limit.
constexpr int kNoTimeLimit = -1;
// In which the two long talks have 10,000 and 1,000 messages.
constexpr std::size_t kExportSample = 100'000;

// Runs a program from beside this one. "start" is the time until its first line.
Figures Run(const char* program, const QStringList& arguments = {}) {
  QProcess process;
  Figures figures;
  figures["start"] = bench::Milliseconds([&] {
    // The link leads to the running executable, so its neighbours are found whatever the working
    // directory is.
    process.start((fs::read_symlink("/proc/self/exe").parent_path() / program).c_str(), arguments);
    // Returns at the first output, and also when the program ends without any, which the exit
    // check below then sees if it failed. Nothing is read here, so the parsing still gets the
    // whole output.
    process.waitForReadyRead(kNoTimeLimit);
  });
  if (!process.waitForFinished(kNoTimeLimit) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    throw std::runtime_error(program +
                             (" failed.\n" + process.readAllStandardError().toStdString()));
  }
  for (const QString& line : QString(process.readAllStandardOutput()).split('\n')) {
    // The line "turn 12.5" becomes figures["turn"] = 12.5, while "shown" has no space and is
    // passed over. A name that is printed twice keeps its last value.
    if (line.contains(' ')) figures[line.section(' ', 0, 0)] = line.section(' ', 1).toDouble();
  }
  return figures;
}

Figures Probe(const fs::path& profile, const char* job) {
  return Run("window_probe", {profile.c_str(), job});
}

// The medians of each contestant's figures. They take turns, so that a busy spell of the machine
// falls on all of them.
std::vector<Figures> InTurns(int rounds,
                             const std::vector<boost::function<Figures()>>& contestants) {
  // One map for each contestant, from a figure's name to its values over the rounds. Two rounds of
  // three contestants run in the order 0, 1, 2, 0, 1, 2.
  std::vector<std::map<QString, std::vector<double>>> samples(contestants.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < contestants.size(); ++i) {
      for (const auto& [name, value] : contestants[i]()) samples[i][name].push_back(value);
    }
  }
  std::vector<Figures> medians(contestants.size());
  for (std::size_t i = 0; i < contestants.size(); ++i) {
    // Each figure has a median of its own, so the figures of one contestant may stem from
    // different rounds.
    for (const auto& [name, values] : samples[i]) medians[i][name] = bench::Median(values);
  }
  return medians;
}

void MeasureStart(const fs::path& large, const fs::path& small, bench::Report& report) {
  const auto starts =
      InTurns(kStarts, {[&] { return Probe(large, "start"); },
                        [&] { return Probe(small, "start"); }, [] { return Run("bare_views"); }});
  // The indexes follow the list above: 0 is the large sample, 1 the small one and 2 the bare
  // views.
  report.AtMost("start / two empty web views", starts[0].at("start"), starts[2].at("start"), 2);
  report.AtMost("start / on 10,000 messages", starts[0].at("start"), starts[1].at("start"), 2);
}

void MeasureBrowsing(const fs::path& large, const fs::path& small, bench::Report& report) {
  const auto runs = InTurns(kBrowsingRounds, {[&] { return Probe(large, "browse"); },
                                              [&] { return Probe(small, "browse"); }});
  // Both figures come from the large sample. "append" is a single script that puts the recorded
  // entries of one page into the view again.
  report.AtMost("turn a page / one script call", runs[0].at("turn"), runs[0].at("append"), 3);
  const std::pair<std::string, const char*> actions[] = {{"select a contact", "select"},
                                                         {"turn a page", "turn"},
                                                         {"refresh", "refresh"},
                                                         {"open the by-date tree", "by-date"}};
  for (const auto& [action, name] : actions) {
    // at() throws for a figure that the probe did not print, which ends the benchmark instead of
    // comparing with zero.
    report.AtMost(action + " / on 10,000 messages", runs[0].at(name), runs[1].at(name), 2);
  }
  report.Under("memory while browsing", runs[0].at("memory"), 300);
}

// Deletes plainly, from a copy of the sample's messages with the same indexes, what the window
// deleted from `deleted`: the milliseconds of the statement, and how many it deleted.
std::pair<double, std::int64_t> DeletePlainly(const fs::path& sample, const fs::path& deleted,
                                              const fs::path& file) {
  // The messages table of an earlier file would make CREATE TABLE fail.
  fs::remove(file);
  SQLite::Database plain(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  const auto attach = [&](const fs::path& profile, const char* name) {
    SQLite::Statement statement(plain, std::string("ATTACH ? AS ") + name);
    statement.bind(1, (profile / "history.db").string());
    statement.exec();
  };
  attach(sample, "sample");
  attach(deleted, "deleted");
  // Filling the table is not timed here, so the indexes can wait until the rows are in. The DELETE
  // then has the same ones to keep up as the sample.
  plain.exec(
      "CREATE TABLE messages AS SELECT * FROM sample.messages WHERE 0;"
      "INSERT INTO messages SELECT * FROM sample.messages");
  // Indexes that SQLite makes by itself for UNIQUE or PRIMARY KEY constraints have no SQL text, so
  // there is nothing to run for them.
  SQLite::Statement indexes(plain,
                            "SELECT sql FROM sample.sqlite_master WHERE type = 'index' AND "
                            "tbl_name = 'messages' AND sql IS NOT NULL");
  while (indexes.executeStep()) plain.exec(indexes.getColumn(0).getString());
  // Collects each uid with at least one message that the window removed; the DELETE below then
  // takes all messages of these. Had the window removed 9 of a partner's 10 messages, the plain
  // count would be 10 against a difference of 9, and MeasureDeletion would throw.
  plain.exec(
      "CREATE TEMP TABLE gone(uid TEXT PRIMARY KEY);"
      "INSERT INTO gone SELECT DISTINCT uid FROM messages "
      "WHERE uuid NOT IN (SELECT uuid FROM deleted.messages);"
      "DETACH sample; DETACH deleted; PRAGMA cache_size = -32000");

  int count = 0;
  // exec answers how many rows the statement changed.
  const double time =
      bench::Milliseconds([&] { count = plain.exec("DELETE FROM messages WHERE uid IN gone"); });
  return {time, count};
}

void MeasureDeletion(const fs::path& folder, const fs::path& large, bench::Report& report) {
  const fs::path scratch = folder / "window-scratch";
  const fs::path profile = scratch / "profile";
  const std::pair<std::string, const char*> deletions[] = {
      {"a group", "delete-group"}, {"a conversation", "delete-conversation"}};
  for (const auto& [what, job] : deletions) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // Each job deletes from a fresh copy, so the second starts from the full sample again and the
    // shared one stays whole.
    fs::copy(large, profile, fs::copy_options::recursive);
    SQLite::Database before((large / "history.db").string());
    const Figures deletion = Probe(profile, job);
    const auto [plain, count] = DeletePlainly(large, profile, scratch / "plain.db");
    SQLite::Database after((profile / "history.db").string());
    // The row counts of the untouched sample and the profile after the job differ by what the
    // window deleted. Unless the plain DELETE took as many, the two times are not for the same
    // work.
    if (count != before.execAndGet("SELECT count(*) FROM messages").getInt64() -
                     after.execAndGet("SELECT count(*) FROM messages").getInt64()) {
      throw std::runtime_error("The window deleted other messages than those of its partners.");
    }
    report.AtMost("deleting " + what + " of " + std::to_string(count) + " / plain delete",
                  deletion.at("time"), plain, 2);
    report.Under("longest wait of the window meanwhile", deletion.at("stall"), 200, "ms");
  }
  // Reached only when nothing threw, which is why the loop also empties the folder before each
  // job.
  fs::remove_all(scratch);
}

void MeasureWindow(const fs::path& folder, bench::Report& report) {
  // The bare program gets the engine as the window sets it up.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Set before the first probe, because a child process gets its environment when it starts. The
  // last argument 1 replaces a value that is already there, while the 0 above leaves the caller's
  // choice of platform alone.
  setenv("QT_QUICK_BACKEND", "software", 1);
  // Chromium does not start as root with its sandbox on, so only root gets the flag that turns it
  // off.
  setenv("QTWEBENGINE_CHROMIUM_FLAGS",
         geteuid() == 0 ? "--disable-gpu --no-sandbox" : "--disable-gpu", 1);

  const fs::path large = bench::SampleProfile(folder, bench::kLargeSample);
  const fs::path small = bench::SampleProfile(folder, bench::kSmallSample);
  MeasureStart(large, small, report);
  MeasureBrowsing(large, small, report);

  const Figures search = Probe(large, "search");
  // Ten times the hits may take twelve times as long: the cost may grow in step with the hits,
  // with a little room, but not with their square.
  report.AtMost("search, 100,000 hits / 10,000", search.at("many"), search.at("few"), 12);
  report.Under("memory with 100,000 hits", search.at("memory"), 1024);
  // What it held before its hits were held once.
  report.Under("memory with a search for \"e\"", Probe(large, "common").at("memory"), 842);

  const Figures archive = Probe(bench::SampleProfile(folder, kExportSample), "export");
  // The same rule as for the search: ten times the messages, at most twelve times the time.
  report.AtMost("web archive, 10,000 messages / 1,000", archive.at("many"), archive.at("few"), 12);

  MeasureDeletion(folder, large, report);
}

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv, MeasureWindow); }
