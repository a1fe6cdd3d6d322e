// The error convention: a failing result becomes an exception inside an operation, and a result
// code again at its boundary.
#pragma once

#include <string_view>
#include <type_traits>

#include "foundation/logging.h"
#include "platform/cstring.h"
#include "platform/error_info.h"
#include "platform/result.h"

namespace kz {
/// A call to a service, a component or a parameter object has failed.
class ComErrEx : public _com_error {
 public:
  using _com_error::_com_error;
};
}  // namespace kz

/// Throws `kz::ComErrEx` for a failure; hands back any other result.
inline HRESULT ThrowIfFailed(HRESULT result) {
  if (FAILED(result)) throw kz::ComErrEx(result);
  return result;
}

/// The same for a call of the UI framework, where `isFailure` may decide what counts as one.
inline HRESULT CheckResult(HRESULT result, bool (*isFailure)(HRESULT) = FAILED) {
  if (isFailure(result)) throw kz::ComErrEx(result);
  return result;
}

/// The code of the exception that is being handled: that of a `_com_error`, E_OUTOFMEMORY for a
/// failed allocation, E_FAIL for any other standard exception and E_UNEXPECTED for anything else.
/// To be called only inside a catch block.
HRESULT CodeOfCurrentException();

/// Runs `body`, which returns a result or nothing (S_OK), and calls `onError` with the code of an
/// exception that leaves it, of whatever type. That code is then the result, so nothing that a
/// body throws goes further than the boundary of its operation.
template <class Body, class OnError>
HRESULT CatchResult(Body&& body, OnError&& onError) {
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      return S_OK;
    } else {
      return body();
    }
  } catch (...) {
    const HRESULT error = CodeOfCurrentException();
    onError(error);
    return error;
  }
}

/// The boundary of an operation that does not log.
template <class Body>
HRESULT CatchResult(Body&& body) {
  return CatchResult(body, [](HRESULT) {});
}

/// Writes the error record of an operation named "Class::Method".
void LogFailure(const Logger& logger, std::wstring_view operation, HRESULT error);
/// Writes a second record with `subject` and the reason that the failed call left as the thread's
/// error information, when it left one.
void LogFailureReason(const Logger& logger, std::wstring_view operation, const CString& subject);
/// Drops the reason that an earlier failure left on the calling thread, so that the reason read
/// after the next call is that call's own.
void ForgetFailureReason();

/// The boundary of a public operation. Nothing is undone and the user is shown nothing.
template <class Body>
HRESULT Guarded(const Logger& logger, std::wstring_view operation, Body&& body) {
  return CatchResult(body, [&](HRESULT error) { LogFailure(logger, operation, error); });
}
