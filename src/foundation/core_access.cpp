/*
 * Wraps the `GetDuDezo` that fills an argument in an overload that returns the pointer.
 */
#include "foundation/core_access.h"

CComPtr<IDuDezo> GetDuDezo() {
  CComPtr<IDuDezo> core;
  GetDuDezo(core);
  return core;
}
