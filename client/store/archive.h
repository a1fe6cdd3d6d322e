// A zip of a profile's folder.
#pragma once

#include <filesystem>
#include <vector>

#include "client/store/database.h"
#include "client/store/job.h"

struct zip;

namespace client {

/// Unpacks into a folder of the profile that goes with this object, so it lives only within a
/// writing transaction. Whatever is wrong with the zip throws, and so does stopping the job.
class Archive {
 public:
  /// Refuses a zip in which any entry is a link or would land outside its folder, or which unpacks
  /// to far more than a real profile would.
  Archive(const std::filesystem::path& path, const Database& profile, Job& job);
  /// Takes the placed pictures back, unless they are to be kept.
  ~Archive();

  /// Answers the unpacked file.
  std::filesystem::path UnpackDatabase();

  /// Those that the profile lacks.
  std::int64_t CountPictures() const { return std::ssize(pictures_); }
  /// One step of the job for each.
  void UnpackPictures();
  /// Moves the unpacked pictures to their places in the profile.
  void PlacePictures();
  void KeepPictures() { placed_.clear(); }

 private:
  struct Entry {
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::uint64_t packedSize = 0;
    /// Relative to the profile's folder.
    std::filesystem::path path;
  };

  std::vector<Entry> ListFiles();
  /// Refuses a zip whose database and missing pictures would unpack to far more than a profile's,
  /// or to more than the disk can take.
  void RequireRoom() const;
  /// Refuses, while it writes, an entry that would take more than the disk has, or with which
  /// all unpacked so far would pass what a profile zipped into this file's size could hold. The
  /// database's header is checked before the rest of it is unpacked.
  void Unpack(const Entry& entry, bool isDatabase = false);

  Job& job_;
  std::filesystem::path profileFolder_;
  std::filesystem::path unpackFolder_;
  std::unique_ptr<zip, void (*)(zip*)> zip_;
  std::vector<Entry> databaseFiles_;
  std::vector<Entry> pictures_;
  /// The files and folders that were added to the profile, in that order.
  std::vector<std::filesystem::path> placed_;
  std::uint64_t mostUnpacked_ = 0;
  std::uint64_t unpacked_ = 0;
};

/// Removes what a killed process had unpacked. A failure leaves that for the next time.
void RemoveAbandonedUnpacking(Database& database);

}  // namespace client
