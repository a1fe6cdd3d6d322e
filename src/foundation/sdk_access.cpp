#include "foundation/sdk_access.h"

#include <mutex>
#include <optional>

#include "foundation/strings.h"
#include "platform/library.h"

QVSDK::Ptr<QVSDK::IAppRoot> GetAppRoot() {
  // Loaded on the first call that finds it, and never unloaded.
  static std::mutex mutex;
  static std::optional<CLibrary> sdk;
  QVSDK::CreateAppRootFn createAppRoot = nullptr;
  {
    const std::lock_guard lock(mutex);
    if (!sdk || !*sdk) sdk.emplace(GetModuleDir() + L"qvsdk.dll");
    createAppRoot = sdk->GetProcAddress<QVSDK::CreateAppRootFn>("CreateAppRoot");
  }
  return createAppRoot ? createAppRoot() : nullptr;
}

QVSDK::Ptr<QVSDK::IPublisher> GetSdkPublisher() {
  const auto root = GetAppRoot();
  return root ? root->GetPublisher() : nullptr;
}

QVSDK::Ptr<QVSDK::IEvents> GetSdkEvents() {
  const auto publisher = GetSdkPublisher();
  return publisher ? publisher->GetEvents() : nullptr;
}

void PublishSdkEvent(const std::wstring& name) {
  if (const auto events = GetSdkEvents()) events->Publish(name, nullptr);
}
