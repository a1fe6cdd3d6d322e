/*
 * Maps picture names to files under "images". `Store` writes into a subfolder, while `Find` also
 * looks in the folder itself, and first: "ab12.png" is sought there, then in "ab".
 */
#include "client/media/picture_folder.h"

#include "platform/files.h"

namespace client {

bool IsPlainFileName(const CString& name) {
  // The explicit length 3 puts the null character into the set; without it the view would end
  // before that character.
  return !name.empty() && name != L"." && !name.starts_with(L"..") &&
         name.find_first_of(std::wstring_view(L"\\/\0", 3)) == CString::npos;
}

PictureFolder::PictureFolder(const std::filesystem::path& profileFolder)
    : folder_(FromNativePath(profileFolder / "images") + L'\\') {}

CString PictureFolder::Find(const CString& name) const {
  if (!IsPlainFileName(name)) return {};
  for (const CString& folder : {folder_, SubfolderOf(name)}) {
    std::error_code missing;
    if (std::filesystem::is_regular_file(ToNativePath(folder + name), missing))
      return folder + name;
  }
  return {};
}

bool PictureFolder::Store(const CString& name, std::string_view bytes) const {
  return IsPlainFileName(name) && SHCreateDirectoryEx(SubfolderOf(name)) &&
         WriteFileAtomically(ToNativePath(SubfolderOf(name) + name), bytes);
}

}  // namespace client
