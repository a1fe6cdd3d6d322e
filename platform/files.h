// Files, by the component's kind of path.
//
// A path in a `CString` separates its parts with backslashes and ignores case. Only `ToNativePath`
// and `FromNativePath` know how that maps to the file system. Everything here may be called from
// any thread and reports failure by its result.
#pragma once

#include <string>

#include "platform/cstring.h"

/// The file system's name for `path`: where a part does not exist as spelled but does in another
/// case, that one is taken.
std::string ToNativePath(const CString& path);
CString FromNativePath(const std::string& nativePath);

/// `path` as a person is used to seeing it.
CString ToDisplayPath(const CString& path);

/// True for a file and for a folder.
bool PathFileExists(const CString& path);

/// Creates the folder and its missing parents; true when it exists afterwards.
bool SHCreateDirectoryEx(const CString& path);

/// Replaces `target` by a copy of `source`, whole or not at all.
bool CopyFile(const CString& source, const CString& target);

/// Who may read a file that is written here.
enum class FileReaders {
  kAsUsual,  ///< whoever the process's file-creation mask lets
  kOwnerOnly,
};

/// A new file that takes its target's name only when it is whole. It is created with no name at
/// all where the file system allows that, so that nothing of it is left when the process dies
/// before it is published; elsewhere, or when asked to, it has a hidden name ".annalex-XXXXXX"
/// beside its target until then, which the destructor removes. The destructor closes the file. For
/// one thread at a time.
class NewFile {
 public:
  enum class Naming { kNoneUntilPublished, kHidden };

  explicit NewFile(const std::string& nativeTarget, FileReaders readers = FileReaders::kAsUsual,
                   Naming naming = Naming::kNoneUntilPublished);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  /// 0, or the errno of the failed creation, after which there is no file.
  int Error() const { return error_; }
  /// The file, open for reading and writing.
  int Descriptor() const { return file_; }
  /// A name under which the file can be opened again while it is written: its hidden name, or
  /// else the link to its descriptor, "/proc/self/fd/N".
  const std::string& Path() const { return path_; }

  /// Flushes the file to the disk, gives it the target's name in place of an existing file, and
  /// flushes the folder. 0 or an errno, after which an existing file is as it was, unless the
  /// folder could not be flushed: then the file may have the target's name, but may lose it in a
  /// loss of power. Where the
  /// target exists and the file had no name, it is linked under a hidden name and renamed over
  /// the target, so a kill between the two leaves the whole file under that hidden name.
  int Publish();
  /// The same, but an existing file stays as it is, and that is 0 too.
  int PublishIfAbsent();

 private:
  int GiveName(bool replace);

  std::string target_;
  std::string path_;
  int file_ = -1;
  int error_ = 0;
  /// True while `path_` is a hidden name of the file's own.
  bool hidden_ = false;
};

/// Puts `bytes` into a new file, flushes them to the disk and gives it the name `nativePath`; an
/// existing file survives a failure, and nothing but the file is left behind (see `NewFile`).
bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes,
                         FileReaders readers = FileReaders::kAsUsual);

/// The full path of the process's executable; empty when it cannot be found.
CString GetModuleFileName();

/// A "file://" address of an absolute path, and back; empty for anything else.
CString UrlCreateFromPath(const CString& path);
CString PathCreateFromUrl(const CString& url);

/// Percent-encodes what may not stand in one segment of an address.
CString UrlEscapeSegment(const CString& text);
/// Decodes percent sequences as UTF-8; a malformed one stays as it is.
CString UrlUnescape(const CString& text);
