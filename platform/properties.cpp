/*
 * Reads and writes "name=value" files, where the writer refuses entries that the reader would skip
 * or split differently.
 */
#include "platform/properties.h"

#include <fstream>

#include "platform/files.h"

std::optional<Properties> ReadProperties(const std::string& nativePath) {
  std::ifstream file(nativePath);
  if (!file) return std::nullopt;
  Properties properties;
  for (std::string line; std::getline(file, line);) {
    if (line.ends_with('\r')) line.pop_back();
    const auto equals = line.find('=');
    if (line.starts_with('#') || equals == line.npos) continue;
    // Only the first '=' divides the line: "a = b=c" gives the name "a" and the value " b=c". A
    // repeated name keeps its last value.
    properties[CString::FromUtf8(line.substr(0, equals)).Trimmed()] =
        CString::FromUtf8(line.substr(equals + 1));
  }
  return properties;
}

bool WriteProperties(const std::string& nativePath, const Properties& properties) {
  CString text;
  for (const auto& [name, value] : properties) {
    // The file is written only after every entry has passed, so a refusal leaves an existing one
    // untouched.
    if (name.starts_with(L'#') || name.find_first_of(L"=\r\n") != name.npos ||
        value.find_first_of(L"\r\n") != value.npos) {
      return false;
    }
    text += name + L'=' + value + L'\n';
  }
  return WriteFileAtomically(nativePath, text.Utf8());
}
