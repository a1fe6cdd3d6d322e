// The core's objects by their interface; each is null when the core, or the class, is missing.
#pragma once

#include "client/api/core.h"

namespace client {

/// The default instance.
template <class Interface>
CComPtr<Interface> CoreService() {
  CComPtr<Interface> service;
  if (CComPtr<IDuDezo> core; SUCCEEDED(GetDuDezo(core))) {
    ReceiveInterface(service, [&](void** raw) {
      return core->GetNamedInstance(Interface::kClsid, L"", Interface::kIid, raw);
    });
  }
  return service;
}

template <class Interface>
CComPtr<Interface> NewCoreObject() {
  CComPtr<Interface> object;
  if (CComPtr<IDuDezo> core; SUCCEEDED(GetDuDezo(core))) {
    ReceiveInterface(object, [&](void** raw) {
      return core->CreateInstance(Interface::kClsid, Interface::kIid, raw);
    });
  }
  return object;
}

}  // namespace client
