// Whether a text is a mobile number. Both checks answer the localised reason why it is not, or
// the empty text when it is; they throw when the text table cannot be reached. With `foldFullWidth`
// a full-width character counts as its ASCII twin.
#pragma once

#include "platform/cstring.h"

/// Only digits, parentheses, '*' and '+'.
CString CheckMobileNoChars(const CString& number, bool foldFullWidth = false);

/// Also 10 to 12 characters that begin with "0", "13", "15" or "18".
CString CheckSmsMobileNo(const CString& number, bool foldFullWidth = false);
