#pragma once

#include <optional>

#include <gmock/gmock.h>

#include "client/core/core.h"
#include "client/core/core_object.h"
#include "client/store/profile.h"
#include "platform/error_info.h"
#include "platform/files.h"
#include "tests/support/base/temp_folder.h"

namespace fs = std::filesystem;
using Texts = std::vector<CString>;

inline constexpr wchar_t kEveryType[] = L" IM OM  FM MM TM TTM SM SSM GM RM ";

inline void PrintTo(const CIMTextMessage& message, std::ostream* out) {
  *out << message.uuid.Utf8();
}

/// From the partner.
CIMTextMessage Message(CString uuid, CString uid, std::int64_t time, CString type = L"IM",
                       CString content = L"hello");
/// The same for the same seed: a few partners and types, many shared seconds, mixed scripts, and
/// a value in every field.
CIMTextMessageVector RandomMessages(int count, unsigned seed);
/// `messages` as they come from the store when they arrived in this order.
CIMTextMessageVector ByTime(CIMTextMessageVector messages);
Texts UuidsOf(const CIMTextMessageVector& messages);

std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, std::string_view bytes);
void RunSql(const fs::path& database, const std::string& statements);
/// The names of all files and folders below `folder`, sorted.
std::vector<std::string> ListFolder(const fs::path& folder);

/// Polls until the task has succeeded or failed.
HRESULT Finish(IStoreTask& task);
/// The reason that the last failed call on this thread left, or nothing.
std::string FailureReason();

/// A core over a new profile, and a folder for other files.
class StoreTest : public testing::Test {
 protected:
  StoreTest() { Open(); }

  void Open();
  void Close();

  /// Every page of the query in turn, each of which must be full but for the last.
  CIMTextMessageVector AllPages(const MsgQuery& query, int pageSize = 50);
  CIMTextMessageVector Search(const CString& keyword, const CString& contacts = {},
                              const CString& types = kEveryType, std::int64_t start = 0,
                              std::int64_t stop = 0);
  /// Each is running when it comes back.
  CComPtr<IExportTask> StartExport(const fs::path& target, const CString& uids = {},
                                   const CString& types = kEveryType, std::int64_t start = 0,
                                   std::int64_t stop = 0);
  CComPtr<IRestoreTask> StartRestore(const fs::path& source);

  /// The rows, the pages and the search all show exactly these messages.
  void ExpectHistory(const CIMTextMessageVector& messages);
  /// Makes another profile with these messages and answers its database.
  fs::path OtherProfile(const CIMTextMessageVector& messages, const char* name = "other");

  TempFolder files_;
  const fs::path folder_ = files_.Path() / "profile";
  const fs::path database_ = folder_ / "history.db";
  std::shared_ptr<client::Profile> profile_;
  std::optional<client::Core> core_;
  CComPtr<IMsgStoreTaskService> store_;
};
