// Reading and working the history page that is on the screen. Elements are named by CSS selectors.
#pragma once

#include <QStringList>
#include <QVariant>

namespace ui_test {

/// Waits until every browser view has loaded its page and told the window so.
void WaitForPages();

bool IsPageShown();
/// The value of a script expression, after whatever the component has asked of the page so far.
/// Invalid when no page is shown.
QVariant InPage(const QString& expression);

/// The ids of the entries, from the top; empty when no page is shown.
QStringList ShownIds();
QString PageText();
/// Selects the entry of a message.
QString Entry(const QString& id);

/// Scrolls to the element and clicks it with the mouse. The page answers later, so wait for the
/// effect. A missing element fails the test.
void ClickInPage(const QString& selector, Qt::MouseButton button = Qt::LeftButton);

}  // namespace ui_test
