#include "foundation/errors.h"

void LogFailure(const Logger& logger, std::wstring_view operation, HRESULT error) {
  const std::wstring format = std::wstring(operation) + L"错误: 0x%x";
  LogPrintf(logger, LogLevel::kError, format.c_str(), error);
}
