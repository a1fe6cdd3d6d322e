/*
 * Holds the state of the running core and answers the global functions from it. `Core` is a thin
 * owner; the factories, shared instances, timers and settings live in `Runtime`, which is counted
 * by reference. The global functions fetch it through `CurrentRuntime` and hold it for the length
 * of their call. Factories and the release of instances run outside `mutex_`, because both may
 * call back into the core. Shutdown depends on the order of steps in the destructor of `Core`.
 */
#include "client/core/core.h"

#include "client/core/basic_services.h"
#include "client/core/message_bus.h"
#include "client/core/timer_queue.h"
#include "platform/files.h"

namespace client {

// Counted by reference, so that a caller or a timer handle that still holds it can finish after
// `Core` is gone.
class Core::Runtime final : public ComObject<IDuDezo> {
 public:
  explicit Runtime(std::filesystem::path profileFolder) : folder(std::move(profileFolder)) {}

  // Makes a new object on each call and does not enter it among the shared instances.
  HRESULT CreateInstance(const CLSID& clsid, const IID& iid, void** object) override {
    CComPtr<IUnknown> instance;
    const HRESULT result = Create(clsid, instance);
    return FAILED(result) ? result : instance->QueryInterface(iid, object);
  }

  HRESULT GetNamedInstance(const CLSID& clsid, const CString& name, const IID& iid,
                           void** object) override {
    CComPtr<IUnknown> instance = Find({clsid, name});
    if (!instance) {
      // Made outside the lock, as a factory may ask for other services; the first one made stays.
      CComPtr<IUnknown> made;
      if (const HRESULT result = Create(clsid, made); FAILED(result)) return result;
      const std::lock_guard lock(mutex_);
      // When two threads both find nothing and make an instance, `try_emplace` keeps the first,
      // and both threads return that one. The surplus `made` is declared before the lock and so
      // released after it.
      instance = instances_.try_emplace({clsid, name}, made).first->second;
    }
    return instance->QueryInterface(iid, object);
  }

  // Only looks; unlike `GetNamedInstance`, it does not make the instance.
  HRESULT HasNamedInstance(const CLSID& clsid, const CString& name, bool& exists) override {
    exists = Find({clsid, name}) != nullptr;
    return S_OK;
  }

  HRESULT ReleaseNamedInstance(const CLSID& clsid, const CString& name) override {
    const Key wanted{clsid, name};
    return ReleaseInstances([&](const Key& key) { return key == wanted; }) ? S_OK : S_FALSE;
  }

  HRESULT GetDefaultBus(CComPtr<IMessageBus>& bus) override {
    bus = bus_;
    return S_OK;
  }

  HRESULT CreateHandlerWeakRef(IUnknown* handler, CComPtr<CWeakRefBlock>& block) override {
    if (!handler) return E_POINTER;
    block = MakeCom<CWeakRefBlock>(handler);
    return S_OK;
  }

  HRESULT CreateParam(CComPtr<IXParam>& param) override {
    param = CreateXParam();
    return S_OK;
  }

  HRESULT GetTextTable(const CString& name, CComPtr<ITextTable>& table) override {
    if (!name.empty()) return E_INVALIDARG;
    table = texts_;
    return S_OK;
  }

  void Register(const CLSID& clsid, ObjectFactory factory) {
    {
      const std::lock_guard lock(mutex_);
      // The swap moves the earlier factory into the parameter, so that it, and whatever it
      // captured, is destroyed after the lock is released.
      factories_[clsid].swap(factory);
    }
    // Comes after the new factory is in place, so that a request made while the old instances go
    // is served by the new one.
    ReleaseInstances([&](const Key& key) { return key.first == clsid; });
  }

  // Services may hold the core, so it cannot wait for its last reference to let go of them.
  void ReleaseServices() {
    // The factories go first: an instance that asks for a service while it is destroyed then gets
    // REGDB_E_CLASSNOTREG, not a new instance that would be left behind.
    std::map<CLSID, ObjectFactory> factories;
    {
      const std::lock_guard lock(mutex_);
      factories.swap(factories_);
    }
    ReleaseInstances([](const Key&) { return true; });
  }

  const std::filesystem::path folder;
  // Members are initialised in the order of declaration, so `folder` must stay above this line and
  // `paramService` below it.
  const std::shared_ptr<Settings> settings = std::make_shared<Settings>(folder / "settings.ini");
  const CComPtr<IParamService> paramService = CreateParamService(settings);
  TimerQueue timers;

 private:
  using Key = std::pair<CLSID, CString>;

  HRESULT Create(const CLSID& clsid, CComPtr<IUnknown>& instance) {
    std::unique_lock lock(mutex_);
    const auto found = factories_.find(clsid);
    if (found == factories_.end() || !found->second) return REGDB_E_CLASSNOTREG;
    // Copied under the lock and called without it, because a factory that asks for another service
    // would lock `mutex_` a second time, which a `std::mutex` does not allow.
    const ObjectFactory factory = found->second;
    lock.unlock();
    instance = factory();
    return instance ? S_OK : E_FAIL;
  }

  CComPtr<IUnknown> Find(const Key& key) {
    const std::lock_guard lock(mutex_);
    const auto found = instances_.find(key);
    return found == instances_.end() ? nullptr : found->second;
  }

