#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Stands for a backslash that is part of a native name, so that it does not become a separator.
constexpr wchar_t kLiteralBackslash = 0xF05C;

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// `path` with each part spelled as the file system has it, as far as the parts exist.
fs::path MatchCase(const fs::path& path) {
  if (Exists(path) || !path.has_relative_path() || !path.has_parent_path()) return path;
  const fs::path folder = MatchCase(path.parent_path());
  const fs::path asSpelled = folder / path.filename();
  if (Exists(asSpelled)) return asSpelled;

  const CString wanted = CString::FromUtf8(path.filename().native());
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (wanted.EqualsNoCase(CString::FromUtf8(entry->path().filename().native()))) return *entry;
  }
  return asSpelled;
}

bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    bytes.remove_prefix(std::max<ssize_t>(written, 0));
  }
  return true;
}

constexpr char kDescriptorLinks[] = "/proc/self/fd/";

// Calls `make` with new hidden names in `folder` until one is free, and leaves that in `name`.
// `make` answers 0 or an errno.
template <class Make>
int WithHiddenName(const fs::path& folder, std::string& name, Make&& make) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> letter(0, sizeof kLetters - 2);
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    std::string hidden = ".annalex-";
    for (int count = 0; count < 6; ++count) hidden += kLetters[letter(random)];
    name = folder / hidden;
    error = make(name.c_str());
  }
  return error;
}

// Makes a rename inside the folder survive a loss of power: 0 or an errno.
int SyncFolder(const fs::path& folder) {
  const int handle = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return errno;
  const int error = fsync(handle) == 0 ? 0 : errno;
  close(handle);
  // The answer of a file system that cannot flush folders, whose names last as they are.
  return error == EINVAL ? 0 : error;
}

}  // namespace

CString ToDisplayPath(const CString& path) {
  // Another system's path, such as that of an old transfer, is shown as that system wrote it.
  if (path.size() > 1 && path[1] == L':') return path;
  CString native = path;
  std::ranges::replace(native, L'\\', L'/');
  std::ranges::replace(native, kLiteralBackslash, L'\\');
  return native;
}

std::string ToNativePath(const CString& path) {
  // The system would stop reading at a NUL, and so name another file than the one that was checked.
  if (path.find(L'\0') != CString::npos) return {};
  return MatchCase(ToDisplayPath(path).Utf8());
}

CString FromNativePath(const std::string& nativePath) {
  CString path = CString::FromUtf8(nativePath);
  std::ranges::replace(path, L'\\', kLiteralBackslash);
  std::ranges::replace(path, L'/', L'\\');
  return path;
}

bool PathFileExists(const CString& path) { return Exists(ToNativePath(path)); }

bool SHCreateDirectoryEx(const CString& path) {
  const fs::path native = ToNativePath(path);
  std::error_code error;
  fs::create_directories(native, error);
  return fs::is_directory(native, error);
}

bool CopyFile(const CString& source, const CString& target) {
  const fs::path native = ToNativePath(source);
  std::error_code error;
  const auto size = fs::file_size(native, error);
  if (error) return false;
  std::string bytes(size, '\0');
  return std::ifstream(native, std::ios::binary).read(bytes.data(), std::streamsize(size)) &&
         WriteFileAtomically(ToNativePath(target), bytes);
}

NewFile::NewFile(const std::string& nativeTarget, FileReaders readers, Naming naming) {
  std::error_code error;
  target_ = nativeTarget.empty() ? std::string() : fs::absolute(nativeTarget, error).string();
  if (target_.empty()) {
    error_ = ENOENT;
    return;
  }
  const mode_t mode = readers == FileReaders::kOwnerOnly ? 0600 : 0666;
  const fs::path folder = fs::path(target_).parent_path();
  if (naming == Naming::kNoneUntilPublished) {
    file_ = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (file_ >= 0) {
      path_ = kDescriptorLinks + std::to_string(file_);
      // Without the links there would be no way to name it.
      if (access(path_.c_str(), F_OK) == 0) return;
      close(file_);
    }
    // Some file systems cannot make a file without a name.
  }
  error_ = WithHiddenName(folder, path_, [&](const char* name) {
    file_ = open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    return file_ < 0 ? errno : 0;
  });
  hidden_ = error_ == 0;
  if (error_ != 0) file_ = -1;
}

NewFile::~NewFile() {
  if (file_ >= 0) close(file_);
  if (hidden_) unlink(path_.c_str());
}

int NewFile::Publish() { return GiveName(true); }

int NewFile::PublishIfAbsent() { return GiveName(false); }

int NewFile::GiveName(bool replace) {
  if (error_ != 0) return error_;
  if (fsync(file_) != 0) return errno;
  const fs::path folder = fs::path(target_).parent_path();
  const auto linkTo = [&](const char* name) {
    return linkat(AT_FDCWD, path_.c_str(), AT_FDCWD, name, hidden_ ? 0 : AT_SYMLINK_FOLLOW) == 0
               ? 0
               : errno;
  };
  int error = 0;
  if (hidden_ && replace) {
    error = rename(path_.c_str(), target_.c_str()) == 0 ? 0 : errno;
    if (error == 0) hidden_ = false;
  } else {
    error = linkTo(target_.c_str());
    if (error == EEXIST && replace) {
      std::string other;
      error = WithHiddenName(folder, other, linkTo);
      if (error == 0 && rename(other.c_str(), target_.c_str()) != 0) {
        error = errno;
        unlink(other.c_str());
      }
    } else if (error == EEXIST) {
      error = 0;
    } else if (error != 0 && hidden_ && !Exists(target_)) {
      // Some file systems have no links.
      error = rename(path_.c_str(), target_.c_str()) == 0 ? 0 : errno;
      if (error == 0) hidden_ = false;
    }
  }
  return error == 0 ? SyncFolder(folder) : error;
}

bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes,
                         FileReaders readers) {
  NewFile file(nativePath, readers);
  return file.Error() == 0 && WriteAll(file.Descriptor(), bytes) && file.Publish() == 0;
}

CString GetModuleFileName() {
  std::error_code error;
  return FromNativePath(fs::read_symlink("/proc/self/exe", error));
}
