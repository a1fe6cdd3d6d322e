#include "client/store/pending_file.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace client {

namespace fs = std::filesystem;

PendingFile::PendingFile(fs::path target) : target_(fs::absolute(target)) {
  std::string name = target_.parent_path() / ".annalex-XXXXXX";
  const int file = mkostemp(name.data(), O_CLOEXEC);
  if (file < 0) throw std::system_error(errno, std::generic_category());
  close(file);
  path_ = name;
}

PendingFile::~PendingFile() {
  std::error_code ignored;
  fs::remove(path_, ignored);
}

void PendingFile::Publish() {
  FlushToDisk(path_);
  fs::rename(path_, target_);
  FlushToDisk(target_.parent_path());
}

void PendingFile::PublishIfAbsent() {
  FlushToDisk(path_);
  std::error_code error;
  fs::create_hard_link(path_, target_, error);
  // Some file systems have no links.
  if (error && !fs::exists(target_)) fs::rename(path_, target_);
  FlushToDisk(target_.parent_path());
}

void FlushToDisk(const fs::path& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw std::system_error(errno, std::generic_category());
  const int error = fsync(file) == 0 ? 0 : errno;
  close(file);
  // EINVAL is the answer of a file system that cannot flush folders.
  if (error != 0 && error != EINVAL) throw std::system_error(error, std::generic_category());
}

}  // namespace client
