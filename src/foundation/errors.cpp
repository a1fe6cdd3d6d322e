/*
 * Turns the exception being handled into a result code, and writes failure records from a code or
 * from the thread's error information.
 */
#include "foundation/errors.h"

#include <exception>
#include <new>

#include <cxxabi.h>

HRESULT CodeOfCurrentException() {
  try {
    // Rethrowing lets the clauses below sort the exception by type. With none being handled, this
    // would end the process.
    throw;
  } catch (const abi::__forced_unwind&) {
    // A thread that is being cancelled must go on unwinding.
    throw;
  } catch (const _com_error& error) {
    return error.Error();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return E_FAIL;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

void LogFailure(const Logger& logger, std::wstring_view operation, HRESULT error) {
  // The name becomes part of the format string, so it must hold no percent sign.
  const std::wstring format = std::wstring(operation) + L"错误: 0x%x";
  LogPrintf(logger, LogLevel::kError, format.c_str(), error);
}

void ForgetFailureReason() { SetErrorInfo(0, nullptr); }

void LogFailureReason(const Logger& logger, std::wstring_view operation, const CString& subject) {
  CComPtr<IErrorInfo> info;
  CString reason;
  // S_FALSE, the answer when there is no record, does not count as FAILED; comparing with S_OK
  // keeps a null `info` from being used.
  if (GetErrorInfo(0, info) != S_OK || FAILED(info->GetDescription(reason))) return;
  const std::wstring format = std::wstring(operation) + L"错误: %s";
  LogPrintf(logger, LogLevel::kError, format.c_str(), subject + L": " + reason);
}
