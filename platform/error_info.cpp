/*
 * Keeps at most one error object for each thread, which SetErrorInfo replaces and GetErrorInfo
 * takes away.
 */
#include "platform/error_info.h"

namespace {

class ErrorInfo : public ComObject<IErrorInfo> {
 public:
  explicit ErrorInfo(CString description) : description_(std::move(description)) {}

  HRESULT GetDescription(CString& description) override {
    description = description_;
    return S_OK;
  }

 private:
  const CString description_;
};

thread_local CComPtr<IErrorInfo> threadError;

}  // namespace

CComPtr<IErrorInfo> CreateErrorInfo(const CString& description) {
  return MakeCom<ErrorInfo>(description);
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* info) {
  threadError = info;
  return S_OK;
}

HRESULT GetErrorInfo(ULONG, CComPtr<IErrorInfo>& info) {
  // Reading empties the slot in the same step, so a second read without a new error answers
  // S_FALSE and null.
  info = std::exchange(threadError, nullptr);
  return info ? S_OK : S_FALSE;
}
