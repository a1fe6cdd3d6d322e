#include <algorithm>
#include <future>
#include <numeric>
#include <span>
#include <thread>
#include <unordered_map>

#include "client/store/job.h"
#include "client/store/keyword.h"
#include "client/store/message_reader.h"
#include "client/store/message_row.h"
#include "client/store/services.h"
#include "client/store/sites.h"
#include "client/store/text_index.h"

namespace client {
namespace {

constexpr int kContentColumn = 6;
// Reading a message by its id takes about as long as reading this many in a row.
constexpr std::int64_t kRowsPerLookUp = 10;
// Reading fewer rows is quicker than starting a thread and opening a view for them.
constexpr std::int64_t kFewestIdsAPart = 20000;
// How often the threads that read tell how far they are.
constexpr std::int64_t kIdsAStep = 1000;
// A search leaves the other cores to the rest of the program.
constexpr unsigned kMostThreads = 4;

unsigned MostThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads); }

template <class Value>
Value ChildValue(const XParamNode& root, const wchar_t* name) {
  const auto child = std::ranges::find(root.children, name, &XParamNode::name);
  const Value* value = child == root.children.end() ? nullptr : std::get_if<Value>(&child->value);
  return value ? *value : Value();
}

std::vector<CString> UidsNamedBy(const std::vector<CString>& words, const Catalogue& catalogue) {
  std::set<CString> wanted;
  for (const CString& word : words) wanted.insert(word.Lowered());
  std::vector<CString> uids;
  for (const Partner* partner : catalogue.Partners()) {
    const CString uid = partner->entry.uid.Lowered();
    if (wanted.contains(uid) || wanted.contains(ShortUidOf(uid))) uids.push_back(uid);
  }
  return uids;
}

// Tells the conversation of a row of the selected timelines, by its uid and type.
class Conversations {
 public:
  explicit Conversations(const Timelines& timelines) {
    std::size_t number = 0;
    CString previous;
    for (const Timeline* timeline : timelines) {
      const CString uid = CString::FromUtf8(timeline->uid).Lowered();
      if (std::exchange(previous, uid) != uid) ++number;
      numbers_[{timeline->uid, timeline->type}] = number;
    }
    count_ = number + 1;
  }
  Conversations(const Conversations&) = delete;
  Conversations& operator=(const Conversations&) = delete;

  /// The numbers are below this.
  std::size_t Count() const { return count_; }

 private:
  using Key = std::pair<std::string_view, std::string_view>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      const std::hash<std::string_view> hash;
      return hash(key.first) * 31 + hash(key.second);
    }
  };
  using Numbers = std::unordered_map<Key, std::size_t, KeyHash>;

 public:
  /// Finds the conversations of rows for one thread.
  class Finder {
   public:
    explicit Finder(const Conversations& conversations)
        : numbers_(conversations.numbers_), last_(numbers_.end()) {}

    /// Null for a row of a timeline that is not selected.
    const std::size_t* Find(std::string_view uid, std::string_view type) {
      // A conversation's messages mostly come one after the other.
      if (last_ == numbers_.end() || last_->first != Key{uid, type})
        last_ = numbers_.find({uid, type});
      return last_ == numbers_.end() ? nullptr : &last_->second;
    }

   private:
    const Numbers& numbers_;
    Numbers::const_iterator last_;
  };

 private:
  Numbers numbers_;
  std::size_t count_ = 0;
};

// The messages that a search finds, kept as rows until they are put in the order of the answer.
class Hits {
 public:
  explicit Hits(std::size_t conversationCount) : conversationCount_(conversationCount) {}

  /// From a row of `MESSAGE_COLUMNS`; `conversation` is less than the count.
  void Add(std::size_t conversation, Position position, const Query& row) {
    found_.push_back({conversation, position, rows_.Add(row)});
  }

  /// Takes the hits of `later`, which came after these.
  void Append(Hits&& later) {
    if (found_.empty()) {
      found_ = std::move(later.found_);
    } else {
      found_.insert(found_.end(), later.found_.begin(), later.found_.end());
    }
    later.found_ = {};
    rows_.Append(std::move(later.rows_));
  }

