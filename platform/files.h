// Files, by the component's kind of path.
//
// A path in a `CString` separates its parts with backslashes and ignores case. Only `ToNativePath`
// and `FromNativePath` know how that maps to the file system. Everything here may be called from
// any thread and reports failure by its result.
#pragma once

#include <string>

#include "platform/cstring.h"

/// The file system's name for `path`: where a part does not exist as spelled but does in another
/// case, that one is taken.
std::string ToNativePath(const CString& path);
CString FromNativePath(const std::string& nativePath);

/// `path` as a person is used to seeing it.
CString ToDisplayPath(const CString& path);

/// True for a file and for a folder.
bool PathFileExists(const CString& path);

/// Creates the folder and its missing parents; true when it exists afterwards.
bool SHCreateDirectoryEx(const CString& path);

/// Replaces `target` by a copy of `source`, whole or not at all.
bool CopyFile(const CString& source, const CString& target);

/// Puts `bytes` under a temporary name, flushes them to the disk and renames that to `nativePath`;
/// an existing file survives a failure.
bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes);

/// The full path of the process's executable; empty when it cannot be found.
CString GetModuleFileName();

/// A "file://" address of an absolute path, and back; empty for anything else.
CString UrlCreateFromPath(const CString& path);
CString PathCreateFromUrl(const CString& url);

/// Percent-encodes what may not stand in one segment of an address.
CString UrlEscapeSegment(const CString& text);
/// Decodes percent sequences as UTF-8; a malformed one stays as it is.
CString UrlUnescape(const CString& text);
