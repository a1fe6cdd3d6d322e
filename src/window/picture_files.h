// The files behind the pictures of the history page. UI thread.
#pragma once

#include "platform/html.h"
#include "platform/shell.h"

/// The name in the picture's "pic:" address; nothing for a picture with another kind of address.
std::optional<CString> GetPictureName(const CComPtr<IHTMLImgElement>& picture);

/// Whether a click opens the picture of that name: one that was sent, not an item's thumbnail.
bool IsOpenedByClick(const CString& pictureName);

/// The file that the picture shows; empty when it is not known.
CString ResolveResourceUrl(const CComPtr<IHTMLImgElement>& picture);

/// The dialog that asks where to keep a copy of the file, and offers the file's own type.
CFileDialog MakeSavePictureDialog(const CString& path, HWND owner);

/// Offers the file for pasting as a copy, marked as this component's.
bool CopyFileToClipboard(const CString& path);
