// The page's picture addresses: "pic:" kind "|" name, then optionally "?" and parameters.
#pragma once

#include "foundation/strings.h"

struct PicUrl {
  CString kind;
  CString name;
  NoCaseMap params;
};

/// Finds an address anywhere in `text` and unescapes its pieces. Without one the answer is false
/// and `result` is empty.
bool ParsePicUrl(const CString& text, PicUrl& result);
