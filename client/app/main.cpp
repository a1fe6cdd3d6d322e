/*
 * Turns the command line into a running window: the options are parsed, the engine is prepared,
 * the profile is filled if asked, and the host then imports, selects and opens before the event
 * loop starts. Exceptions thrown on the way end in `main`, which prints their sentence and returns
 * a failing exit code.
 */
#include <QApplication>
#include <iostream>

#include "client/app/host.h"
#include "client/app/import.h"
#include "client/app/options.h"
#include "client/browser/browser.h"
#include "client/sample/sample.h"

namespace {

using client::Options;

// Qt's own answer to a missing display is a page of advice and an abort.
void ExitWithoutDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  std::cerr << "annalex: There is no display on which to open the window.\n";
  // Leaves without running destructors or exit handlers, because the application object is only
  // half built at this point.
  std::_Exit(EXIT_FAILURE);
}

void Select(IAnnalexWnd& window, Options::Selection selection, BSTR id) {
  using enum Options::Selection;
  if (selection == kContact) window.MimicClickContactNode(id, 0);
  if (selection == kTribe) window.MimicClickTribeNode(id);
  if (selection == kMobile) window.MimicClickMobileNode(id);
  if (selection == kFolder) window.MimicClickSpecialGroupNode(id);
}

int Run(const Options& options, char** argv) {
  // Checked before anything is created, so a refused run leaves the existing history as it was. A
  // sample size of 0 counts as given too.
  if (options.sampleSize && exists(options.profile / "history.db")) {
    throw std::runtime_error("--sample fills only a new profile, and " + options.profile.native() +
                             " already holds a history.");
  }

  client::PrepareBrowserEngine();
  // Qt sees just the program's name, so it does not interpret our options. It keeps a reference to
  // this variable, which therefore has to outlive `application`.
  int argc = 1;
  const QtMessageHandler usualHandler = qInstallMessageHandler(ExitWithoutDisplay);
  const QApplication application(argc, argv);
  qInstallMessageHandler(usualHandler);

  if (options.sampleSize) client::CreateSample(options.profile, *options.sampleSize);
  client::Host host(options.profile);
  if (!options.importFile.empty()) client::ImportFile(options.importFile);
  Select(*host.Window(), options.selection, options.selectionId.c_str());
  host.OpenWindow();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = client::ParseOptions({argv + 1, argv + argc});
    if (!options.help) return Run(options, argv);
    std::cout << client::kUsage;
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::cerr << "annalex: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
