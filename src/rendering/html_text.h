// Text as HTML. Each function replaces the five characters & " ' < > by their entities.
#pragma once

#include "platform/cstring.h"

/// Changes nothing else, so that an attribute reads back as it was.
CString EscapeMarkup(std::wstring_view text);

/// Also keeps blanks from collapsing, and drops carriage returns.
CString EscapeEntities(std::wstring_view text);

/// Also keeps blanks, tabs and line breaks as they were typed. Ends at a null character.
CString EscapeTextToHtml(std::wstring_view text);
