/*
 * Runs a modal file dialog over the owner's window and returns the chosen path, or nothing when
 * the user cancels. Filters, which `ParseFileFilters` reads as label and pattern pairs between
 * bars, are rewritten in Qt's form; when saving, the selected one also decides the default
 * extension.
 */
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QRegularExpression>

#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"
#include "platform/shell.h"

namespace {

/// "Label (*.a *.b)": Qt takes the patterns from the last parentheses, which a label may bring too.
QString NameFilter(const FileFilter& filter) {
  // Strips patterns that the label already ends with, so that they do not show twice: "Text
  // (*.txt)" with "*.txt;*.log" becomes "Text (*.txt *.log)".
  static const QRegularExpression kOwnPatterns(R"(\s*\([^()]*\*[^()]*\)\s*$)");
  QStringList patterns = ToQString(filter.patterns).split(';', Qt::SkipEmptyParts);
  for (QString& pattern : patterns) {
    // Qt takes "*.*" literally and would hide names without a dot.
    pattern = pattern.trimmed() == "*.*" ? "*" : pattern.trimmed();
  }
  return ToQString(filter.label).remove(kOwnPatterns) + " (" + patterns.join(' ') + ")";
}

/// "txt" for "txt", "*.txt" and "*.txt;*.log"; empty for a wild card.
QString ExtensionOf(const CString& patterns) {
  const QString extension = ToQString(patterns).section(';', 0, 0).section('.', -1).trimmed();
  return extension.contains('*') ? QString() : extension;
}

}  // namespace

std::vector<FileFilter> ParseFileFilters(const CString& text) {
  const std::vector<CString> pieces = text.Split(L"|");
  std::vector<FileFilter> filters;
  // A last label without patterns is dropped.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
    filters.push_back({pieces[i], pieces[i + 1]});
  }
  return filters;
}

std::optional<CString> CFileDialog::DoModal() const {
  // On the heap, because it goes with its owner.
  const QPointer dialog = new QFileDialog(WidgetOf(owner), ToQString(title));
  const bool saves = mode == Mode::kSave;
  dialog->setAcceptMode(saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(saves ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

  QStringList nameFilters;
  for (const FileFilter& filter : filters) nameFilters << NameFilter(filter);
  if (!filters.empty()) dialog->setNameFilters(nameFilters);

  if (saves) {
    const auto followFilter = [&](const QString& chosen) {
      // `nameFilters` has the order of `filters`, so an index into one serves the other. Without
      // filters it is -1, and `defaultExtension` applies, as it does for a wild card.
      const qsizetype index = nameFilters.indexOf(chosen);
      const QString extension = index < 0 ? QString() : ExtensionOf(filters[index].patterns);
      dialog->setDefaultSuffix(extension.isEmpty() ? ExtensionOf(defaultExtension) : extension);
    };
    // Sets the suffix for the filter shown first, as the signal comes only with a later selection.
    followFilter(nameFilters.value(0));
    QObject::connect(dialog, &QFileDialog::filterSelected, followFilter);
  }

  const QFileInfo proposal(QFile::decodeName(ToNativePath(fileName).c_str()));
  dialog->setDirectory(proposal.isAbsolute() ? proposal.path() : QDir::homePath());
  if (!fileName.empty()) dialog->selectFile(proposal.fileName());

  const bool accepted = dialog->exec() == QDialog::Accepted;
  const QString chosen = accepted ? dialog->selectedFiles().value(0) : QString();
  // If the owner was destroyed while the dialog ran, the pointer is null by now and this does
  // nothing.
  delete dialog;
  if (chosen.isEmpty()) return std::nullopt;
  return FromNativePath(QFile::encodeName(chosen).toStdString());
}
