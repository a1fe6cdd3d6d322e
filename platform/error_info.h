// The description of a failure, which an object leaves for the thread that called it.
#pragma once

#include "platform/com.h"
#include "platform/cstring.h"

struct IErrorInfo : virtual IUnknown {
  static constexpr IID kIid{"1CF2B120-547D-101B-8E65-08002B2BD119"};

  /// A sentence for a person.
  virtual HRESULT GetDescription(CString& description) = 0;
};

/// A new error object with that description.
CComPtr<IErrorInfo> CreateErrorInfo(const CString& description);

/// Makes `info`, or none, the calling thread's error object. `reserved` is 0.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);

/// Hands over the calling thread's error object, which the thread then no longer has; S_FALSE and
/// null when it has none. An object sets one just before it fails, so it is read right after the
/// failed call, and only by a caller that cleared it before that call.
HRESULT GetErrorInfo(ULONG reserved, CComPtr<IErrorInfo>& info);
