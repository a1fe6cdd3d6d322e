#include "browsing/stored_hits.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/services.h"

namespace {

// The store answers with whole messages, which must not all be held a second time.
constexpr std::size_t kIdsPerLookUp = 1000;

}  // namespace

CIMTextMessageVector LookUpMessages(const PaStringVector& uuids) {
  CComPtr<IMessageLookupService> lookup;
  ThrowIfFailed(GetService<IParamServiceObject>()->GetMessageLookupService(lookup));
  CIMTextMessageVector found;
  ThrowIfFailed(lookup->GetMessages(uuids, found));
  return found;
}

void DropHit(MsgList& hits, const CString& uuid) {
  std::erase_if(hits, [&](const MsgListRecord& hit) { return hit.uuid == uuid; });
}

void DropDeletedHits(MsgList& hits) {
  // Asks for a few at a time, and holds no second list of them all.
  std::vector<bool> stored(hits.size());
  for (std::size_t first = 0; first < hits.size(); first += kIdsPerLookUp) {
    const std::size_t end = std::min(hits.size(), first + kIdsPerLookUp);
    PaStringVector uuids;
    for (std::size_t hit = first; hit < end; ++hit) uuids.push_back(hits[hit].uuid);
    std::unordered_set<CString> found;
    for (CIMTextMessage& message : LookUpMessages(uuids)) found.insert(std::move(message.uuid));
    for (std::size_t hit = first; hit < end; ++hit) stored[hit] = found.contains(hits[hit].uuid);
  }
  std::erase_if(hits, [&](const MsgListRecord& hit) { return !stored[&hit - hits.data()]; });
}
