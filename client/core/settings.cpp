/*
 * Answers reads from a map filled once at construction, and writes through to the file; one mutex
 * covers both the map and the rewriting of the file.
 */
#include "client/core/settings.h"

#include "platform/properties.h"
#include "platform/variant.h"

namespace client {

Settings::Settings(std::filesystem::path file)
    : file_(std::move(file)), values_(ReadProperties(file_).value_or(Properties())) {}

std::optional<CString> Settings::Get(const CString& name) const {
  const std::lock_guard lock(mutex_);
  const auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second.Trimmed();
}

std::optional<int> Settings::GetInt(const CString& name) const {
  const auto text = Get(name);
  return text ? VARIANT(*text).ToInt() : std::nullopt;
}

bool Settings::Set(const CString& name, const CString& value) {
  const std::lock_guard lock(mutex_);
  // Changed before the file is touched, so the value holds for this run even if writing fails, and
  // the fallback to `values_` below already contains it.
  values_[name] = value;
  // Read again, so that what a person has edited meanwhile stays in the file.
  Properties stored = ReadProperties(file_).value_or(values_);
  stored[name] = value;
  return WriteProperties(file_, stored);
}

}  // namespace client
