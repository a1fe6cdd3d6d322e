#pragma once

#include "client/browser/page_link.h"
#include "platform/html.h"

namespace client {

/// Saves the body of `document`, which came from the link's page, as a web archive (".mht") with
/// its style and its pictures. The file appears whole or not at all, and only its owner may read
/// it.
HRESULT SaveWebArchive(PageLink& link, IHTMLDocument2& document, const CString& path);

}  // namespace client
