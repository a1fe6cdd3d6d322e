#include "browsing/deletion.h"

#include "foundation/core_access.h"

HRESULT DeleteHistoryOfNode(HisNodeType kind, const CString& uid) {
  return DeleteMessagesByList(kind, {uid});
}

HRESULT DeleteMessagesByList(HisNodeType kind, const PaStringVector& uids) {
  CComPtr<IHistoryDeleteService> service;
  HRESULT result = GetService(service);
  if (FAILED(result) || !service || !IsPartnerKind(kind)) return result;
  for (const CString& uid : uids) {
    result = kind == HisNodeType::kMobile ? service->OnMobileConversationDeleted(uid)
                                          : service->OnConversationDeleted(uid);
  }
  return result;
}

HRESULT DeleteMessagesByIds(const CComPtr<IMsgStoreTaskService>& store,
                            const CIMTextMessage& message) {
  return CatchResult([&] { return store->DeleteMessages({message}); });
}

HRESULT DeleteMessagesByRange(const CComPtr<IMsgStoreTaskService>& store, const CString& types,
                              const PaStringVector& uids, TimeRange range) {
  return CatchResult(
      [&] { return store->DeleteByRange(types, uids, range.startTime, range.stopTime); });
}
