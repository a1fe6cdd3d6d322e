#pragma once

#include <filesystem>

#include "platform/cstring.h"

namespace client {

/// Whether `name`, joined to a folder, stays in that folder.
bool IsPlainFileName(const CString& name);

/// The "images" folder of a profile.
class PictureFolder {
 public:
  explicit PictureFolder(const std::filesystem::path& profileFolder);

  /// The file of a picture; empty when there is none, or the name is not plain.
  CString Find(const CString& name) const;
  /// Writes the picture, whole or not at all, into the subfolder of its first two characters.
  bool Store(const CString& name, std::string_view bytes) const;

 private:
  CString SubfolderOf(const CString& name) const { return folder_ + name.substr(0, 2) + L'\\'; }

  CString folder_;
};

}  // namespace client
