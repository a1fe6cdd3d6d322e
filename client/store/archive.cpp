#include "client/store/archive.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <ranges>
#include <system_error>

#include <sys/stat.h>
#include <zip.h>

#include "client/api/log.h"
#include "client/store/pending_file.h"
#include "client/store/services.h"
#include "platform/library.h"

namespace client {
namespace {

namespace fs = std::filesystem;

constexpr char kUnpackFolder[] = ".unpacking";
constexpr std::size_t kBufferSize = 1 << 16;

// What a real profile unpacks to, with room to spare. Pictures are compressed already, and a
// database packs to less than a half; even one whose messages were all deleted by a program that
// was then killed packs to about a 120th. An entry of nothing but zeros packs to a 1000th.
constexpr std::uint64_t kMostPictureBytes = 64 << 20;
constexpr std::uint64_t kMostUnpackedPerPacked = 250;
// Below this, any ratio is harmless: small files of zeros pack very well.
constexpr std::uint64_t kUnpackedAllowance = 1 << 20;
// A file takes whole blocks, and one more for its name and its inode, so that an empty file or a
// folder costs something too.
constexpr std::uint64_t kBlockSize = 4096;
// What an entry takes in a zip besides its packed bytes and its name, which both headers hold.
constexpr std::uint64_t kEntryHeaderBytes = 30 + 46;
// Every picture is named by a row of the history: a message, a contact's or a tribe's portrait, or
// an emotion. These are for a small profile, whose pictures may also have lost their messages.
constexpr std::int64_t kPicturesBeyondRows = 1000;
// How many of the entries that are left the log names.
constexpr std::size_t kLeftNamed = 5;
constexpr std::size_t kLeftNameCharacters = 120;
// In bytes, as a file system of ours takes it.
constexpr std::size_t kLongestName = 255;

// The start of an SQLite file, which gives the size of its pages and how many there are.
constexpr std::size_t kDatabaseHeaderSize = 100;
constexpr std::string_view kDatabaseMagic{"SQLite format 3\0", 16};

std::uint32_t BigEndianAt(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t number = 0;
  for (int index = 0; index < count; ++index) {
    number = number << 8 | std::uint8_t(bytes[at + index]);
  }
  return number;
}

// Refuses a file of `size` bytes that SQLite would not open whole, before the rest of it is
// unpacked. With a log beside it the file may be longer or shorter than its header says, since
// the log holds the pages that a checkpoint had not yet written; without one it may be longer.
void RequireDatabaseHeader(std::string_view header, std::uint64_t size, bool withLog) {
  if (header.size() < kDatabaseHeaderSize || !header.starts_with(kDatabaseMagic)) {
    throw StoreError("it holds no message history");
  }
  const std::uint32_t pageSize =
      BigEndianAt(header, 16, 2) == 1 ? 1 << 16 : BigEndianAt(header, 16, 2);
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) throw StoreError("it is damaged");
  // The page count holds only while the counter of changes matches the one that it is valid for.
  const std::uint32_t pageCount = BigEndianAt(header, 28, 4);
  const bool counted = pageCount != 0 && header.substr(24, 4) == header.substr(92, 4);
  if (!withLog && counted && size < std::uint64_t(pageSize) * pageCount) {
    throw StoreError("it is damaged");
  }
}

std::uint64_t DiskCost(std::uint64_t bytes) {
  return (bytes + kBlockSize - 1) / kBlockSize * kBlockSize + kBlockSize;
}

// Whether the program could give a file this name: joined to a folder, it stays there, and the file
// system takes it.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestName && name != "." && !name.starts_with("..") &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The bytes of the first `count` characters of UTF-8 text; none when it has no more than those.
std::optional<std::size_t> FirstCharacters(std::string_view text, int count) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((std::uint8_t(text[at]) & 0xC0) != 0x80 && count-- == 0) return at;
  }
  return std::nullopt;
}

