#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>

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

// Makes a rename inside the folder survive a loss of power.
void SyncFolder(const fs::path& folder) {
  const int handle = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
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

bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes) {
  static std::atomic<unsigned> serial;
  if (nativePath.empty()) return false;
  const fs::path folder = fs::path(nativePath).parent_path();
  const fs::path temporary =
      folder / (".annalex-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".tmp");
  const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (file < 0) return false;
  const bool written = WriteAll(file, bytes) && fsync(file) == 0;
  if (close(file) != 0 || !written || rename(temporary.c_str(), nativePath.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

CString GetModuleFileName() {
  std::error_code error;
  return FromNativePath(fs::read_symlink("/proc/self/exe", error));
}
