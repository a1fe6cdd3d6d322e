// Reaching the client's core and its service objects. Any thread.
#pragma once

#include "client/api/core.h"
#include "foundation/errors.h"

/// Null while no core runs; a call through it then raises E_POINTER.
CComPtr<IDuDezo> GetDuDezo();

/// A new object. `object` changes only on success.
template <class Interface>
HRESULT CreateCoreObject(const CComPtr<IDuDezo>& core, const CLSID& clsid,
                         CComPtr<Interface>& object) {
  return ReceiveInterface(
      object, [&](void** raw) { return core->CreateInstance(clsid, Interface::kIid, raw); });
}

/// The shared instance of that name. `object` changes only on success.
template <class Interface>
HRESULT CreateNamedCoreObject(const CComPtr<IDuDezo>& core, const CLSID& clsid, const CString& name,
                              CComPtr<Interface>& object) {
  return ReceiveInterface(object, [&](void** raw) {
    return core->GetNamedInstance(clsid, name, Interface::kIid, raw);
  });
}

/// The default instance of a service, by result code.
template <class Service>
HRESULT GetService(CComPtr<Service>& service) {
  return CatchResult(
      [&] { return CreateNamedCoreObject(GetDuDezo(), Service::kClsid, L"", service); });
}

/// The default instance of a service; throws when it cannot be had.
template <class Service>
CComPtr<Service> GetService() {
  CComPtr<Service> service;
  ThrowIfFailed(GetService(service));
  return service;
}

/// A new object of a service's class; throws when it cannot be had.
template <class Service>
CComPtr<Service> NewService() {
  CComPtr<Service> service;
  ThrowIfFailed(CreateCoreObject(GetDuDezo(), Service::kClsid, service));
  return service;
}
