/*
 * Checks the file functions on a real folder: how Windows-style paths map to native ones, and what
 * a write leaves behind when it fails. The write tests bring about real failures through a limit
 * on file size, a killed child process and a folder without read permission, then look at the old
 * content and at the number of entries in the folder. They change the limits, signals, user or
 * umask of the whole process, so the order of setting, writing and putting back matters.
 */
#include "platform/files.h"

#include <csignal>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/base/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads the file whole. One that cannot be opened gives an empty string, the same as an empty
// file.
std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Files, APathIgnoresCaseAndANewFileGoesIntoTheFolderThatExists) {
  const TempFolder folder;
  fs::create_directory(folder.Path() / "Images");
  std::ofstream(folder.Path() / "Images/Photo.JPG") << "picture";
  const CString root = FromNativePath(folder.Path());

  // The source is found despite its case, and IMAGES leads to the existing Images, where the copy
  // appears under the name as given.
  EXPECT_TRUE(CopyFile(root + L"\\images\\photo.jpg", root + L"\\IMAGES\\Copy.jpg"));
  EXPECT_EQ(Contents(folder.Path() / "Images/Copy.jpg"), "picture");
  EXPECT_FALSE(PathFileExists(root + L"\\images\\other.jpg"));
  // Cut off at the null character, this path would name the Images folder, which exists.
  EXPECT_FALSE(PathFileExists(root + L"\\images" + L'\0' + L".jpg"));
  EXPECT_FALSE(CopyFile(root + L"\\images", root + L"\\folder-copy"));
}

TEST(Files, OddNativeNamesSurviveAsPathsAndAsAddresses) {
  // On this side a backslash is part of a name and not a separator, and "%20" is plain text, so
  // both must come through the conversions unchanged.
  const std::string native = "/no such/back\\slash/图 #1%20?.png";
  const CString path = FromNativePath(native);
  EXPECT_EQ(ToNativePath(path), native);
  EXPECT_EQ(PathCreateFromUrl(UrlCreateFromPath(path)), path);
  EXPECT_EQ(UrlCreateFromPath(path).find_first_of(L" #?\\"), CString::npos);
  EXPECT_EQ(PathCreateFromUrl(L"http://host/a"), L"");
  // The three valid escapes are the UTF-8 bytes of one character. Broken ones, "%zz" and a cut-off
  // "%4", stay as they are.
  EXPECT_EQ(UrlUnescape(L"%E5%9B%BE%zz%4"), L"图%zz%4");
}

TEST(Files, AWriteThatIsCutShortLeavesTheOldFileAndNothingElse) {
  const TempFolder folder;
  const fs::path file = folder.Path() / "file";
  ASSERT_TRUE(WriteFileAtomically(file, "old"));

  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // Only the soft limit is lowered, since an ordinary process may not raise its hard limit again.
  const rlimit small{.rlim_cur = 10, .rlim_max = before.rlim_max};
  // With the signal ignored, writing past the limit fails with an error instead of ending the test
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool written = WriteFileAtomically(file, std::string(100, 'x'));
  // The old limit returns before any check, so that the test's own output is not cut short.
  setrlimit(RLIMIT_FSIZE, &before);

  EXPECT_FALSE(written);
  EXPECT_EQ(Contents(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, AWriteThatIsKilledLeavesTheOldFileAndNothingElse) {
  const TempFolder folder;
  const fs::path file = folder.Path() / "file";
  ASSERT_TRUE(WriteFileAtomically(file, "older"));
  ASSERT_TRUE(WriteFileAtomically(file, "old"));

  const pid_t child = fork();
  // A child inherits ignored signals, so the default action has to be set again here, or the write
  // would just fail as in the test above.
  if (child == 0) {
    // The system kills a process that writes past this.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit small{.rlim_cur = 10, .rlim_max = 10};
    setrlimit(RLIMIT_FSIZE, &small);
    WriteFileAtomically(file, std::string(100, 'x'));
    // Reached only if the signal did not come, in which case the check for a killed child fails.
    // It leaves without running the exit handlers copied from the parent.
    _exit(0);
  }
  ASSERT_GT(child, 0) << std::strerror(errno);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child) << std::strerror(errno);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(Contents(file), "old");
  // A killed process cannot clean up after itself, so the unfinished file must have left no entry
  // in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

// The folder can be written but not opened, as by somebody whom permissions bind, which root is
// not.
TEST(Files, AFileWhoseFolderCannotBeFlushedIsNoSuccess) {
  const TempFolder temp;
  const fs::path folder = temp.Path() / "folder";
  fs::create_directory(folder);
  fs::permissions(temp.Path(), fs::perms::all);
  // Mode 0333 allows creating and entering but not reading, so the folder cannot be opened for
  // flushing.
  fs::permissions(folder, fs::perms(0333));
  constexpr uid_t kNobody = 65534;
  const uid_t user = geteuid();
  // Root gives up its rights for the write, because permissions do not bind it. Any other user
  // stays as it is.
  ASSERT_EQ(seteuid(user == 0 ? kNobody : user), 0);
  const bool written = WriteFileAtomically(folder / "file", "text");
  // The user is put back before the result is checked, so a failed check cannot leave the process
  // as somebody else.
  ASSERT_EQ(seteuid(user), 0);
  EXPECT_FALSE(written);
}

TEST(Files, ANewFileIsForItsOwnerOnlyWhenAsked) {
  const TempFolder folder;
  // A fixed mask makes the usual mode predictable: 0666 without 022 is 0644.
  const mode_t usual = umask(022);
  const std::pair<FileReaders, fs::perms> cases[] = {{FileReaders::kAsUsual, fs::perms(0644)},
                                                     {FileReaders::kOwnerOnly, fs::perms(0600)}};
  for (const auto& [readers, permissions] : cases) {
    // From the start, before it has a name.
    const NewFile pending(folder.Path() / "pending", readers);
    struct stat status {};
    ASSERT_EQ(fstat(pending.Descriptor(), &status), 0);
    EXPECT_EQ(fs::perms(status.st_mode & 0777), permissions);
    // Under a new name, then in place of that file.
    for (int time = 0; time < 2; ++time) {
      ASSERT_TRUE(WriteFileAtomically(folder.Path() / "new", "text", readers));
      EXPECT_EQ(fs::status(folder.Path() / "new").permissions(), permissions);
    }
    // The next case has to start without the file, or its first write would already be a
    // replacement.
    fs::remove(folder.Path() / "new");
  }
  umask(usual);
}

}  // namespace
