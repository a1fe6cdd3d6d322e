#include "browsing/stored_hits.h"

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
  std::unordered_set<CString> stored;
  for (auto hit = hits.begin(); hit != hits.end();) {
    PaStringVector uuids;
    while (hit != hits.end() && uuids.size() < kIdsPerLookUp) uuids.push_back(hit++->uuid);
    for (CIMTextMessage& message : LookUpMessages(uuids)) stored.insert(std::move(message.uuid));
  }
  std::erase_if(hits, [&](const MsgListRecord& hit) { return !stored.contains(hit.uuid); });
}
