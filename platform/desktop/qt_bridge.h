// Between the platform's types and Qt's, for the layers that are written on Qt.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/windows.h"

inline QString ToQString(const std::wstring& text) { return QString::fromStdWString(text); }
inline CString ToCString(const QString& text) { return text.toStdWString(); }

/// A handle stays the same for a widget's life and is never used for another. UI thread.
HWND HandleOf(QWidget* widget);
/// Null for a null or stale handle.
QWidget* WidgetOf(HWND window);
/// Makes the handle stale now, for a widget whose deletion has to wait.
void RetireHandle(QWidget* widget);

/// Makes the application's event loop serve the platform's UI calls; once, after the application
/// object exists.
void AttachEventLoop();
