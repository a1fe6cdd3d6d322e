#include "foundation/errors.h"

void LogFailure(const Logger& logger, std::wstring_view operation, HRESULT error) {
  const std::wstring format = std::wstring(operation) + L"错误: 0x%x";
  LogPrintf(logger, LogLevel::kError, format.c_str(), error);
}

void LogFailureReason(const Logger& logger, std::wstring_view operation, const CString& subject) {
  CComPtr<IErrorInfo> info;
  CString reason;
  if (GetErrorInfo(0, info) != S_OK || FAILED(info->GetDescription(reason))) return;
  const std::wstring format = std::wstring(operation) + L"错误: %s";
  LogPrintf(logger, LogLevel::kError, format.c_str(), subject + L": " + reason);
}
