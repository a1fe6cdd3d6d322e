// The browser view: the control that shows the history page.
#pragma once

#include <memory>

class QObject;

namespace client {

/// Sets the web engine up; once, before the application object exists.
void PrepareBrowserEngine();

/// Starts the engine now, which the first view would otherwise do. It needs the application object.
/// It changes no environment variable, so other threads may read those meanwhile.
void StartBrowserEngine();

/// Gives the environment variables that the engine was started with their earlier values, so that
/// the programs that files and links are opened with do not inherit them. Once the engine has
/// started, and while no other thread of ours reads the environment.
void RestoreEnvironment();

/// Starts loading the history page for the first view that is made, so that the engine loads it
/// while the window is being built. The page goes with the object returned unless a view has
/// taken it by then. After `StartBrowserEngine`.
std::unique_ptr<QObject> PreloadHistoryPage();

/// Lets layouts use the class "BrowserView"; after `panelkit::Initialize`. Such a view loads the
/// history page by itself, also while hidden, and raises `kBrowserReady` when that is done.
void RegisterBrowserView();

}  // namespace client
