#include "client/browser/browser.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMap>
#include <QQuickWindow>
#include <utility>

#include <unistd.h>

#include "client/browser/browser_view.h"
#include "client/browser/free_document.h"
#include "client/browser/schemes.h"
#include "platform/com_server.h"

namespace client {
namespace {

/// The environment variables that were changed for the engine, with their earlier values.
QMap<QByteArray, QByteArray> changedVariables;
QtMessageHandler usualHandler = nullptr;
bool started = false;

void ChangeVariable(const char* name, const QByteArray& value) {
  changedVariables.insert(name, qgetenv(name));
  qputenv(name, value);
}

/// Having no graphics backend is the intention.
void DropGraphicsWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (!text.startsWith("No suitable graphics backend")) usualHandler(type, context, text);
}

}  // namespace

void PrepareBrowserEngine() {
  // Pages of text gain nothing from the graphics card, and without it the engine starts sooner,
  // takes less memory and needs no working driver.
  constexpr char kFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
  QByteArray flags = qgetenv(kFlags) + " --disable-gpu";
  // The engine refuses to put its sandbox up for root.
  if (geteuid() == 0) flags += " --no-sandbox";
  ChangeVariable(kFlags, flags.trimmed());
  ChangeVariable("QT_XCB_GL_INTEGRATION", "none");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QLoggingCategory::setFilterRules("qt.webenginecontext=false");
  DeclareSchemes();
}

void StartBrowserEngine() {
  if (std::exchange(started, true)) return;
  usualHandler = qInstallMessageHandler(DropGraphicsWarning);
  ViewProfile();
}

void RestoreEnvironment() {
  for (const auto& [name, value] : std::exchange(changedVariables, {}).toStdMap()) {
    qputenv(name, value);
  }
}

void RegisterBrowserView() {
  panelkit::RegisterControl("BrowserView", [](QWidget* parent) {
    StartBrowserEngine();
    RestoreEnvironment();
    return MakeBrowserView(parent);
  });
  CoRegisterClassObject(CLSID_HTMLDocument, &MakeFreeDocument);
}

}  // namespace client
