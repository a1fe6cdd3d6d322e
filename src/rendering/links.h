// Web addresses in the text of a message. UI thread.
#pragma once

#include "platform/cstring.h"

/// The `idBase` of a message whose links get no pictures.
inline constexpr wchar_t kNoLinkPictures[] = L"null";

/// `text` as HTML in which its addresses are links. An address of the image server becomes the
/// picture itself, which is fetched when it is missing. A link to a trade or VIP page is followed
/// by the picture that was kept for it and `idBase`, the message's time. When the text table's
/// pattern cannot be used the text is only escaped.
CString LinksToImages(const CString& text, const CString& idBase);

/// The home page of the site of `uid`; empty when it has none. Failures throw.
CString SiteWebAddress(const CString& uid);
