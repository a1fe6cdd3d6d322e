// Reading the elements of the history page.
#pragma once

#include "platform/html.h"

/// Reads the attributes "accelerator" and "emotion-name"; an absent one leaves its output alone.
void GetEmotionAttributes(IUnknown* element, CString& accelerator, CString& emotionName);

/// Null for a null element and for one that is no anchor; any other failure throws.
CComPtr<IHTMLAnchorElement> QueryAnchorElement(IUnknown* element);
