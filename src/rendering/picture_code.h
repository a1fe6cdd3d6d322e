// The picture code of a rich-text body: a file name, then up to five fields, each "<n>" and n bytes
// of code page 936. They are the shortcut and the name of a custom emotion, two values that make it
// an animated one, and "0" or "1" for whether that has been played.
#pragma once

#include "platform/cstring.h"

/// `rest` begins after the code's letter; what belongs to the code is removed from it.
CString TakePictureCode(std::wstring_view& rest);
