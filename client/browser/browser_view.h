#pragma once

#include "client/panelkit/component.h"

namespace client {

/// A browser view under `parent`, with the browser commands of `UICommand`.
///
/// `kBrowserCopy` answers S_FALSE, and leaves the clipboard alone, when no text is selected.
/// `kBrowserSaveAs` without a file name asks for one, answers S_FALSE when the user cancels, and
/// tells the user of a failure itself. Hiding the view while its page is rebuilt takes effect only
/// if it is still hidden when the event loop runs, so a rebuild neither flickers nor moves the
/// focus.
CComPtr<panelkit::Component> MakeBrowserView(QWidget* parent);

}  // namespace client
