// What the store's services share, and where each is made.
#pragma once

#include <memory>

#include "client/api/settings.h"
#include "client/store/profile.h"

namespace client {

using ProfilePtr = std::shared_ptr<Profile>;

/// The code of a failure for a caller, who finds the reason, a sentence for a person, as the
/// thread's error information (`GetErrorInfo`).
HRESULT ReportFailure(const std::exception& error);

/// The result of `work`, S_OK when it has none, or the code for what it throws.
template <class Work>
HRESULT Answer(Work&& work) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
      work();
      return S_OK;
    } else {
      return work();
    }
  } catch (const _com_error& error) {
    return error.Error();
  } catch (const std::exception& error) {
    return ReportFailure(error);
  }
}

/// The body of a method that only hands over a value.
HRESULT Give(auto&& value, auto& out) {
  out = std::forward<decltype(value)>(value);
  return S_OK;
}

/// The profile that is registered with the running core; throws `_com_error` without one.
ProfilePtr CurrentProfile();

/// The absolute path of a file in the profile's "portraits" folder; empty for an empty name.
CString PortraitPath(Profile& profile, const CString& fileName);

CComPtr<IUnknown> MakeUserId();
CComPtr<IUnknown> MakeTribeId();
CComPtr<IUnknown> MakeSiteService();
CComPtr<IUnknown> MakeSessionService();
CComPtr<IUnknown> MakeMessageStore(ProfilePtr profile);
CComPtr<IUnknown> MakeHistoryDeleteService(ProfilePtr profile);
CComPtr<IUnknown> MakeParamServiceObject(ProfilePtr profile);
CComPtr<IUnknown> MakeReportService(ProfilePtr profile);
CComPtr<IUnknown> MakeArchiveImport(ProfilePtr profile);
CComPtr<IUnknown> MakeDatabaseImport(ProfilePtr profile);

CComPtr<ISearchTask> MakeSearchTask(ProfilePtr profile);
CComPtr<IExportTask> MakeExportTask(ProfilePtr profile);
CComPtr<IRestoreTask> MakeRestoreTask(ProfilePtr profile);

}  // namespace client
