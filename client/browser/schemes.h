// The only two sources that a view loads from: the page's own files, and pictures.
#pragma once

#include <QUrl>

class QWebEngineProfile;

namespace client {

/// Before the application object exists.
void DeclareSchemes();

/// The engine's profile for the views. It keeps nothing on disk, and serves both schemes.
QWebEngineProfile* ViewProfile();

QUrl HistoryPageUrl();

}  // namespace client
