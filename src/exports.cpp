// The library's two entry points.
#include "foundation/module.h"
#include "window/annalex_wnd.h"

extern "C" HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // The output is already null here, so a request for another class leaves no stale pointer with
  // the caller.
  if (clsid != CLSID_AnnalexWnd) return CLASS_E_CLASSNOTAVAILABLE;
  static CComClassFactory<CAnnalexWnd> factory;
  return factory.QueryInterface(iid, object);
}

// S_FALSE keeps the library loaded while anything still holds a lock on the module.
extern "C" HRESULT DllCanUnloadNow() { return annalexModule.GetLockCount() == 0 ? S_OK : S_FALSE; }
