#include <algorithm>
#include <deque>

#include "client/store/job.h"
#include "client/store/message_reader.h"
#include "client/store/message_row.h"
#include "client/store/services.h"
#include "client/store/sites.h"
#include "client/store/text_index.h"

namespace client {
namespace {

// A selection below this share of the history is read through, since the index would mostly offer
// candidates from outside it.
constexpr int kIndexedFromOneIn = 100;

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

// A message that was found, and where it goes in the answer.
struct Hit {
  std::size_t conversation = 0;
  Position position;
  std::size_t found = 0;

  auto operator<=>(const Hit&) const = default;
};

// Numbers the conversations of the selected timelines, by uid and type as the rows have them.
auto NumberConversations(const Timelines& timelines) {
  std::map<std::pair<std::string_view, std::string_view>, std::size_t> numbers;
  std::size_t number = 0;
  CString previous;
  for (const Timeline* timeline : timelines) {
    const CString uid = CString::FromUtf8(timeline->uid).Lowered();
    if (std::exchange(previous, uid) != uid) ++number;
    numbers[{timeline->uid, timeline->type}] = number;
  }
  return numbers;
}

struct Search {
  void Run(Job& job) {
    Transaction reading(profile->GetDatabase());
    const Catalogue& catalogue = *reading.GetCatalogue();
    if (!contactWords.empty()) selection.uids = UidsNamedBy(contactWords, catalogue);
    const Timelines timelines = catalogue.Select(selection);
    const auto conversations = NumberConversations(timelines);

    const std::vector<std::int64_t> candidates = Candidates(reading, timelines);
    job.BeginStage(ImportStage::kMessages, 95, std::ssize(candidates));
    std::deque<CIMTextMessage> found;
    std::vector<Hit> hits;
    for (const std::int64_t id : candidates) {
      job.Step();
      const MessageRow row = MessageRow::Load(reading.Sql(), id);
      if (!selection.range.Holds(row.dtime)) continue;
      const std::size_t* conversation = FindIn(conversations, {row.uid, row.msgtype});
      if (!conversation || !CString::FromUtf8(row.content).Lowered().Contains(keyword)) continue;
      hits.push_back({*conversation, {row.dtime, id}, found.size()});
      found.push_back(row.ToMessage());
    }

    std::ranges::sort(hits);
    messages.reserve(hits.size());
    for (const Hit& hit : hits) messages.push_back(std::move(found[hit.found]));
  }

  std::vector<std::int64_t> Candidates(Transaction& reading, const Timelines& timelines) const {
    const std::int64_t count = CountMessages(timelines, selection.range);
    if (keyword.empty() || count * kIndexedFromOneIn < reading.GetCatalogue()->MessageCount()) {
      return FindIds(reading, selection);
    }
    std::vector<std::int64_t> ids;
    for (Query row = FindCandidates(reading.Sql(), keyword); row.Next();) {
      ids.push_back(row.Number(0));
    }
    return ids;
  }

  ProfilePtr profile;
  std::vector<CString> contactWords;
  /// In lower case.
  CString keyword;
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
