#pragma once

#include <filesystem>

namespace client {

/// A new file under a temporary name beside its target, which only its owner may read. It is
/// removed again unless it is published. Failures throw `std::system_error`.
class PendingFile {
 public:
  explicit PendingFile(std::filesystem::path target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  /// Flushes the file to the disk and gives it the target's name, in place of an existing file.
  void Publish();
  /// The same, but an existing file stays.
  void PublishIfAbsent();

 private:
  std::filesystem::path target_;
  std::filesystem::path path_;
};

/// Waits until a file's content, or a folder's list of names, is on the disk.
void FlushToDisk(const std::filesystem::path& path);

}  // namespace client
