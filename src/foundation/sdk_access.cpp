#include "foundation/sdk_access.h"

#include "foundation/strings.h"
#include "platform/library.h"

QVSDK::Ptr<QVSDK::IAppRoot> GetAppRoot() {
  static const CLibrary sdk(GetModuleDir() + L"qvsdk.dll");
  const auto createAppRoot = sdk.GetProcAddress<QVSDK::CreateAppRootFn>("CreateAppRoot");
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
