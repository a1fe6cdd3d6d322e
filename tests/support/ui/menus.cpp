/*
 * Works whichever popup menu Qt has active, looked up afresh on each call, so no pointer to a menu
 * is kept between calls.
 */
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/ui/controls.h"

namespace ui_test {

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QStringList MenuItems() {
  QStringList items;
  for (const QAction* action : OpenMenu() ? OpenMenu()->actions() : QList<QAction*>()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    // A disabled item appears as "(id)", so `ChooseMenuItem`, which looks for the bare id, reports
    // it as not offered instead of pressing Return on it.
    items << (action->isEnabled() ? action->objectName() : '(' + action->objectName() + ')');
  }
  return items;
}

void ChooseMenuItem(const QString& id) {
  ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; })) << "No menu opened";
  if (!MenuItems().contains(id)) {
    ADD_FAILURE() << "The menu does not offer " << id.toStdString() << " but "
                  << MenuItems().join(", ").toStdString();
    return CloseMenu();
  }
  QMenu* menu = OpenMenu();
  menu->setActiveAction(menu->findChild<QAction*>(id));
  QTest::keyPress(menu, Qt::Key_Return);
  Settle();
}

void CloseMenu() {
  if (QMenu* menu = OpenMenu()) menu->close();
  Settle();
}

}  // namespace ui_test
