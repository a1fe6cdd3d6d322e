// A zip of a profile's folder.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "client/store/database.h"
#include "client/store/job.h"

struct zip;

namespace client {

/// Unpacks into a folder of the profile that goes with this object, so it lives only within a
/// writing transaction. Whatever is wrong with the zip throws, and so does stopping the job.
///
/// Only what a profile of ours holds is unpacked: `history.db`, its log, and the pictures, each in
/// its own folder and under a name that the program gives it. The rest stays in the zip, and the
/// log says what that was.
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
  /// Refuses a zip that brings more pictures than its history could show: one for each of the
  /// `listed` contacts, tribes and emotions, and those of its `messages`. Only when there are more
  /// pictures than that would give if each message showed one does it ask `countShown` for what
  /// the messages could show.
  void RequirePicturesFor(std::int64_t listed, std::int64_t messages,
                          const std::function<std::int64_t()>& countShown) const;
  /// One step of the job for each.
  void UnpackPictures();
  /// Moves the unpacked pictures to their places in the profile.
  void PlacePictures();
  /// Keeps them, and says in the log what was left in the zip.
  void KeepPictures();

 private:
  struct Entry {
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    /// What it takes in the zip: its packed bytes, and its name in both headers.
    std::uint64_t packedSize = 0;
    /// Relative to the profile's folder.
    std::filesystem::path path;
  };

  std::vector<Entry> ListFiles();
  /// Refuses a zip whose database and missing pictures would take far more on the disk than a
  /// profile's, or more than the disk can give.
  void RequireRoom() const;
  /// Refuses, while it writes, an entry that would take more than the disk has, or with which
  /// all unpacked so far would take more on the disk than a profile zipped into this file's size
  /// could. The database's header is checked before the rest of it is unpacked.
  void Unpack(const Entry& entry, bool isDatabase = false);
  /// Counts `bytes` more on the disk against the bound of the whole zip.
  void Charge(std::uint64_t bytes);

  Job& job_;
  std::filesystem::path path_;
  std::filesystem::path profileFolder_;
  std::filesystem::path unpackFolder_;
  std::unique_ptr<zip, void (*)(zip*)> zip_;
  std::vector<Entry> databaseFiles_;
  std::vector<Entry> pictures_;
  /// The first of the files that no profile holds, and how many there are.
  std::vector<std::filesystem::path> left_;
  std::uint64_t leftCount_ = 0;
  /// The files and folders that were added to the profile, in that order.
  std::vector<std::filesystem::path> placed_;
  std::uint64_t mostUnpacked_ = 0;
  /// What the unpacked files and folders take on the disk.
  std::uint64_t unpacked_ = 0;
};

/// Removes what a killed process had unpacked. A failure leaves that for the next time.
void RemoveAbandonedUnpacking(Database& database);

}  // namespace client
