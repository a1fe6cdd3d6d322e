#include "browsing/paging.h"

#include <algorithm>

#include "browsing/deletion.h"
#include "browsing/stored_hits.h"
#include "foundation/services.h"

namespace {

CComPtr<IParamService> GetParamService() {
  CComPtr<IParamService> service;
  ThrowIfFailed(GetService<IParamServiceObject>()->GetParamService(service));
  return service;
}

MsgList SliceOf(const MsgList& hits, const PagePosition& position) {
  const std::size_t size = position.pageSize;
  const std::size_t first = std::min((position.page - 1) * size, hits.size());
  return {hits.begin() + first, hits.begin() + std::min(first + size, hits.size())};
}

bool HidesCustomImages(const CComPtr<IMsgStoreTaskService>& store) {
  CString setting;
  store->GetSetting(L"nocustimginannalexwnd", setting);
  return _wtoi(setting.c_str()) != 0;
}

}  // namespace

void RegisterPageSize() {
  const CComPtr<IParamService> service = GetParamService();
  ThrowIfFailed(service->RegisterInt(kPageSizeSetting, kDefaultPageSize));
  ThrowIfFailed(service->Persist(kPageSizeSetting));
}

int ReadPageSize() {
  int size = 0;
  CatchResult([&] { GetParamService()->GetInt(kPageSizeSetting, size); });
  return size >= 1 ? size : kDefaultPageSize;
}

int CalcPageCount(const CComPtr<IMsgStoreTaskService>& store, const PageSource& source,
                  int pageSize) {
  if (source.hits) return int((source.hits->size() + pageSize - 1) / pageSize);
  int count = 0;
  ThrowIfFailed(store->GetPageCount(source.query, pageSize, count));
  return count;
}

HRESULT QueryPageMessages(const CComPtr<IMsgStoreTaskService>& store, const MsgQuery& query,
                          int page, int pageSize, MsgList& records) {
  CIMTextMessageVector messages;
  const HRESULT result = store->GetPage(query, pageSize, page, messages);
  if (FAILED(result)) return result;
  std::ranges::move(ToMsgList(std::move(messages)), std::back_inserter(records));
  return S_OK;
}

HRESULT DeleteOneMsg(const MsgList& pageRecords, const CComPtr<IMsgStoreTaskService>& store,
                     const CString& uuid, const PageSource& source) {
  const auto record = std::ranges::find(pageRecords, uuid, &MsgListRecord::uuid);
  if (record == pageRecords.end()) return S_FALSE;
  ThrowIfFailed(DeleteMessagesByIds(store, *record));
  if (source.hits) DropHit(*source.hits, uuid);
  return S_OK;
}

HRESULT HisUtils::JumpToPageHelper(const CComPtr<IMsgStoreTaskService>& store,
                                   const PageSource& source, const PagePosition& position,
                                   PageOptions options, HisBrowserHelper* helper,
                                   MsgList& pageRecords) {
  return Guarded(chatTabLog, L"HisUtils::JumpToPageHelper", [&] {
    const bool exists = position.page >= 1 && position.page <= position.pageCount;
    // A deletion from the page reaches only these records, so a page that does not exist keeps
    // none of the page before. They go before the store is asked, so a failure leaves none either.
    pageRecords.clear();
    if (exists && source.hits) {
      pageRecords = SliceOf(*source.hits, position);
    } else if (exists) {
      ThrowIfFailed(
          QueryPageMessages(store, source.query, position.page, position.pageSize, pageRecords));
    }

    if (helper) {
      helper->ClearContent();
      if (exists) {
        options.mergeSpan = GetMergeSpan(store);
        CheckResult(helper->ShowMsg(pageRecords, options));
        if (HidesCustomImages(store)) CheckResult(helper->NotDisplayImages());
      } else {
        helper->SetHeadInfo(options.headText, options.headType);
      }
    }
    return exists ? S_OK : S_FALSE;
  });
}
