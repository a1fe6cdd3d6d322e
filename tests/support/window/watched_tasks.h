// The store's real tasks, with a test standing between them and whoever asks for their progress.
#pragma once

#include <boost/function.hpp>

#include "client/api/message_store.h"

/// Takes the place of `GetProgress`, on the thread that asks.
using PollHook =
    boost::function<HRESULT(IStoreTask& real, std::uint32_t& done, std::uint32_t& total)>;

// Forwards to a real task, which it keeps alive through `real`, and hands over only the progress
// query to the hook. The derived structs add the methods that belong to one interface.
template <class Interface>
struct WatchedTask : ComObject<Interface> {
  WatchedTask(CComPtr<Interface> real, PollHook onPoll) : real(real), onPoll(onPoll) {}

  HRESULT Run() override { return real->Run(); }
  HRESULT GetProgress(std::uint32_t& done, std::uint32_t& total) override {
    // The hook decides both the numbers and the result that the caller sees; it may ask the real
    // task itself or leave it alone. It must not be empty, which `FaultyStore` ensures by wrapping
    // a task only when a hook is set.
    return onPoll(*real, done, total);
  }

  CComPtr<Interface> real;
  PollHook onPoll;
};

struct WatchedSearch : WatchedTask<ISearchTask> {
  using WatchedTask::WatchedTask;
  HRESULT SetQuery(IXParam* query) override { return real->SetQuery(query); }
  HRESULT TakeMessages(CIMTextMessageVector& hits) override { return real->TakeMessages(hits); }
};

struct WatchedExport : WatchedTask<IExportTask> {
  using WatchedTask::WatchedTask;
  HRESULT SetUp(const CString& path, const CString& uids, const CString& types, std::int64_t start,
                std::int64_t stop, const CString& userId) override {
    return real->SetUp(path, uids, types, start, stop, userId);
  }
  HRESULT TakeMessages(CIMTextMessageVector& taken) override { return real->TakeMessages(taken); }
};

struct WatchedRestore : WatchedTask<IRestoreTask> {
  using WatchedTask::WatchedTask;
  HRESULT SetSource(const CString& path) override { return real->SetSource(path); }
};
