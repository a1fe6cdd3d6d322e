/*
 * Passes files, web addresses and clipboard content to the desktop through Qt. Both openers check
 * their argument before the desktop sees it. Format numbers come from a process-wide list under a
 * mutex, and SetClipboardFiles turns each number back into a MIME type through that list, so a
 * format has to be registered before it is used there.
 */
#include "platform/shell.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <QtEndian>
#include <mutex>

#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"

namespace {

/// A format's number is its position in `formatNames`, counted from 1.
std::mutex formatsMutex;
QStringList formatNames;

QString MimeTypeOf(unsigned format) {
  const std::lock_guard lock(formatsMutex);
  // Format 0 becomes index -1, and `value` answers an index outside the list with an empty string,
  // so an unregistered number yields an empty type.
  const QString name = formatNames.value(qsizetype(format) - 1);
  return name.isEmpty() ? name : QString("application/x-qt-windows-mime;value=\"%1\"").arg(name);
}

QFileInfo FileAt(const CString& path) {
  return QFileInfo(QFile::decodeName(ToNativePath(path).c_str()));
}

}  // namespace

bool ShellOpenPath(const CString& path) {
  const QFileInfo file = FileAt(path);
  return file.exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool ShellOpenUrl(const CString& url) {
  const QUrl address(ToQString(url));
  const bool isWeb = address.scheme() == "http" || address.scheme() == "https";
  return isWeb && address.isValid() && !address.host().isEmpty() &&
         QDesktopServices::openUrl(address);
}

unsigned RegisterClipboardFormat(const CString& name) {
  const std::lock_guard lock(formatsMutex);
  if (!formatNames.contains(ToQString(name))) formatNames << ToQString(name);
  // Names are only ever appended, so a number stays valid once given; the first name gets 0 + 1 =
  // 1.
  return formatNames.indexOf(ToQString(name)) + 1;
}

bool SetClipboardFiles(const std::vector<CString>& paths,
                       const std::vector<ClipboardValue>& values) {
  QList<QUrl> urls;
  QByteArray gnomeList = "copy";
  for (const CString& path : paths) {
    if (path.empty()) return false;
    urls << QUrl::fromLocalFile(FileAt(path).absoluteFilePath());
    // Two files give "copy", then each address on a line of its own, with no line break at the
    // end.
    gnomeList += '\n' + urls.last().toEncoded();
  }
  if (urls.isEmpty()) return false;

  auto data = std::make_unique<QMimeData>();
  data->setUrls(urls);
  // GNOME's file manager and its relatives paste only this form of the list.
  data->setData("x-special/gnome-copied-files", gnomeList);
  for (const ClipboardValue& value : values) {
    const QString type = MimeTypeOf(value.format);
    if (type.isEmpty()) return false;
    QByteArray bytes(sizeof value.value, 0);
    qToLittleEndian(value.value, bytes.data());
    data->setData(type, bytes);
  }
  // The clipboard takes ownership here. Every earlier return leaves its old content in place.
  QGuiApplication::clipboard()->setMimeData(data.release());
  return true;
}
