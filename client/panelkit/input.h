// What the desktop and the user do to a window, as events of the framework. UI thread.
#pragma once

#include <QWidget>

namespace panelkit {

/// Raises the move, size, close and system-command events of a top-level layout, and destroys it
/// when it is closed. Keeps it within its minimum and maximum sizes unless it is minimised,
/// maximised or full-screen.
void WatchWindow(QWidget* window);

/// Offers every key and left click of the application to the filters and hooks; once.
void WatchInput();

}  // namespace panelkit
