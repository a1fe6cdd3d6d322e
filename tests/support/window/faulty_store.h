#pragma once

#include <optional>

#include "client/api/message_store.h"
#include "client/core/core.h"
#include "tests/support/window/watched_tasks.h"

/// The real message store, some of whose operations can be made to fail with E_FAIL.
class FaultyStore final : public ComObject<IMsgStoreTaskService> {
 public:
  /// Takes the place of the core's store; to be called before the window's object is made.
  static CComPtr<FaultyStore> Install(client::Core& core) {
    const auto store = MakeCom<FaultyStore>();
    CComPtr<IDuDezo> services;
    GetDuDezo(services);
    ReceiveInterface(store->real_, [&](void** raw) {
      return services->GetNamedInstance(kClsid, L"", kIid, raw);
    });
    core.Register(kClsid, [store] { return CComPtr<IUnknown>(store); });
    return store;
  }

  bool failsToCount = false;
  bool failsToRead = false;
  /// When set, the lists of ids give their number, and this in place of their first id.
  std::optional<VARIANT> firstOfLists;
  /// When set, the lists of ids in a time range hold a blank id before the others.
  bool blankIdFirst = false;
  /// The lists of partners fail for this group.
  std::optional<std::int64_t> failingGroup;
  /// The list of subscribers is not given.
  bool failsToListIds = false;
  /// How many more lists of the partners in a time range are given; all of them when negative.
  int rangeListsLeft = -1;
  /// How many more deletions succeed; all of them when it is negative.
  int deletionsLeft = -1;
  /// When set, answers for the tasks that are created from then on.
  PollHook onPoll;

  HRESULT GetPageCount(const MsgQuery& query, int pageSize, int& pageCount) override {
    return failsToCount ? E_FAIL : real_->GetPageCount(query, pageSize, pageCount);
  }
  HRESULT GetPage(const MsgQuery& query, int pageSize, int page,
                  CIMTextMessageVector& messages) override {
    return failsToRead ? E_FAIL : real_->GetPage(query, pageSize, page, messages);
  }
  /// When set, runs before each deletion that is handed on.
  boost::function<void()> beforeDeletion;
  /// How many deletions that were handed on have returned.
  int deletionsDone = 0;

  HRESULT DeleteMessages(const CIMTextMessageVector& messages) override {
    return Delete([&] { return real_->DeleteMessages(messages); });
  }
  HRESULT DeleteHistory(const CString& type, const CString& uid, std::int64_t start,
                        std::int64_t stop) override {
    return Delete([&] { return real_->DeleteHistory(type, uid, start, stop); });
  }
  HRESULT DeleteByRange(const CString& types, const PaStringVector& uids, std::int64_t start,
                        std::int64_t stop) override {
    return Delete([&] { return real_->DeleteByRange(types, uids, start, stop); });
  }
  HRESULT DeleteByType(const CString& type) override {
    return Delete([&] { return real_->DeleteByType(type); });
  }

  HRESULT PrepareLists() override { return real_->PrepareLists(); }
  HRESULT GetGroupList(std::int64_t groupId, CComPtr<IXParam>& list) override {
    return real_->GetGroupList(groupId, list);
  }
  HRESULT GetUserList(const CString& types, std::int64_t groupId, CComPtr<IXParam>& list) override {
    if (groupId == failingGroup) return E_FAIL;
    return real_->GetUserList(types, groupId, list);
  }
  HRESULT GetIdList(const CString& type, CComPtr<IXParam>& list) override {
    return failsToListIds ? E_FAIL : real_->GetIdList(type, list);
  }
  HRESULT GetIdListInRange(const CString& types, std::int64_t start, std::int64_t stop,
                           CComPtr<IXParam>& list) override {
    if (rangeListsLeft == 0) return E_FAIL;
    if (rangeListsLeft > 0) --rangeListsLeft;
    const HRESULT result = real_->GetIdListInRange(types, start, stop, list);
    if (SUCCEEDED(result) && firstOfLists) list->PutProperty(L"First", *firstOfLists);
    if (SUCCEEDED(result) && blankIdFirst) {
      list->Lock();
      list->Root().children.push_front({L"item", CString(L" "), {}});
      list->Unlock();
      list->PutProperty(L"Count", list->GetProperty(L"Count").ToInt().value_or(0) + 1);
      list->PutProperty(L"First", CString(L" "));
    }
    return result;
  }
  HRESULT GetPageIndexOfMessage(const CString& uuid, const MsgQuery& query, int pageSize,
                                int& pageIndex) override {
    return real_->GetPageIndexOfMessage(uuid, query, pageSize, pageIndex);
  }
  HRESULT GetSetting(const CString& key, CString& value) override {
    return real_->GetSetting(key, value);
  }
  HRESULT CreateSearchTask(CComPtr<ISearchTask>& task) override {
    return Watch<WatchedSearch>(real_->CreateSearchTask(task), task);
  }
  HRESULT CreateExportTask(CComPtr<IExportTask>& task) override {
    return Watch<WatchedExport>(real_->CreateExportTask(task), task);
  }
  HRESULT CreateRestoreTask(CComPtr<IRestoreTask>& task) override {
    return Watch<WatchedRestore>(real_->CreateRestoreTask(task), task);
  }

 private:
  template <class Watched, class Interface>
  HRESULT Watch(HRESULT created, CComPtr<Interface>& task) {
    if (SUCCEEDED(created) && onPoll) task = MakeCom<Watched>(task, onPoll);
    return created;
  }

  bool MayDelete() { return deletionsLeft < 0 || (deletionsLeft > 0 && deletionsLeft--); }

  HRESULT Delete(const boost::function<HRESULT()>& deletion) {
    if (!MayDelete()) return E_FAIL;
    if (beforeDeletion) beforeDeletion();
    const HRESULT result = deletion();
    ++deletionsDone;
    return result;
  }

  CComPtr<IMsgStoreTaskService> real_;
};
