// The client's pictures, colours and texts in Qt's terms. UI thread.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include "platform/cstring.h"

namespace panelkit {

/// The file system's name for a resource, or for a path that is absolute already.
QString ResourceFile(const CString& path);

/// Null for an empty path and for a file that holds no picture. The extension may be left out.
QIcon LoadIcon(const CString& path);

/// Red is the low byte.
inline QColor ToQColor(std::uint32_t color) {
  return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

/// The text of the default table; the key itself when there is none.
QString TableText(const QString& key);

}  // namespace panelkit
