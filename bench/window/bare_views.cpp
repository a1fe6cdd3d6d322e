// What the start of the program is measured against: a window with two empty web views, and nothing
// else. It prints a line when both have been drawn.
#include <QApplication>
#include <QHBoxLayout>
#include <QWebEngineView>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  const QApplication application(argc, argv);
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  int undrawn = 2;
  for (int made = 0; made < undrawn; ++made) {
    auto* view = new QWebEngineView;
    layout->addWidget(view);
    QObject::connect(view, &QWebEngineView::loadFinished, [view] {
      view->page()->runJavaScript(
          "requestAnimationFrame(() => requestAnimationFrame(() => document.title = 'drawn'))");
    });
    QObject::connect(view, &QWebEngineView::titleChanged, [&](const QString& title) {
      if (title != "drawn" || --undrawn > 0) return;
      std::puts("shown");
      std::fflush(stdout);
      QApplication::quit();
    });
    view->load(QUrl("about:blank"));
  }
  window.resize(1060, 700);
  window.show();
  return QApplication::exec();
}
