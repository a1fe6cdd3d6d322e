#include "window/picture_files.h"

#include "client/api/media.h"
#include "foundation/clipboard.h"
#include "foundation/core_access.h"
#include "foundation/pic_url.h"
#include "platform/files.h"

namespace {

constexpr std::size_t kLongestBaseName = 32;
constexpr std::uint32_t kDropEffectCopy = 1;

CString SourceOf(const CComPtr<IHTMLImgElement>& picture) {
  CString source;
  if (picture) picture->get_src(source);
  return source;
}

CString EmotionPath(const PicUrl& url) {
  const bool custom = url.kind.EqualsNoCase(L"custom");
  CString path;
  if (!custom && !url.kind.EqualsNoCase(L"emotion")) return path;
  CatchResult([&] {
    const auto emotions = GetService<IEmotionService>();
    CComPtr<IEmotion> emotion;
    ThrowIfFailed(custom ? emotions->FindCustom(url.name.substr(0, url.name.rfind(L'.')), emotion)
                         : emotions->FindByKey(url.name, emotion));
    emotion->GetFilePath(path);
  });
  return path;
}

}  // namespace

std::optional<CString> GetPictureName(const CComPtr<IHTMLImgElement>& picture) {
  PicUrl url;
  if (!ParsePicUrl(SourceOf(picture), url)) return std::nullopt;
  return url.name;
}

bool IsOpenedByClick(const CString& pictureName) {
  const std::size_t dot = pictureName.rfind(L'.');
  return (dot == CString::npos || dot <= kLongestBaseName) && !pictureName.Contains(L"baobei");
}

CString ResolveResourceUrl(const CComPtr<IHTMLImgElement>& picture) {
  const CString source = SourceOf(picture);
  CString path;
  CatchResult([&] {
    if (PicUrl url; ParsePicUrl(source, url)) {
      path = EmotionPath(url);
      if (path.empty()) GetService<IPictureService>()->GetPicturePath(url.name, path);
    } else if (StartsWithNoCase(source, L"file://")) {
      path = PathCreateFromUrl(source);
    } else if (StartsWithNoCase(source, L"kemres://")) {
      NewService<IResourceObject>()->GetPath(source, path);
    }
  });
  return path;
}

CFileDialog MakeSavePictureDialog(const CString& path, HWND owner) {
  // With its folder the proposal would be to replace the stored picture by itself.
  const CString name = path.substr(DirectoryOf(path).size());
  CFileDialog dialog{.mode = CFileDialog::Mode::kSave, .owner = owner, .fileName = name};
  const std::size_t dot = name.rfind(L'.');
  if (dot == CString::npos || dot == 0) {
    dialog.filters = {{L"All Files (*.*)", L"*.*"}};
    return dialog;
  }
  const CString extension = name.substr(dot + 1);
  dialog.defaultExtension = L"*." + extension;
  dialog.filters = {{Format(L"%s file(*.%s)", extension, extension), dialog.defaultExtension}};
  return dialog;
}

bool CopyFileToClipboard(const CString& path) {
  return SetClipboardFiles({path},
                           {{RegisterClipboardFormat(L"Preferred DropEffect"), kDropEffectCopy},
                            {ClipBoardMgr::Instance().Format(), 0}});
}
