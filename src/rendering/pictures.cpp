/*
 * Finds the files behind picture names and tells whether a "pic:" address can be shown.
 * `ResolvePicUrl` takes the address apart and asks `IsStored`, which tries the present place from
 * `GetPictureFile` first and then the folders of earlier layouts. Nothing is cached: each question
 * asks for the user's folder again and looks at the disk, and may create folders on the way.
 */
#include "rendering/pictures.h"

#include <algorithm>

#include "client/api/contacts.h"
#include "client/api/media.h"
#include "foundation/core_access.h"
#include "foundation/strings.h"
#include "platform/files.h"

namespace {

constexpr std::wstring_view kScheme = L"pic:";
constexpr std::size_t kSubfolderNameLength = 2;

// A name as short as a subfolder's would find that folder.
bool IsPlainName(const CString& name) {
  // The view is given its length of 3 because a plain literal would end at the null character,
  // which must be among the refused ones.
  return name.size() > kSubfolderNameLength && !name.starts_with(L"..") &&
         name.find_first_of(std::wstring_view(L"\\/\0", 3)) == CString::npos;
}

// Needed because some folders end in a backslash, such as the "temp" one of `GetUserFolder`, and
// others do not.
CString Join(const CString& folder, const CString& name) {
  return folder.ends_with(L'\\') ? folder + name : folder + L'\\' + name;
}

CString Created(const CString& folder) {
  SHCreateDirectoryEx(folder);
  return folder;
}

// The folders in which earlier layouts of a profile kept the picture that now belongs at `file`.
std::vector<CString> FormerFolders(const CString& file) {
  constexpr std::wstring_view kTradeProfile = L"\\profiles\\cnvelmar";
  const CString path = file.Lowered();
  // This test must come first, since the general "\profiles\" below matches such a path too.
  if (const auto at = path.find(kTradeProfile, 1); at != CString::npos) {
    return {path.Replaced(kTradeProfile, L"\\Users\\"), path.substr(0, at) + L"\\CommImages"};
  }
  if (const auto at = path.find(L"\\profiles\\", 1); at != CString::npos) {
    return {path.substr(0, at) + L"\\Users\\image", path.substr(0, at) + L"\\Users\\ShowImage"};
  }
  return {};
}

bool IsStored(const CString& name, bool customEmotion) {
  const CString file = GetPictureFile(name);
  if (file.empty()) return false;
  if (PathFileExists(file)) return true;

  std::vector<CString> folders = FormerFolders(file);
  if (customEmotion) folders.push_back(Join(GetUserFolder(), L"emotions\\DefCusEmotions"));
  return std::ranges::any_of(
      folders, [&](const CString& folder) { return PathFileExists(Join(folder, name)); });
}

}  // namespace

CString GetUserFolder() {
  CString user;
  if (FAILED(IMCU_GetCurrentUserID(user))) return {};
  if (user.empty()) return Created(GetModuleDir() + L"temp\\");

  // The id is passed with "=" for ":", a character that Windows does not allow in folder names.
  CComPtr<IProfilePathService> paths;
  CString folder;
  if (FAILED(GetService(paths)) ||
      FAILED(paths->GetUserFolder(user.Replaced(L":", L"="), folder))) {
    return {};
  }
  return Created(folder);
}

CString GetUserPictureFolder() {
  const CString user = GetUserFolder();
  return user.empty() ? user : Created(Join(user, L"images"));
}

CString GetPictureFile(const CString& name) {
  if (!IsPlainName(name)) return {};
  const CString folder = GetUserPictureFolder();
  if (folder.empty()) return {};

  const CString direct = Join(folder, name);
  // A file that already lies directly in the folder wins. Otherwise "abcd.jpg" belongs in the
  // subfolder "ab", and `direct` serves again when that cannot be had.
  if (PathFileExists(direct)) return direct;
  const CString subfolder = Join(folder, name.substr(0, kSubfolderNameLength));
  return SHCreateDirectoryEx(subfolder) ? Join(subfolder, name) : direct;
}

CString GetPictureName(const CString& text) {
  CString name;
  const HRESULT result =
      CatchResult([&] { return NewService<IPictureNameService>()->GetName(text.Utf8(), name); });
  return SUCCEEDED(result) ? name : CString();
}

bool ResolvePicUrl(const CString& address) {
  const auto bar = address.find(L'|');
  if (!StartsWithNoCase(address, kScheme) || bar == CString::npos) return true;

  // "pic:custom|abcd.jpg?x" has its bar at 10, which gives the kind "custom" and the name
  // "abcd.jpg". The scheme itself holds no bar, so the subtraction cannot wrap.
  const CString kind = CString(address.substr(kScheme.size(), bar - kScheme.size())).Trimmed();
  const CString rest = address.substr(bar + 1);
  const CString name = CString(rest.substr(0, rest.find(L'?'))).Trimmed();
  const bool custom = kind.EqualsNoCase(L"custom");
  if (name.empty() || !(custom || kind.EqualsNoCase(L"picture"))) return true;
  return IsStored(name, custom);
}