  /// Each conversation's together, and by time. Empties this.
  CIMTextMessageVector TakeInOrder() {
    // Each conversation's place in the answer, and then where its next hit goes.
    std::vector<std::size_t> next(conversationCount_ + 1);
    for (const Found& found : found_) ++next[found.conversation + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    const std::vector<std::size_t> starts = next;
    std::vector<Found> ordered(found_.size());
    for (const Found& found : found_) ordered[next[found.conversation]++] = found;
    found_ = {};

    // Rows come by arrival, which is nearly always the order of time.
    for (std::size_t conversation = 0; conversation < conversationCount_; ++conversation) {
      const auto hits = std::span(ordered).subspan(starts[conversation],
                                                   starts[conversation + 1] - starts[conversation]);
      if (!std::ranges::is_sorted(hits, {}, &Found::position)) {
        std::ranges::sort(hits, {}, &Found::position);
      }
    }

    // With very many hits, making their messages takes as long as finding them, so a few threads
    // share it.
    CIMTextMessageVector messages(ordered.size());
    const auto make = [&](std::size_t part, std::size_t parts) {
      const std::size_t end = ordered.size() * (part + 1) / parts;
      for (std::size_t at = ordered.size() * part / parts; at < end; ++at) {
        messages[at] = MessageRows::Message(ordered[at].row);
      }
    };
    const std::size_t parts =
        std::clamp<std::size_t>(ordered.size() / kFewestAPart, 1, MostThreads());
    {
      // Their destructors wait, also when a part fails.
      std::vector<std::future<void>> others;
      for (std::size_t part = 1; part < parts; ++part) {
        others.push_back(std::async(std::launch::async, make, part, parts));
      }
      make(0, parts);
      for (std::future<void>& other : others) other.get();
    }
    rows_ = {};
    return messages;
  }

 private:
  struct Found {
    std::size_t conversation = 0;
    Position position;
    const char* row = nullptr;
  };

  // Fewer are made quicker than a thread starts.
  static constexpr std::size_t kFewestAPart = 20000;

  std::size_t conversationCount_;
  std::vector<Found> found_;
  MessageRows rows_;
};

struct Search {
  void Run(Job& job) {
    Transaction reading(profile->GetDatabase());
    const Catalogue& catalogue = *reading.GetCatalogue();
    if (!contactWords.empty()) selection.uids = UidsNamedBy(contactWords, catalogue);
    const Timelines timelines = catalogue.Select(selection);
    const Conversations conversations(timelines);
    Connection& sql = reading.Sql();
    const Keyword keyword(lowered);

    // Looks up the fewest messages, or reads them all when that is quicker.
    const std::int64_t selected = CountMessages(timelines, selection.range);
    const std::int64_t mostLookUps = catalogue.MessageCount() / kRowsPerLookUp;
    std::optional<std::vector<std::int64_t>> ids;
    if (!keyword.IsEmpty()) {
      ids = FindCandidates(sql, lowered, std::size_t(std::min(selected, mostLookUps)));
    }
    if (!ids && selected <= mostLookUps) ids = FindIds(reading, selection);

    Hits hits(conversations.Count());
    if (ids) {
      job.BeginStage(ImportStage::kMessages, 95, std::ssize(*ids));
      Keeper keep{selection.range, Conversations::Finder(conversations), hits};
      for (const std::int64_t id : *ids) {
        job.Step();
        Query row = sql.Ask("SELECT " MESSAGE_COLUMNS " FROM messages WHERE id = ?", id);
        if (!row.Next()) throw StoreError("its file is damaged");
        if (keyword.IsIn(row.Bytes(kContentColumn))) keep(row, id);
      }
    } else {
      ReadAll(job, reading, conversations, hits);
    }
    messages = hits.TakeInOrder();
  }

  // Keeps the message of a row of `MESSAGE_COLUMNS` whose text holds the keyword.
  struct Keeper {
    void operator()(const Query& row, std::int64_t id) {
      enum { kType = 1, kUid = 2 };
      const std::int64_t time = MessageRow::ReadTime(row);
      if (!range.Holds(time)) return;
      const std::size_t* conversation = finder.Find(row.Bytes(kUid), row.Bytes(kType));
      if (conversation) hits.Add(*conversation, {time, id}, row);
    }

