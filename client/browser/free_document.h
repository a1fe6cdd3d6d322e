#pragma once

#include "platform/html.h"

namespace client {

/// A document of the class `CLSID_HTMLDocument`: a place for the markup of a page while that is
/// exported. It only keeps text, as the engine wrote it, so nothing in it can run or load. Its root
/// and its body give their markup and no more, and it has no script object.
CComPtr<IUnknown> MakeFreeDocument();

}  // namespace client
