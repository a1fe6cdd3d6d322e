// The user's part in modal windows, given beforehand, and a record of what the program asked.
//
// The real boxes and dialogs open. A message box or a file dialog that finds no answer fails the
// test and is cancelled. Answers are used in the order given; all is forgotten when a test ends.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include <boost/function.hpp>

#include "client/api/ui_component.h"

namespace ui_test {

struct MessageBoxRecord {
  CString text;
  CString title;
  /// As given to `UIMessageBox`, such as `MB_OKCANCEL | MB_ICONINFORMATION`.
  unsigned flags = MB_OK;
};

/// Lets one more message box open, and presses IDOK or IDCANCEL in it.
void AnswerMessageBox(int button = IDOK);
const std::vector<MessageBoxRecord>& MessageBoxes();

struct FileDialogRecord {
  bool saves = false;
  QString title;
  /// The name that it proposed, without a folder.
  QString fileName;
  /// Such as "Plain text (*.txt)".
  QStringList filters;
  /// Whether it asked before taking an existing file; that is answered with yes.
  bool askedToOverwrite = false;
};

/// Lets one more file dialog open, and enters `nativePath` in it, under the filter of that index
/// when one is given. An empty path cancels.
void AnswerFileDialog(const std::string& nativePath, int filter = -1);
const std::vector<FileDialogRecord>& FileDialogs();

/// Runs `script` inside the modal loop of the next dialog with that root id. The script is to end
/// the dialog, which is closed for it when the test has failed. A script that never ran fails the
/// test, and so does any dialog that is left waiting for the user.
void InNextDialog(const QString& rootId, boost::function<void(QWidget* dialog)> script);

/// What the shell was asked to open: native paths and web addresses. Nothing is started.
const QStringList& ShellOpened();

/// Starts watching for modal windows; the main function calls it.
void WatchDialogs();

}  // namespace ui_test
