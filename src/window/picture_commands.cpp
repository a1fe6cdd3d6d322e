// What the user can do with a picture in the page. A picture without a file is left alone.
#include "client/api/media.h"
#include "foundation/core_access.h"
#include "foundation/page_elements.h"
#include "foundation/ui_helpers.h"
#include "platform/files.h"
#include "window/annalex_wnd.h"
#include "window/picture_files.h"

namespace {

void OpenPicture(const CComPtr<IHTMLImgElement>& picture) {
  const CString path = ResolveResourceUrl(picture);
  if (!path.empty()) ShellOpenPath(path);
}

}  // namespace

void CAnnalexWnd::OnPictureClick(const CComPtr<IHTMLImgElement>& picture) {
  const ContentPagePtr page = CurrentPage();
  const std::optional<CString> name = GetPictureName(picture);
  if (page && name && !page->IsEmotionFlagSet(*name) && IsOpenedByClick(*name)) {
    OpenPicture(picture);
  }
}

void CAnnalexWnd::OnOpenImage() { OpenPicture(imageUnderCursor_); }

void CAnnalexWnd::OnImageCopy() {
  const ContentPagePtr page = CurrentPage();
  if (!page || page->CopySelection() == S_OK) return;
  const CString path = ResolveResourceUrl(imageUnderCursor_);
  if (!path.empty()) CopyFileToClipboard(path);
}

void CAnnalexWnd::OnImageCopyUpdate(const MenuUpdateEvent& update) {
  if (const ContentPagePtr page = CurrentPage()) {
    SetCompEnable(update, imageUnderCursor_ || page->HasSelection());
  }
}

void CAnnalexWnd::OnSaveImage() {
  const CString path = ResolveResourceUrl(imageUnderCursor_);
  if (path.empty()) return;
  const std::optional<CString> target = MakeSavePictureDialog(path, ownerHwnd_).DoModal();
  if (target && !CopyFile(path, *target)) {
    ShowMessage(ownerHwnd_, L"HistoryMananger.Error_SavePicture", L"HistoryMananger.Tessaly_Title",
                MB_ICONERROR);
  }
}

void CAnnalexWnd::OnAddAsEmotion() {
  // Without an answer, the command ends without a word.
  bool transferring = false;
  if (FAILED(CatchResult(
          [&] { return GetService<ISessionService>()->IsTransferringImages(transferring); }))) {
    return;
  }
  if (transferring) {
    ShowMessage(ownerHwnd_, L"TransferImagesLoading", L"Emotionmgr.caption_text",
                MB_ICONINFORMATION);
    return;
  }

  const CString path = ResolveResourceUrl(imageUnderCursor_);
  if (path.empty()) return;
  CString shortcut;
  CString name;
  GetEmotionAttributes(imageUnderCursor_.get(), shortcut, name);
  ThrowIfFailed(GetService<IEmotionService>()->AddCustom(path, shortcut, name));
}

void CAnnalexWnd::OnAddAsEmotionUpdate(const MenuUpdateEvent& update) {
  const ContentPagePtr page = CurrentPage();
  const std::optional<CString> name = GetPictureName(imageUnderCursor_);
  if (!page || !name) return;
  SetCompVisible(update, !page->IsEmotionFlagSet(*name));
  SetCompEnable(update, !page->IsEmotionFlagClear(*name));
}
