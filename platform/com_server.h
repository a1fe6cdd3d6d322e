// Creating objects by class: factories, and the classes that the platform itself offers.
#pragma once

#include <boost/function.hpp>

#include "platform/com.h"

struct IClassFactory : virtual IUnknown {
  static constexpr IID kIid{"00000001-0000-0000-C000-000000000046"};

  /// A new object as `iid`. With an `outer` object it is aggregated into that one, and `iid` must
  /// be `IID_IUnknown`.
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
  /// Keeps the factory's library from being unloaded, or lets it go again.
  virtual HRESULT LockServer(bool lock) = 0;
};

struct ISupportErrorInfo : virtual IUnknown {
  static constexpr IID kIid{"DF0B3D60-548F-101B-8E65-08002B2BD119"};

  /// S_OK or S_FALSE.
  virtual HRESULT InterfaceSupportsErrorInfo(const IID& iid) = 0;
};

/// The two exports of an in-process server.
using DllGetClassObjectFn = HRESULT (*)(const CLSID& clsid, const IID& iid, void** object);
using DllCanUnloadNowFn = HRESULT (*)();

using ObjectFactory = boost::function<CComPtr<IUnknown>()>;

/// Makes `clsid` creatable in this process, in place of any earlier factory. Any thread.
void CoRegisterClassObject(const CLSID& clsid, ObjectFactory factory);

/// A new object of a registered class, or REGDB_E_CLASSNOTREG. Any thread.
HRESULT CoCreateInstance(const CLSID& clsid, CComPtr<IUnknown>& object);