// The places of a profile's pictures, in a path whose parts "/" divides: a message's picture lies
// in "images", or in a subfolder named by its first two characters, and its name is longer than
// that, so that it never names a subfolder; an added emotion lies in "emotions/DefCusEmotions", and
// a portrait in "portraits".
bool IsPicture(std::string_view path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view folder = path.substr(0, slash);
  const std::string_view rest = path.substr(slash + 1);
  if (folder == "portraits") return IsPlainName(rest);
  constexpr std::string_view kEmotions = "DefCusEmotions/";
  if (folder == "emotions") {
    return rest.starts_with(kEmotions) && IsPlainName(rest.substr(kEmotions.size()));
  }
  if (folder != "images") return false;
  const std::size_t inner = rest.find('/');
  const std::string_view name = inner == std::string_view::npos ? rest : rest.substr(inner + 1);
  const std::optional<std::size_t> subfolder = FirstCharacters(name, 2);
  return IsPlainName(name) && subfolder &&
         (inner == std::string_view::npos || rest.substr(0, inner) == name.substr(0, *subfolder));
}

// Writes to the log of the store; without the log module nothing.
void Log(const CString& text) {
  static ILogger* const logger = [] {
    static const CLibrary library(L"kemlog.dll");
    ILogModule* module = nullptr;
    const auto getInterface = library.GetProcAddress<LogModuleEntry>("GetCppModuleInterface");
    if (getInterface) getInterface(&module);
    return module ? module->GetLogger(L"history store") : nullptr;
  }();
  if (logger) logger->Write(LogLevel::kError, L"%s", {FormatArg(text)});
}

// What the file takes on the disk: a sparse one reads as more than it holds.
std::uint64_t SizeOnDisk(const fs::path& path) {
  struct stat facts {};
  if (stat(path.c_str(), &facts) != 0) return 0;
  const auto size = std::uint64_t(facts.st_size);
  const auto allocated = std::uint64_t(facts.st_blocks) * 512;
  return facts.st_blocks > 0 ? std::min(size, allocated) : size;
}

