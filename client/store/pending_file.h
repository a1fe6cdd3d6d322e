#pragma once

#include <filesystem>

#include "platform/files.h"

namespace client {

/// A new file for `target`, which only its owner may read and which takes the target's name only
/// when it is published (see `NewFile`: unless it is hidden, it has no name until then, so a
/// process that is killed while it writes leaves nothing). Failures throw `std::system_error`.
class PendingFile {
 public:
  using Naming = NewFile::Naming;

  explicit PendingFile(const std::filesystem::path& target, Naming naming = Naming::kHidden);

  /// Where the file can be opened while it is written. SQLite can open one without a name only
  /// through `DescriptorVfs`.
  std::filesystem::path Path() const { return file_.Path(); }

  /// Flushes the file to the disk and gives it the target's name, in place of an existing file.
  void Publish();
  /// The same, but an existing file stays.
  void PublishIfAbsent();

 private:
  NewFile file_;
};

/// Waits until a file's content, or a folder's list of names, is on the disk.
void FlushToDisk(const std::filesystem::path& path);

}  // namespace client
