#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "platform/cstring.h"

namespace client {

/// A profile's settings: one "name=value" line each in a file that a person may edit. Any thread.
class Settings {
 public:
  explicit Settings(std::filesystem::path file);

  std::optional<CString> Get(const CString& name) const;
  /// Nothing unless the value is a whole number.
  std::optional<int> GetInt(const CString& name) const;
  /// False when the file could not be written; the value then holds only for this run.
  bool Set(const CString& name, const CString& value);

 private:
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<CString, CString> values_;
};

}  // namespace client
