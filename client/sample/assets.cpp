/*
 * Makes the pictures and documents of the sample and writes them below the profile folder.
 * Pictures pass through Stored, which draws one for each key and remembers its file name, while
 * transferred files get their names from the caller. Both end in WriteOnce, which leaves a file
 * that is already there untouched, so a later run finds the same files again.
 */
#include "client/sample/assets.h"

#include <QBuffer>
#include <QCryptographicHash>

#include "client/sample/drawings.h"
#include "client/store/profile.h"
#include "platform/files.h"

namespace client::sample {
namespace {

constexpr std::size_t kPortraitCount = 44;

constexpr char kTable[] =
    "item,quantity,price\n"
    "celadon teapot,200,18.90\n"
    "porcelain tea bowl,450,4.20\n"
    "bamboo tray,120,11.50\n";
constexpr char kNote[] =
    "This file belongs to the sample history of Annalex.\n"
    "It is here so that the record of its transfer has something to open.\n";

std::string Png(const QImage& image) {
  QBuffer buffer;
  if (!image.save(&buffer, "PNG")) throw StoreError("The sample's pictures could not be made.");
  return buffer.data().toStdString();
}

// Gives the size of `bytes`, whether or not it wrote them. The error codes go unread because a
// folder that could not be made shows in the write that follows, which throws.
std::int64_t WriteOnce(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    std::filesystem::create_directories(path.parent_path(), error);
    if (!WriteFileAtomically(path, bytes)) {
      throw StoreError("The sample's file " + path.string() + " could not be written.");
    }
  }
  return std::ssize(bytes);
}

}  // namespace

// Like the client's own pictures, each is named by 32 hexadecimal digits.
template <class Draw>
CString Assets::Stored(const std::string& subfolder, const std::string& key, Draw draw) {
  // Makes an empty entry for a new key. The name is filled in only after the write, so if drawing
  // or writing throws, the next call tries again.
  CString& name = names_[key];
  if (name.empty()) {
    // The hash is of the key and not of the picture, so the name is the same in each run. The
    // prefixes "person" and "tribe" keep the two kinds apart in their common folder.
    const std::string fileName =
        QCryptographicHash::hash(QByteArrayView(key), QCryptographicHash::Md5)
            .toHex()
            .toStdString() +
        ".png";
    WriteOnce(folder_ / subfolder / fileName, Png(draw()));
    name = CString::FromUtf8(fileName);
  }
  return name;
}

CString Assets::Portrait(std::size_t number) {
  // Wraps before the key is made, so 45 shares the file of 1 instead of storing a copy.
  number %= kPortraitCount;
  return Stored("portraits", "person" + std::to_string(number),
                [&] { return DrawPortrait(number); });
}

CString Assets::TribePortrait(std::size_t number) {
  // Cuts a square of 200 by 200 out of the landscape, from the point (40, 30).
  return Stored("portraits", "tribe" + std::to_string(number),
                [&] { return DrawLandscape(number).copy(40, 30, 200, 200); });
}

CString Assets::Picture(std::size_t number) {
  return Stored("images", "picture" + std::to_string(number),
                [&] { return DrawLandscape(number); });
}

CString Assets::Sticker() { return Stored("images", "sticker", DrawSticker); }

std::filesystem::path Assets::TransferPath(const CString& name) const {
  return folder_ / "files" / name.Utf8();
}

std::int64_t Assets::Document(const CString& name) {
  return WriteOnce(TransferPath(name), name.ends_with(L".csv") ? kTable : kNote);
}

// The files count from 1, "picture 1.png" onwards, while the drawings count from 0. A count of 0
// gives size 0 and makes no folder.
std::int64_t Assets::PictureFolder(const CString& name, int count) {
  std::int64_t size = 0;
  for (int number = 0; number < count; ++number) {
    size += WriteOnce(TransferPath(name) / ("picture " + std::to_string(number + 1) + ".png"),
                      Png(DrawLandscape(number)));
  }
  return size;
}

}  // namespace client::sample
