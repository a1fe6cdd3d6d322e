#include "tests/support/window/page.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEngineView>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "tests/support/ui/controls.h"

namespace ui_test {
namespace {

QList<QWebEngineView*> Views() {
  QWidget* window = FindControl("ID_ANNALEX_DLG");
  return window ? window->findChildren<QWebEngineView*>() : QList<QWebEngineView*>();
}

QWebEngineView* ShownView() {
  // A view stays on the screen for a moment after it is hidden, in case it is shown again at once.
  Settle();
  for (QWebEngineView* view : Views()) {
    if (view->isVisible()) return view;
  }
  return nullptr;
}

QVariant Evaluate(QWebEngineView& view, const QString& expression) {
  const auto answer = std::make_shared<std::optional<QVariant>>();
  view.page()->runJavaScript(expression, [answer](const QVariant& value) { *answer = value; });
  EXPECT_TRUE(WaitFor([&] { return answer->has_value(); })) << expression.toStdString();
  return answer->value_or(QVariant());
}

/// Runs `script`, then waits until the view has drawn two frames after it.
bool AfterTwoFrames(QWebEngineView& view, const QString& script = {}) {
  Evaluate(view, "window.drawn = false;" + script +
                     ";requestAnimationFrame(() => requestAnimationFrame(() => drawn = true))");
  return WaitFor([&] { return Evaluate(view, "drawn").toBool(); });
}

QString Literal(const QString& text) {
  return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact) + "[0]";
}

}  // namespace

void WaitForPages() {
  for (QWebEngineView* view : Views()) {
    EXPECT_TRUE(WaitFor([&] {
      return !view->page()->isLoading() && Evaluate(*view, "!!window.RunCalls").toBool();
    }));
  }
  Settle();
}

bool IsPageShown() { return ShownView() != nullptr; }

QVariant InPage(const QString& expression) {
  QWebEngineView* view = ShownView();
  return view ? Evaluate(*view, expression) : QVariant();
}

QStringList ShownIds() {
  return InPage("[...document.querySelectorAll('.entry')].map((entry) => entry.dataset.id)")
      .toStringList();
}

QString PageText() {
  QWebEngineView* view = ShownView();
  if (!view) return {};
  // Entries that are off the screen count as text only once a frame has been drawn.
  EXPECT_TRUE(AfterTwoFrames(*view));
  return Evaluate(*view, "document.body.innerText").toString().replace(u'\u00a0', u' ');
}

QString Entry(const QString& id) { return ".entry[data-id=\"" + id + "\"]"; }

void ClickInPage(const QString& selector, Qt::MouseButton button) {
  QWebEngineView* view = ShownView();
  ASSERT_TRUE(view) << "no page is shown";
  // The page learns of a new size later than its view, and scrolls back to its own place until the
  // user has touched it.
  ASSERT_TRUE(WaitFor([&] { return Evaluate(*view, "innerHeight").toInt() == view->height(); }));
  Evaluate(*view, "dispatchEvent(new Event('wheel'))");
  // The engine routes a click by the last frame that it drew, so let it draw the scrolled page.
  const QString element = "document.querySelector(" + Literal(selector) + ")";
  ASSERT_TRUE(Evaluate(*view, "!!" + element).toBool()) << selector.toStdString();
  ASSERT_TRUE(
      AfterTwoFrames(*view, element + ".scrollIntoView({block: 'center', behavior: 'instant'})"));

  const QVariantMap box = Evaluate(*view, element + ".getClientRects()[0]?.toJSON()").toMap();
  ASSERT_FALSE(box.isEmpty()) << selector.toStdString() << " is not displayed";
  const QPoint point =
      QRectF(box["x"].toReal(), box["y"].toReal(), box["width"].toReal(), box["height"].toReal())
          .center()
          .toPoint();
  QCursor::setPos(view->mapToGlobal(point));
  QTest::mouseMove(view->focusProxy(), point);
  QTest::mouseClick(view->focusProxy(), button, {}, point);
}

}  // namespace ui_test