bool IsLink(zip* archive, std::uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
  return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

bool StaysInside(std::string_view name) {
  if (name.starts_with('/')) return false;
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// How deep a database of the profile lies in a path whose parts "/" divides; none for another file.
std::optional<std::ptrdiff_t> DatabaseDepth(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (path.substr(slash == std::string_view::npos ? 0 : slash + 1) != kDatabaseName) {
    return std::nullopt;
  }
  return std::ranges::count(path, '/');
}

}  // namespace

Archive::Archive(const fs::path& path, const Database& profile, Job& job)
    : job_(job),
      path_(path),
      profileFolder_(profile.Folder()),
      unpackFolder_(profileFolder_ / kUnpackFolder),
      zip_(nullptr, zip_discard) {
  if (std::error_code ignored; fs::is_directory(path, ignored)) {
    throw StoreError("it is a folder, not a file");
  }
  // Opening the profile's own file would, on closing, drop this process's locks on it.
  int error = ZIP_ER_NOZIP;
  if (!profile.Owns(path)) zip_.reset(zip_open(path.c_str(), ZIP_RDONLY, &error));
  if (!zip_) {
    const bool unread = error == ZIP_ER_OPEN || error == ZIP_ER_READ;
    throw StoreError(error == ZIP_ER_NOENT ? "there is no such file"
                     : unread              ? "it cannot be read"
                                           : "it is no zip file");
  }

  // The zip holds either the profile's folder or what is in it.
  std::vector<Entry> files = ListFiles();
  const auto database = std::ranges::min_element(files, {}, [](const Entry& file) {
    const std::optional<std::ptrdiff_t> depth = DatabaseDepth(file.path.native());
    return std::pair(!depth, depth.value_or(0));
  });
  if (database == files.end() || !DatabaseDepth(database->path.native())) {
    throw StoreError("it holds no message history");
  }
  const fs::path top = database->path.parent_path();

  for (Entry& file : files) {
    if (!top.empty()) file.path = file.path.lexically_relative(top);
    if (file.path == kDatabaseName || file.path == std::string(kDatabaseName) + kLogSuffix) {
      databaseFiles_.push_back(std::move(file));
    } else if (!IsPicture(file.path.native())) {
      if (left_.size() < kLeftNamed) left_.push_back(std::move(file.path));
      ++leftCount_;
    } else if (!fs::exists(profileFolder_ / file.path)) {
      pictures_.push_back(std::move(file));
    }
  }
  RequireRoom();
  mostUnpacked_ = std::max(kUnpackedAllowance, kMostUnpackedPerPacked * SizeOnDisk(path));
  fs::remove_all(unpackFolder_);
}

void Archive::RequireRoom() const {
  std::uint64_t unpacked = 0;
  std::uint64_t packed = 0;
  for (const std::vector<Entry>* entries : {&databaseFiles_, &pictures_}) {
    for (const Entry& entry : *entries) {
      if (entries == &pictures_ && entry.size > kMostPictureBytes) {
        throw StoreError("its picture " + entry.path.string() + " unpacks to more than " +
                         std::to_string(kMostPictureBytes >> 20) + " MiB");
      }
      unpacked += DiskCost(entry.size);
      packed += entry.packedSize;
    }
  }
  if (unpacked > kUnpackedAllowance && unpacked / kMostUnpackedPerPacked > packed) {
    throw StoreError("it unpacks to more than " + std::to_string(kMostUnpackedPerPacked) +
                     " times its size, far more than a profile would");
  }
  if (unpacked > fs::space(profileFolder_).available) throw StoreError("the disk is full");
}

void Archive::RequirePicturesFor(std::int64_t listed, std::int64_t messages,
                                 const std::function<std::int64_t()>& countShown) const {
  const auto fits = [&](std::int64_t shown) {
    return CountPictures() <= listed + shown + kPicturesBeyondRows;
  };
  if (!fits(messages) && !fits(countShown())) {
    throw StoreError("it holds " + std::to_string(CountPictures()) +
                     " pictures, more than its history could show");
  }
}

Archive::~Archive() {
  std::error_code ignored;
  for (const fs::path& path : std::views::reverse(placed_)) fs::remove(path, ignored);
  fs::remove_all(unpackFolder_, ignored);
}

std::vector<Archive::Entry> Archive::ListFiles() {
  std::vector<Entry> files;
  const std::uint64_t count = zip_get_num_entries(zip_.get(), 0);
  files.reserve(count);
  for (std::uint64_t index = 0; index < count; ++index) {
    zip_stat_t facts;
    if (zip_stat_index(zip_.get(), index, 0, &facts) != 0) throw StoreError("it is damaged");
    std::string name = facts.name;
    std::ranges::replace(name, '\\', '/');
    if (!StaysInside(name) || IsLink(zip_.get(), index)) {
      throw StoreError("it holds a link, or a path that leads outside the profile");
    }
    const fs::path path = fs::path(name).lexically_normal();
    const std::uint64_t packed = facts.comp_size + kEntryHeaderBytes + 2 * name.size();
    if (path.has_filename()) files.push_back({index, facts.size, packed, path});
  }
  return files;
}

void Archive::Charge(std::uint64_t bytes) {
  unpacked_ += bytes;
  if (unpacked_ > mostUnpacked_) {
    throw StoreError("it unpacks to more than " + std::to_string(kMostUnpackedPerPacked) +
                     " times its size, far more than a profile would");
  }
}

void Archive::Unpack(const Entry& entry, bool isDatabase) {
  // What is written counts, not what the zip declares: entries may share their packed bytes.
  std::uint64_t room = fs::space(profileFolder_).available;
  if (entry.size > room) throw StoreError("the disk is full");
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> packed(
      zip_fopen_index(zip_.get(), entry.index, 0), zip_fclose);
  if (!packed) throw StoreError("it is damaged");

  // Each file and folder made takes a block for its name, and its bytes take whole blocks.
  std::uint64_t cost = 0;
  const auto charge = [&](std::uint64_t bytes) {
    Charge(bytes);
    cost += bytes;
    if (cost > room) throw StoreError("the disk is full");
  };
  if (fs::create_directory(unpackFolder_)) fs::permissions(unpackFolder_, fs::perms::owner_all);
  const fs::path target = unpackFolder_ / entry.path;
  for (fs::path folder = unpackFolder_; const fs::path& part : entry.path.parent_path()) {
    if (fs::create_directory(folder /= part)) charge(DiskCost(0));
  }
  const auto failed = [] { return std::system_error(errno, std::generic_category()); };
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(target.c_str(), "wbe"),
                                                       std::fclose);
  if (!file) throw failed();
  charge(DiskCost(0));

  const bool withLog = std::ranges::any_of(databaseFiles_, [](const Entry& file) {
    return file.path == std::string(kDatabaseName) + kLogSuffix;
  });
  std::vector<char> buffer(kBufferSize);
  std::uint64_t left = entry.size;
  for (bool first = true;; first = false) {
    // An entry may unpack to far more than it declares, which one byte more than that shows.
    const std::size_t wanted = std::min<std::uint64_t>(buffer.size(), left + 1);
    std::size_t read = 0;
    while (read < wanted) {
      const zip_int64_t more = zip_fread(packed.get(), buffer.data() + read, wanted - read);
      if (more < 0) throw StoreError("it is damaged");
      if (more == 0) break;
      read += more;
    }
    if (job_.IsStopping()) throw _com_error(E_ABORT);
    if (read > left) throw StoreError("it is damaged");
    if (first && isDatabase) RequireDatabaseHeader({buffer.data(), read}, entry.size, withLog);
    if (read == 0) break;
    const std::uint64_t written = entry.size - left;
    charge(DiskCost(written + read) - DiskCost(written));
    if (std::fwrite(buffer.data(), 1, read, file.get()) != read) throw failed();
    left -= read;
  }
  if (left != 0) throw StoreError("it is damaged");
  if (std::fclose(file.release()) != 0) throw failed();
}

