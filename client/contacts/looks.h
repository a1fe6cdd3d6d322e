// The pictures and geometry that the contact controls and windows share. UI thread.
#pragma once

#include <QPixmap>
#include <QRect>

#include "platform/windows.h"

namespace client {

/// A picture, centred in a square whose side is `side` on the screen, with rounded corners. Its
/// path is absolute, or relative to the client's resources. Null when it cannot be read.
QPixmap SquarePicture(const CString& path, int side);

RECT ToRect(const QRect& rect);

/// `rect`, moved as little as it takes to lie on the screen that holds its top left corner.
QRect KeptOnScreen(QRect rect);

}  // namespace client
