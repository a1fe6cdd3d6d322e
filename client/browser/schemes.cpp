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

std::optional<Resource> ReadPageFile(const QString& name) {
  static const QMap<QString, QByteArray> kTypes = {
      {"html", "text/html"}, {"css", "text/css"}, {"js", "text/javascript"}};
  const QByteArray type = kTypes.value(QFileInfo(name).suffix());
  if (type.isEmpty() || name.contains('\\')) return std::nullopt;

  QFile file(name == "qwebchannel.js"
                 ? ":/qtwebchannel/qwebchannel.js"
                 : QFile::decodeName(
                       ToNativePath(MakeAbsoluteResPath(L"page\\" + ToCString(name))).c_str()));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return Resource{type, file.readAll()};
}

class SchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QUrl url = job->requestUrl();
    const auto resource =
        url.scheme() == kPageScheme ? ReadPageFile(url.fileName()) : ReadPicture(url);
    if (!resource) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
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
  if (!profile->urlSchemeHandler(kPageScheme)) {
    auto* handler = new SchemeHandler(profile);
    profile->installUrlSchemeHandler(kPageScheme, handler);
    profile->installUrlSchemeHandler(kPictureScheme, handler);
  }
  return profile;
}

QUrl HistoryPageUrl() { return QUrl(QString(kPageScheme) + "://page/history.html"); }

}  // namespace client
