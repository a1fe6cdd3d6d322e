#include <algorithm>
#include <unordered_map>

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

// Each conversation's together, in the order of `partners`; `hits` come by arrival.
CIMTextMessageVector Arranged(CIMTextMessageVector hits,
                              const std::vector<const Partner*>& partners) {
  std::unordered_map<CString, std::size_t> places;
  for (const Partner* partner : partners) {
    const std::size_t place = places.size();
    places[partner->entry.uid.Lowered()] = place;
  }
  std::vector<std::tuple<std::size_t, std::int64_t, std::size_t>> order;
  for (const CIMTextMessage& hit : hits) {
    order.emplace_back(places.at(hit.uid.Lowered()), hit.dtime, order.size());
  }
  std::ranges::sort(order);

  CIMTextMessageVector arranged;
  arranged.reserve(hits.size());
  for (const auto& [place, time, index] : order) arranged.push_back(std::move(hits[index]));
  return arranged;
}

struct Search {
  void Run(Job& job) {
    Transaction reading(profile->GetDatabase());
    Connection& sql = reading.Sql();
    const Catalogue& catalogue = *reading.GetCatalogue();
    if (!contactWords.empty()) selection.uids = UidsNamedBy(contactWords, catalogue);

    std::set<CString> uids;
    if (selection.uids) uids.insert(selection.uids->begin(), selection.uids->end());
    const auto selected = [&](const CIMTextMessage& message) {
      return std::ranges::count(*selection.types, message.msgtype) &&
             (!selection.uids || uids.contains(message.uid.Lowered()));
    };

    const std::vector<std::int64_t> candidates = Candidates(reading);
    job.BeginStage(ImportStage::kMessages, 95, std::ssize(candidates));
    CIMTextMessageVector hits;
    for (const std::int64_t id : candidates) {
      job.Step();
      if (!HasKeywordInRange(sql, id)) continue;
      CIMTextMessage message = MessageRow::Load(sql, id).ToMessage();
      if (selected(message)) hits.push_back(std::move(message));
    }
    messages = Arranged(std::move(hits), catalogue.PartnersOf(selection));
  }

  std::vector<std::int64_t> Candidates(Transaction& reading) const {
    const Catalogue& catalogue = *reading.GetCatalogue();
    const std::int64_t count = CountMessages(catalogue.Select(selection), selection.range);
    if (keyword.empty() || count * kIndexedFromOneIn < catalogue.MessageCount()) {
      return FindIds(reading, selection);
    }
    std::vector<std::int64_t> ids;
    for (Query row = FindCandidates(reading.Sql(), keyword); row.Next();) {
      ids.push_back(row.Number(0));
    }
    return ids;
  }

  bool HasKeywordInRange(Connection& sql, std::int64_t id) const {
    Query row = sql.Ask("SELECT content FROM messages WHERE id = ? AND dtime BETWEEN ? AND ?", id,
                        selection.range.start, selection.range.stop);
    return row.Next() && row.Text(0).Lowered().Contains(keyword);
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
