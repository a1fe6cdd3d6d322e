/*
 * Runs the registered early steps, then creates the application, the UI framework and the dialog
 * watcher, in that order, before any test starts.
 */
#include "tests/support/ui/test_main.h"

#include <QApplication>
#include <vector>

#include <gmock/gmock.h>

#include "client/panelkit/panelkit.h"
#include "tests/support/ui/controls.h"
#include "tests/support/ui/dialogs.h"

namespace ui_test {
namespace {

std::vector<boost::function<void()>>& EarlySteps() {
  // Built on first use, because static `BeforeApplication` objects in other source files may
  // register steps before this file's own statics are set up.
  static std::vector<boost::function<void()>> steps;
  return steps;
}

}  // namespace

BeforeApplication::BeforeApplication(boost::function<void()> step) {
  EarlySteps().push_back(std::move(step));
}

}  // namespace ui_test

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Only Qt's own file dialog has the child widgets that the dialog watcher fills in.
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  for (const auto& step : ui_test::EarlySteps()) step();

  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  panelkit::Initialize();
  ui_test::WatchDialogs();

  const int result = RUN_ALL_TESTS();
  ui_test::Settle();
  return result;
}
