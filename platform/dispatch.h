// Late-bound calls: by name, with variants.
#pragma once

#include <span>

#include "platform/variant.h"

using DISPID = std::int32_t;
inline constexpr DISPID DISPID_UNKNOWN = -1;

struct IDispatch : virtual IUnknown {
  static constexpr IID kIid{"00020400-0000-0000-C000-000000000046"};

  /// The number of a method; DISP_E_UNKNOWNNAME and DISPID_UNKNOWN when there is none.
  virtual HRESULT GetIDsOfNames(const CString& name, DISPID& id) = 0;

  /// Calls a method with `args` in the order of its parameters. A null `result` says that nobody
  /// reads the answer, which lets the object queue the call.
  virtual HRESULT Invoke(DISPID id, std::span<const VARIANT> args, VARIANT* result) = 0;
};
