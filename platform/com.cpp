#include <map>
#include <mutex>

#include "platform/com_server.h"
#include "platform/weak_ref.h"

// Defined here so that every library throws and catches the same type.
_com_error::~_com_error() = default;

CComPtr<IUnknown> CWeakRefBlock::Resolve() {
  ULONG count = strong_;
  do {
    if (count == 0) return nullptr;
  } while (!strong_.compare_exchange_weak(count, count + 1));
  // An aggregated object counts its references on its outer object, so ask it for one of its own.
  CComPtr<IUnknown> object(object_);
  --strong_;
  return object;
}

namespace {

std::mutex classesMutex;
std::map<CLSID, ObjectFactory> classes;

}  // namespace

void CoRegisterClassObject(const CLSID& clsid, ObjectFactory factory) {
  const std::lock_guard lock(classesMutex);
  classes[clsid] = std::move(factory);
}

HRESULT CoCreateInstance(const CLSID& clsid, CComPtr<IUnknown>& object) {
  ObjectFactory factory;
  {
    const std::lock_guard lock(classesMutex);
    if (const auto found = classes.find(clsid); found != classes.end()) factory = found->second;
  }
  if (!factory) return REGDB_E_CLASSNOTREG;
  object = factory();
  return object ? S_OK : E_FAIL;
}
