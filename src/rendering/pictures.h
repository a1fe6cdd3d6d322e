// Where the user's pictures are kept. UI thread.
#pragma once

#include "platform/cstring.h"

/// Each is created when it is missing, and is empty when there is no user or no such service.
CString GetUserFolder();
CString GetUserPictureFolder();

/// Where the picture of that name is, or belongs: in the picture folder when it is there, else in
/// the subfolder named by its first two characters, which is created. Empty, and nothing is
/// created, for a name that could lead out of the folder.
CString GetPictureFile(const CString& name);

/// The name under which the picture of a text, such as an address, is kept, without an extension.
/// Empty when the service fails.
CString GetPictureName(const CString& text);

/// False for the "pic:" address of a picture or an added emotion whose file is missing; true for
/// every other address.
bool ResolvePicUrl(const CString& address);
