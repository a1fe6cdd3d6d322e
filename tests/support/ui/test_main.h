// The main function of a test program with widgets. It works without a display unless
// QT_QPA_PLATFORM is set, makes the application object and initialises the UI framework.
#pragma once

#include <boost/function.hpp>

namespace ui_test {

/// As a static object, has a step run before the application object is made:
///
///   const ui_test::BeforeApplication kEngine(client::PrepareBrowserEngine);
struct BeforeApplication {
  explicit BeforeApplication(boost::function<void()> step);
};

}  // namespace ui_test
