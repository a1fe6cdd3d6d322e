#include "client/browser/browser.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QQuickWindow>

#include <unistd.h>

#include "client/browser/browser_view.h"
#include "client/browser/free_document.h"
#include "client/browser/schemes.h"
#include "platform/com_server.h"

namespace client {

void PrepareBrowserEngine() {
  // Pages of text gain nothing from the graphics card, and without it the engine starts sooner,
  // takes less memory and needs no working driver.
  constexpr char kFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
  QByteArray flags = qgetenv(kFlags) + " --disable-gpu";
  // The engine refuses to put its sandbox up for root.
  if (geteuid() == 0) flags += " --no-sandbox";
  qputenv(kFlags, flags.trimmed());
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Or the engine would describe its graphics on the console at every start.
  QLoggingCategory::setFilterRules("qt.webenginecontext=false");
  DeclareSchemes();
}

void RegisterBrowserView() {
  panelkit::RegisterControl("BrowserView", &MakeBrowserView);
  CoRegisterClassObject(CLSID_HTMLDocument, &MakeFreeDocument);
}

}  // namespace client
