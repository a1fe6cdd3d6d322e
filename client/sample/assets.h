#pragma once

#include <filesystem>
#include <map>

#include "platform/cstring.h"

class QImage;

namespace client::sample {

/// The files that the sample's contacts and messages refer to, each written into the profile when
/// it is first asked for. Failures throw `StoreError`.
class Assets {
 public:
  explicit Assets(const std::filesystem::path& profileFolder)
      : folder_(std::filesystem::absolute(profileFolder)) {}

  /// These four give a file name, in "portraits" or in "images".
  CString Portrait(std::size_t number);
  CString TribePortrait(std::size_t number);
  CString Picture(std::size_t number);
  CString Sticker();

  /// The place of a transferred file or folder, whether or not it is there.
  std::filesystem::path TransferPath(const CString& name) const;
  /// Makes sure that a transferred file is there, and gives its size.
  std::int64_t Document(const CString& name);
  /// The same for a folder of `count` pictures.
  std::int64_t PictureFolder(const CString& name, int count);

 private:
  template <class Draw>
  CString Stored(const std::string& subfolder, const std::string& key, Draw draw);

  std::filesystem::path folder_;
  std::map<std::string, CString> names_;
};

}  // namespace client::sample
