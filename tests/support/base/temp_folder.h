#pragma once

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "platform/cstring.h"

/// A new, empty folder that goes with this object.
class TempFolder {
 public:
  TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "annalex-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
    path_ = name;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Makes a failed expectation show a text as text.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << text.Utf8() << '"'; }
