// Windows, the pointer and the screen. UI thread only. A null or stale handle is harmless: queries
// answer false or empty, and actions do nothing.
#pragma once

#include "platform/cstring.h"

using HWND = struct WindowHandle*;

struct POINT {
  int x = 0;
  int y = 0;
};

/// `right` and `bottom` lie just outside.
struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(POINT point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }
  bool operator==(const RECT&) const = default;
};

enum class InputMessage { kKeyDown = 0x100, kLeftButtonDown = 0x201 };
enum class VirtualKey { kOther = 0, kReturn = 13, kEscape = 27 };

/// A key or a click on its way to a control.
struct MSG {
  HWND hwnd = nullptr;
  InputMessage message = InputMessage::kKeyDown;
  VirtualKey key = VirtualKey::kOther;
};

enum class ShowCommand { kHide = 0, kShow = 5, kRestore = 9 };

bool IsWindow(HWND window);
bool IsWindowVisible(HWND window);
/// Whether the window is minimised.
bool IsIconic(HWND window);
/// Whether the window is composed with transparency.
bool IsWindowLayered(HWND window);
HWND GetActiveWindow();

void ShowWindow(HWND window, ShowCommand command);
void SetFocus(HWND window);
/// Asks for the user's attention.
void FlashWindow(HWND window);
/// Asks the window to close, from the event loop, as its close box does. Any thread.
void PostClose(HWND window);
/// Deals with the input and painting that are waiting; for a long operation under a modal dialog.
void PumpMessages();

/// Suspends or resumes the painting of a window and its children. Suspensions nest.
void SetRedraw(HWND window, bool enabled);
void RedrawWindow(HWND window);

/// In screen coordinates.
RECT GetWindowRect(HWND window);
POINT GetCursorPos();
/// The primary screen without its panels.
RECT GetWorkArea();

/// The width of `text` in the window's font, in pixels.
int GetTextWidth(HWND window, const CString& text);
