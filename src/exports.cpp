// The library's two entry points.
#include "foundation/module.h"

extern "C" HRESULT DllCanUnloadNow() { return annalexModule.GetLockCount() == 0 ? S_OK : S_FALSE; }
