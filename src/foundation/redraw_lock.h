#pragma once

#include "platform/windows.h"

/// Suspends the painting of a visible window that is not layered for a scope, and repaints it at
/// the end. UI thread.
class CRedrawLock {
 public:
  explicit CRedrawLock(HWND window)
      : locked_(IsWindowVisible(window) && !IsWindowLayered(window) ? window : nullptr) {
    if (locked_) SetRedraw(locked_, false);
  }
  ~CRedrawLock() {
    if (!locked_) return;
    SetRedraw(locked_, true);
    RedrawWindow(locked_);
  }
  CRedrawLock(const CRedrawLock&) = delete;
  CRedrawLock& operator=(const CRedrawLock&) = delete;

 private:
  HWND locked_;
};