fs::path Archive::UnpackDatabase() {
  for (const Entry& file : databaseFiles_) Unpack(file, file.path == kDatabaseName);
  return unpackFolder_ / kDatabaseName;
}

void Archive::UnpackPictures() {
  for (const Entry& picture : pictures_) {
    job_.Step();
    Unpack(picture);
    FlushToDisk(unpackFolder_ / picture.path);
  }
}

void Archive::KeepPictures() {
  placed_.clear();
  if (leftCount_ == 0) return;
  CString names;
  for (const fs::path& name : left_) {
    const CString shown = CString::FromUtf8(name.generic_string());
    names += (names.empty() ? L"" : L", ") + shown.substr(0, kLeftNameCharacters) +
             (shown.size() > kLeftNameCharacters ? L"…" : L"");
  }
  Log(Format(L"%s was restored without %u entries that no profile holds: %s%s",
             CString::FromUtf8(path_.native()), leftCount_, names,
             leftCount_ > left_.size() ? L", …" : L""));
}

void Archive::PlacePictures() {
  std::set<fs::path> folders;
  for (const Entry& picture : pictures_) {
    fs::path target = profileFolder_;
    for (const fs::path& part : picture.path) {
      if (fs::create_directory(target)) placed_.push_back(target);
      folders.insert(target);
      target /= part;
    }
    if (fs::exists(fs::symlink_status(target))) continue;
    fs::rename(unpackFolder_ / picture.path, target);
    placed_.push_back(target);
  }
  for (const fs::path& folder : folders) FlushToDisk(folder);
}

void RemoveAbandonedUnpacking(Database& database) {
  const fs::path folder = database.Folder() / kUnpackFolder;
  Answer([&] {
    if (!fs::exists(folder)) return;
    // A restore that is still running holds the lock.
    const Transaction lock(database, Transaction::kWrite);
    fs::remove_all(folder);
  });
}

}  // namespace client
