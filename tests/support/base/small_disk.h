#pragma once

#include <string>

#include <sys/mount.h>

#include "tests/support/base/temp_folder.h"

/// A new folder on a file system of its own that holds only `bytes`, while this lives. Mounting it
/// takes a right that root has; without that `Mounted()` is false.
class SmallDisk {
 public:
  explicit SmallDisk(std::size_t bytes)
      : mounted_(mount("tmpfs", folder_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                       ("size=" + std::to_string(bytes)).c_str()) == 0) {}
  ~SmallDisk() {
    if (mounted_) umount2(folder_.Path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
  bool mounted_;
};
