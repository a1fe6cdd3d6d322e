#pragma once

#include "client/api/annalex.h"

/// The late-bound half of `IAnnalexWnd`, as "annalex.idl" describes it.
class IDispatchImpl : public IAnnalexWnd {
 public:
  HRESULT GetIDsOfNames(const CString& name, DISPID& id) final;

  /// The method's own result; DISP_E_MEMBERNOTFOUND, DISP_E_BADPARAMCOUNT or DISP_E_TYPEMISMATCH
  /// when it could not be called.
  HRESULT Invoke(DISPID id, std::span<const VARIANT> args, VARIANT* result) final;
};
