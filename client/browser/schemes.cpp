/*
 * Answers the engine's requests for the two schemes, each from one source: page files from the
 * resources, pictures through ReadPicture. DeclareSchemes tells the engine how the addresses are
 * built, and ViewProfile installs the handler that serves them. Both schemes share one handler,
 * which looks at the scheme of each request to choose the reader.
 */
#include "client/browser/schemes.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include "client/api/ui_framework.h"
#include "client/browser/pictures.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"

namespace client {
namespace {

constexpr char kPageScheme[] = "annalex";
constexpr char kPictureScheme[] = "pic";

QString PageFilePath(const QString& name) {
  // This script comes from Qt's own resources, not from the page's folder.
  if (name == "qwebchannel.js") return ":/qtwebchannel/qwebchannel.js";
  return QFile::decodeName(ToNativePath(MakeAbsoluteResPath(L"page\\" + ToCString(name))).c_str());
}

/// One file of the page, or several of one type with commas between their names.
std::optional<Resource> ReadPageFiles(const QString& names) {
  static const QMap<QString, QByteArray> kTypes = {
      {"html", "text/html"}, {"css", "text/css"}, {"js", "text/javascript"}};
  // The suffix of the last name stands for the whole list: "a.css,b.css" gives "css". The loop
  // below holds every name to it, so one MIME type fits the joined text.
  const QString suffix = QFileInfo(names).suffix();
  // PageFilePath joins folder and name with a backslash, so one inside a name would lead into
  // another folder.
  if (!kTypes.contains(suffix) || names.contains('\\')) return std::nullopt;

  Resource joined{kTypes[suffix]};
  for (const QString& name : names.split(',')) {
    QFile file(PageFilePath(name));
    if (!name.endsWith('.' + suffix) || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The line break keeps a comment or statement at the end of one file from running into the
    // next file.
    joined.bytes += file.readAll() + '\n';
  }
  return joined;
}

class SchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QUrl url = job->requestUrl();
    const auto resource =
        url.scheme() == kPageScheme ? ReadPageFiles(url.fileName()) : ReadPicture(url);
    if (!resource) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    // The job owns the buffer, which has to outlive this method because the engine reads it later.
    auto* content = new QBuffer(job);
    content->setData(resource->bytes);
    job->reply(resource->type, content);
  }
};

void DeclareScheme(const char* name, QWebEngineUrlScheme::Syntax syntax) {
  QWebEngineUrlScheme scheme(name);
  scheme.setSyntax(syntax);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

}  // namespace

void DeclareSchemes() {
  DeclareScheme(kPageScheme, QWebEngineUrlScheme::Syntax::Host);
  DeclareScheme(kPictureScheme, QWebEngineUrlScheme::Syntax::Path);
}

QWebEngineProfile* ViewProfile() {
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  // The default profile is shared, so later calls find the handler and install nothing.
  if (!profile->urlSchemeHandler(kPageScheme)) {
    auto* handler = new SchemeHandler(profile);
    profile->installUrlSchemeHandler(kPageScheme, handler);
    profile->installUrlSchemeHandler(kPictureScheme, handler);
  }
  return profile;
}

QUrl HistoryPageUrl() { return QUrl(QString(kPageScheme) + "://page/history.html"); }

}  // namespace client
