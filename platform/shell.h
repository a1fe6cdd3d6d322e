// What the desktop offers: file dialogs, the clipboard and other programs. UI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/windows.h"

struct FileFilter {
  CString label;
  /// Such as "*.wmd;*.bak".
  CString patterns;
};

/// Reads "label|patterns|label|patterns|".
std::vector<FileFilter> ParseFileFilters(const CString& text);

struct CFileDialog {
  /// kOpen takes only a file that exists; kSave asks before it takes one that does.
  enum class Mode { kOpen, kSave };

  /// The chosen path, or nothing when the user cancels. A name that is saved without an extension
  /// gets that of the chosen filter, else `defaultExtension`.
  std::optional<CString> DoModal() const;

  Mode mode = Mode::kOpen;
  HWND owner = nullptr;
  CString title;
  /// With or without a leading "*.".
  CString defaultExtension;
  /// A name or a full path.
  CString fileName;
  std::vector<FileFilter> filters;
};

/// Opens a file or a folder with the program that the desktop has for it. The path travels as one
/// argument, never through a command line. False when it does not exist or nothing was started.
bool ShellOpenPath(const CString& path);

/// Opens an http or https address in the system's browser; false for any other.
bool ShellOpenUrl(const CString& url);

/// The number of a private clipboard format, the same for the same name; never 0. Any thread.
unsigned RegisterClipboardFormat(const CString& name);

struct ClipboardValue {
  unsigned format = 0;
  std::uint32_t value = 0;
};

/// Replaces the clipboard's content by a list of files that a file manager can paste, together
/// with `values` in registered formats.
bool SetClipboardFiles(const std::vector<CString>& paths,
                       const std::vector<ClipboardValue>& values);
