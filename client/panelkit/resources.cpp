/*
 * Turns the client's resource paths into files and icons, and text keys into texts. LoadIcon goes
 * through ResourceFile for any path that is not empty; TableText falls back to the key if a step
 * of its lookup fails.
 */
#include "client/panelkit/resources.h"

#include <QFileInfo>
#include <QPixmap>

#include "client/api/core.h"
#include "client/api/ui_framework.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"

namespace panelkit {

QString ResourceFile(const CString& path) {
  const auto native = [](const CString& any) {
    return QFile::decodeName(ToNativePath(any).c_str());
  };
  // A resource's path may begin with a separator too, so only the file can tell.
  const QFileInfo asGiven(native(path));
  // Only the parent folder has to exist, not the file itself, whose extension may have been left
  // out.
  const bool absolute = asGiven.isAbsolute() && QFileInfo::exists(asGiven.path());
  if (absolute) return asGiven.filePath();
  return native(MakeAbsoluteResPath(path));
}

QIcon LoadIcon(const CString& path) {
  const QPixmap picture = path.empty() ? QPixmap() : QPixmap(ResourceFile(path));
  QIcon icon(picture);
  icon.addPixmap(picture, QIcon::Selected);  // instead of a tinted copy
  return icon;
}

QString TableText(const QString& key) {
  CComPtr<IDuDezo> core;
  CComPtr<ITextTable> table;
  CString text;
  // The order matters: each call uses the interface that the one before it has filled in.
  const bool found = SUCCEEDED(GetDuDezo(core)) && SUCCEEDED(core->GetTextTable({}, table)) &&
                     SUCCEEDED(table->GetText(ToCString(key), text));
  return found ? ToQString(text) : key;
}

}  // namespace panelkit