    TimeRange range;
    Conversations::Finder finder;
    Hits& hits;
  };

  // Reads every message. A few threads share that, each with a view of its own that sees what
  // `reading` does; a part for which no such view can be had is left to `reading`.
  void ReadAll(Job& job, Transaction& reading, const Conversations& conversations, Hits& hits) {
    const std::int64_t end = reading.Sql().Number("SELECT max(id) FROM messages") + 1;
    job.BeginStage(ImportStage::kMessages, 95, end);
    const std::size_t parts =
        std::clamp<std::size_t>(std::size_t(end / kFewestIdsAPart), 1, MostThreads());
    const auto start = [&](std::size_t part) {
      return end * std::int64_t(part) / std::int64_t(parts);
    };
    const auto read = [&](Connection& sql, std::size_t part) {
      Hits found(conversations.Count());
      Keeper keep{selection.range, Conversations::Finder(conversations), found};
      ReadIds(job, sql, start(part), start(part + 1), keep);
      return found;
    };

    std::vector<std::unique_ptr<Transaction>> views;
    for (std::size_t part = 1; part < parts; ++part) views.push_back(reading.Beside());
    // Their destructors wait, also when a part fails.
    std::vector<std::future<Hits>> others(views.size());
    for (std::size_t part = 1; part < parts; ++part) {
      if (Transaction* const view = views[part - 1].get()) {
        others[part - 1] =
            std::async(std::launch::async, [&, view, part] { return read(view->Sql(), part); });
      }
    }
    hits.Append(read(reading.Sql(), 0));
    for (std::size_t part = 1; part < parts; ++part) {
      std::future<Hits>& other = others[part - 1];
      hits.Append(other.valid() ? other.get() : read(reading.Sql(), part));
    }
  }

  // Gives `keep` the rows with an id from `from` to before `to` whose text holds the keyword. They
  // are asked for a step at a time, so that the progress moves, and a stop is seen, also where few
  // rows hold it.
  void ReadIds(Job& job, Connection& sql, std::int64_t from, std::int64_t to, Keeper& keep) {
    constexpr int kIdColumn = 11;
    for (std::int64_t step = from; step < to; step += kIdsAStep) {
      const std::int64_t stepEnd = std::min(step + kIdsAStep, to);
      // SQLite reads no further column of a row whose text does not hold the keyword.
      for (Query row = sql.Ask("SELECT " MESSAGE_COLUMNS ", id FROM messages "
                               "WHERE id >= ? AND id < ? AND holds_keyword(content, ?)",
                               step, stepEnd, lowered);
           row.Next();) {
        keep(row, row.Number(kIdColumn));
      }
      job.Advance(stepEnd - step);
    }
  }

  ProfilePtr profile;
  std::vector<CString> contactWords;
  /// In lower case.
  CString lowered;
  Selection selection;
  CIMTextMessageVector messages;
};

class SearchTask : public StoreTask<ISearchTask, Search> {
 public:
  explicit SearchTask(ProfilePtr profile) : profile_(std::move(profile)) {}

  HRESULT SetQuery(IXParam* query) override {
    if (!query) return E_POINTER;
    const XParamNode& root = query->Root();
    // Either bound may be left out on its own.
    const std::int64_t stop = ChildValue<std::int64_t>(root, L"endDate");
    return SetWork({profile_, Words(ChildValue<CString>(root, L"shortuid")),
                    ChildValue<CString>(root, L"keyword").Lowered(),
                    Selection::Of({.types = ChildValue<CString>(root, L"msgtype"),
                                   .start = ChildValue<std::int64_t>(root, L"startDate"),
                                   .stop = stop == 0 ? kLastTime : stop})});
  }
  HRESULT TakeMessages(CIMTextMessageVector& hits) override { return TakeResult(hits); }

 private:
  ProfilePtr profile_;
};

}  // namespace

CComPtr<ISearchTask> MakeSearchTask(ProfilePtr profile) {
  return MakeCom<SearchTask>(std::move(profile));
}

}  // namespace client
