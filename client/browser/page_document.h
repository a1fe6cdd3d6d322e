#pragma once

#include <memory>

#include "client/browser/page_link.h"
#include "platform/html.h"

namespace client {

/// The live document of the link's page. Its script object waits for the page only where it must:
/// an append hands its element out at once, and a call without a result is queued.
CComPtr<IHTMLDocument2> MakePageDocument(std::shared_ptr<PageLink> link);

}  // namespace client
