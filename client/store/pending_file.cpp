/*
 * Turns the error codes of file work into exceptions, for a new file that is written first and
 * published later, and for flushing by path.
 */
#include "client/store/pending_file.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace client {
namespace {

namespace fs = std::filesystem;

void ThrowIfError(int error) {
  if (error != 0) throw std::system_error(error, std::generic_category());
}

}  // namespace

PendingFile::PendingFile(const fs::path& target, Naming naming)
    : file_(target, FileReaders::kOwnerOnly, naming) {
  ThrowIfError(file_.Error());
}

void PendingFile::Publish() { ThrowIfError(file_.Publish()); }

void PendingFile::PublishIfAbsent() { ThrowIfError(file_.PublishIfAbsent()); }

void FlushToDisk(const fs::path& path) {
  // Reading access is enough for `fsync`, and a folder cannot be opened for writing.
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw std::system_error(errno, std::generic_category());
  // The error is kept before `close`, which can change `errno`.
  const int error = fsync(file) == 0 ? 0 : errno;
  close(file);
  // EINVAL is the answer of a file system that cannot flush folders.
  if (error != 0 && error != EINVAL) throw std::system_error(error, std::generic_category());
}

}  // namespace client
