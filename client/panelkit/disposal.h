// Deleting widgets that the code on the stack may still be using. UI thread.
#pragma once

#include <QWidget>

namespace panelkit {

/// While one lives, no widget is deleted by `Dispose`, not even in a nested event loop. Every call
/// of an event handler is inside one.
class HandlerScope {
 public:
  HandlerScope();
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

/// Hides the widget and deletes it: at once when neither a handler nor an event loop is running,
/// else from the event loop after the outermost handler has returned.
void Dispose(QWidget* widget);

}  // namespace panelkit
