// The stored body of a chat message as HTML.
//
// A body is a row of codes, each a backslash and a letter; what stands outside them is not shown.
//
//   \B \I \U \D            toggle bold, italic, underline and strike
//   \C255 \FArial \S12 \R  set the colour (red in the low byte), the face, the size; reset them
//   \Ttext                 a run of text, in which "\\" is one backslash
//   \T/:)                  an emotion, by its shortcut
//   \Pname<2>ab<3>cde      a picture, with optional fields (see "picture_code.h")
//   \Laddress$text         a link
//   \Etype=hyperlink&href=address&text=text
#pragma once

#include "platform/cstring.h"

/// Any body gives well-escaped HTML; a malformed code shows as nothing. `idBase` is that of
/// `LinksToImages`. Throws when the body needs the emotion service and that cannot be had. UI
/// thread.
CString RichTextToHtml(std::wstring_view body, const CString& idBase);