  template <class Predicate>
  bool ReleaseInstances(Predicate matches) {
    // Holds a reference to each match, so that erasing the entries below destroys nothing yet. It
    // must be declared before the lock, as locals are destroyed in reverse order. `matches` runs
    // twice for an entry and must answer the same both times.
    std::vector<CComPtr<IUnknown>> released;  // destroyed outside the lock
    const std::lock_guard lock(mutex_);
    for (const auto& [key, instance] : instances_) {
      if (matches(key)) released.push_back(instance);
    }
    return std::erase_if(instances_, [&](const auto& entry) { return matches(entry.first); }) > 0;
  }

  const CComPtr<ITextTable> texts_ = LoadTextTable(ToNativePath(MakeAbsoluteResPath(L"texts.txt")));
  const CComPtr<IMessageBus> bus_ = CreateMessageBus();
  std::mutex mutex_;
  std::map<CLSID, ObjectFactory> factories_;
  std::map<Key, CComPtr<IUnknown>> instances_;
};

namespace {

std::mutex currentMutex;
Core* currentCore = nullptr;
// Neither pointer keeps its object alive; the destructor of `Core` clears both before it lets go
// of the runtime.
Core::Runtime* currentRuntime = nullptr;

void SetCurrent(Core* core, Core::Runtime* runtime) {
  const std::lock_guard lock(currentMutex);
  currentCore = core;
  currentRuntime = runtime;
}

// The reference is counted while the lock is held. As `~Core` needs the same lock to clear the
// pointer, the runtime cannot vanish between the reading and the counting.
CComPtr<Core::Runtime> CurrentRuntime() {
  const std::lock_guard lock(currentMutex);
  return currentRuntime;
}

// The handle of a repeating task: letting go of its last reference cancels the task. It holds the
// runtime, so `timers` is still there for `Cancel` even if the core has gone.
class RepeatingTimer final : public ComObject<> {
 public:
  RepeatingTimer(CComPtr<Core::Runtime> runtime, int id) : runtime_(std::move(runtime)), id_(id) {}
  ~RepeatingTimer() override { runtime_.get()->timers.Cancel(id_); }

 private:
  CComPtr<Core::Runtime> runtime_;
  int id_;
};

}  // namespace

Core::Core(std::filesystem::path profileFolder)
    : runtime_(MakeCom<Runtime>(std::move(profileFolder))) {
  Register(IMessageBus::kClsid, CreateMessageBus);
  Register(IUIService::kClsid, CreateUIService);
  // Captures the settings alone. The runtime stores this factory, so capturing the runtime would
  // make it hold itself.
  Register(IConfigService::kClsid,
           [settings = runtime_->settings] { return CreateConfigService(settings); });
  // Comes last, so that the global functions find a core only when its own classes are registered.
  SetCurrent(this, runtime_.get());
}

// The order matters. With the timers stopped and the workers finished, `ServeUiCalls` runs the
// calls still waiting for the UI thread while the services they may use exist. The services go
// next, and the current core is cleared last, so that their destructors can still reach it.
Core::~Core() {
  Runtime& runtime = *runtime_;
  runtime.timers.Stop();
  CWorkerThread::WaitForAll();
  ServeUiCalls();
  runtime.ReleaseServices();
  SetCurrent(nullptr, nullptr);
}

Core* Core::Current() {
  const std::lock_guard lock(currentMutex);
  return currentCore;
}

const std::filesystem::path& Core::ProfileFolder() const { return runtime_->folder; }

Settings& Core::GetSettings() { return *runtime_->settings; }

CComPtr<IParamService> Core::GetParamService() { return runtime_->paramService; }

void Core::Register(const CLSID& clsid, ObjectFactory factory) {
  runtime_->Register(clsid, std::move(factory));
}

void Core::FreezeTimers() { runtime_->timers.Freeze(); }

void Core::AdvanceTimers(std::chrono::milliseconds time) { runtime_->timers.Advance(time); }

void Core::StopTimers() { runtime_->timers.Stop(); }

}  // namespace client

HRESULT GetDuDezo(CComPtr<IDuDezo>& core) {
  const auto runtime = client::CurrentRuntime();
  if (!runtime) return E_FAIL;
  core = runtime;
  return S_OK;
}

CComPtr<IUserActionCounter> GetUACCore() {
  const auto runtime = client::CurrentRuntime();
  return runtime ? client::CreateUserActionCounter(runtime->settings) : nullptr;
}

// Runs the callback once; without a core it is dropped.
void queue_timer_task(Task callback, int milliseconds) {
  if (const auto runtime = client::CurrentRuntime()) {
    runtime->timers.Add(std::move(callback), std::chrono::milliseconds(milliseconds), false);
  }
}

TimerTaskHandle queue_timerex_task(Task callback, int milliseconds) {
  const auto runtime = client::CurrentRuntime();
  if (!runtime) return nullptr;
  const int id =
      runtime->timers.Add(std::move(callback), std::chrono::milliseconds(milliseconds), true);
  // The caller must keep the handle, since the task ends with it. An id of 0 means that no timer
  // was taken, and gives null.
  return id ? MakeCom<client::RepeatingTimer>(runtime, id) : nullptr;
}

CString IMCU_GetConfig(const CString& name) {
  const auto runtime = client::CurrentRuntime();
  return runtime ? runtime->settings->Get(name).value_or(L"") : L"";
}

HRESULT IMCU_SetConfig(const CString& name, const CString& value) {
  const auto runtime = client::CurrentRuntime();
  return runtime && runtime->settings->Set(name, value) ? S_OK : E_FAIL;
}
