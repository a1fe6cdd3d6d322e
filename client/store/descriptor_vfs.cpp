/*
 * Lets SQLite open a database by a descriptor that the process already holds, under a name such as
 * "/proc/self/fd/7". `DescriptorVfs` registers a copy of the usual file system with two functions
 * replaced: `FullPathname` leaves such a name alone, and `Open` duplicates the descriptor and
 * attaches `kMethods`, through which SQLite then reads and writes. Names of any other form go on
 * to the usual file system. Locks are granted without being taken, so such a file must serve one
 * connection at a time.
 */
#include "client/store/descriptor_vfs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace client {
namespace {

constexpr std::string_view kPrefix = "/proc/self/fd/";
constexpr int kSectorBytes = 4096;

// `base` must come first: SQLite knows only the `sqlite3_file`, and `DescriptorOf` casts its
// address back.
struct DescriptorFile {
  sqlite3_file base;
  int descriptor;
};

int DescriptorOf(sqlite3_file* file) { return reinterpret_cast<DescriptorFile*>(file)->descriptor; }

std::optional<int> DescriptorNamed(const char* name) {
  // SQLite passes a null name for temporary files.
  if (name == nullptr || !std::string_view(name).starts_with(kPrefix)) return std::nullopt;
  const std::string_view digits = std::string_view(name).substr(kPrefix.size());
  int descriptor = -1;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), descriptor);
  // The number must fill the rest of the name: "/proc/self/fd/7" gives 7, while "7x", "-1",
  // nothing at all or a number too large for an int after the prefix give none.
  if (error != std::errc() || end != digits.end() || descriptor < 0) return std::nullopt;
  return descriptor;
}

int Close(sqlite3_file* file) {
  // Closes the duplicate made in `Open`; the descriptor that the name refers to stays open.
  close(DescriptorOf(file));
  return SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int size, sqlite3_int64 offset) {
  auto* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    // `pread` may return less than asked, hence the loop. It also leaves alone the file position,
    // which duplicated descriptors share.
    const ssize_t read = pread(DescriptorOf(file), bytes, size, offset);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return SQLITE_IOERR_READ;
    if (read == 0) {
      // SQLite relies on the rest being zeros.
      std::memset(bytes, 0, size);
      // Not a failure to SQLite, which meets it when reading a new, empty file. Asked for 4096
      // bytes of a file of 1000, the loop reads 1000, zeros 3096 and ends here.
      return SQLITE_IOERR_SHORT_READ;
    }
    bytes += read;
    size -= int(read);
    offset += read;
  }
  return SQLITE_OK;
}

int Write(sqlite3_file* file, const void* buffer, int size, sqlite3_int64 offset) {
  const auto* bytes = static_cast<const char*>(buffer);
  while (size > 0) {
    const ssize_t written = pwrite(DescriptorOf(file), bytes, size, offset);
    if (written < 0 && errno == EINTR) continue;
    // A full disk has a code of its own, so that SQLite can report it as such.
    if (written <= 0) return errno == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    bytes += written;
    size -= int(written);
    offset += written;
  }
  return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  return ftruncate(DescriptorOf(file), size) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

// The requested kind of sync is ignored, and each one is a full `fsync`.
int Sync(sqlite3_file* file, int) {
  return fsync(DescriptorOf(file)) == 0 ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  struct stat status {};
  if (fstat(DescriptorOf(file), &status) != 0) return SQLITE_IOERR_FSTAT;
  *size = status.st_size;
  return SQLITE_OK;
}

// Nobody else can reach the file to share it.
int Lock(sqlite3_file*, int) { return SQLITE_OK; }

int CheckReservedLock(sqlite3_file*, int* reserved) {
  *reserved = 0;
  return SQLITE_OK;
}

// Tells SQLite that the request is not handled here, so it falls back on its default.
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }

int SectorSize(sqlite3_file*) { return kSectorBytes; }

// Promises nothing, such as atomic writes, so SQLite takes no shortcuts.
int DeviceCharacteristics(sqlite3_file*) { return 0; }

// Version 1 has no shared-memory functions, which a write-ahead log normally needs. `Lock` also
// serves for unlocking, as both have the same signature and nothing to do.
constexpr sqlite3_io_methods kMethods = {
    .iVersion = 1,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Lock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
};

sqlite3_vfs* Usual(sqlite3_vfs* files) { return static_cast<sqlite3_vfs*>(files->pAppData); }

int Open(sqlite3_vfs* files, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  const std::optional<int> descriptor = DescriptorNamed(name);
  // Only the main database is opened by descriptor; journals and temporary files are left to the
  // usual file system.
  if (!descriptor || (flags & SQLITE_OPEN_MAIN_DB) == 0) {
    return Usual(files)->xOpen(Usual(files), name, file, flags, outFlags);
  }
  // SQLite calls `xClose` after a failed open too, unless this is null. So it is null until the
  // descriptor is there to be closed.
  file->pMethods = nullptr;
  const int own = fcntl(*descriptor, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return SQLITE_CANTOPEN;
  reinterpret_cast<DescriptorFile*>(file)->descriptor = own;
  file->pMethods = &kMethods;
  if (outFlags != nullptr) *outFlags = flags;
  return SQLITE_OK;
}

// The usual one would follow the link to the name that the file had, if any.
int FullPathname(sqlite3_vfs* files, const char* name, int size, char* full) {
  if (!DescriptorNamed(name)) return Usual(files)->xFullPathname(Usual(files), name, size, full);
  // `size` counts the terminating zero, so a name of exactly `size` characters does not fit.
  if (int(std::strlen(name)) >= size) return SQLITE_CANTOPEN;
  std::strcpy(full, name);
  return SQLITE_OK;
}

sqlite3_vfs MakeDescriptorVfs() {
  sqlite3_vfs* usual = sqlite3_vfs_find(nullptr);
  // The rest of the usual file system's functions do not look at the one that they are given.
  sqlite3_vfs files = *usual;
  // SQLite allocates the file object before `Open` chooses who fills it, so there must be room for
  // either kind.
  files.szOsFile = std::max<int>(usual->szOsFile, sizeof(DescriptorFile));
  files.pNext = nullptr;
  files.zName = "annalex-descriptor";
  files.pAppData = usual;
  files.xOpen = Open;
  files.xFullPathname = FullPathname;
  return files;
}

}  // namespace

const char* DescriptorVfs() {
  static sqlite3_vfs files = MakeDescriptorVfs();
  // Runs once, even when several threads come first together. SQLite keeps the pointer, hence the
  // static object. The 0 leaves the usual file system as the default, so connections that do not
  // name this one are unaffected.
  [[maybe_unused]] static const int registered = sqlite3_vfs_register(&files, 0);
  return files.zName;
}

}  // namespace client
