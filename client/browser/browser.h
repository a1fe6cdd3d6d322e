// The browser view: the control that shows the history page.
#pragma once

namespace client {

/// Sets the web engine up; once, before the application object exists.
void PrepareBrowserEngine();

/// Starts the engine now, which the first view would otherwise do. It needs the application object.
void StartBrowserEngine();

/// Lets layouts use the class "BrowserView"; after `panelkit::Initialize`. Such a view loads the
/// history page by itself, also while hidden, and raises `kBrowserReady` when that is done.
void RegisterBrowserView();

}  // namespace client
