/*
 * Works the real window from code, as a user would, and waits for its web view. The waits run
 * nested Qt event loops, ended by a signal, a script's answer or a timer, so that the window and
 * the page go on working meanwhile. The constructor has to find the window and its chat view
 * first, because the other methods reach everything through these two.
 */
#include "driven_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace bench {
namespace {

constexpr std::chrono::milliseconds kLookInterval(2);
constexpr qint64 kPatience = 60'000;
// Changes the title two animation frames after there is an entry, which gives the page a frame to
// draw it in. If there is none yet, an observer waits for the first and then disconnects, so that
// it announces once.
constexpr char kAnnounceFirstEntries[] = R"((() => {
  const announce = () =>
      requestAnimationFrame(() => requestAnimationFrame(() => document.title = 'drawn'));
  if (document.querySelector('.entry')) return announce(), null;
  new MutationObserver((changes, observer) => {
    if (!document.querySelector('.entry')) return;
    observer.disconnect();
    announce();
  }).observe(document.body, {childList: true, subtree: true});
  return null;
})())";

}  // namespace

DrivenWindow::DrivenWindow(const std::filesystem::path& profile, const CString& contact)
    : host_(profile) {
  host_.Window()->MimicClickContactNode(contact.c_str(), 0);
  host_.OpenWindow();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "ID_ANNALEX_DLG") window_ = window;
  }
  // Control searches within window_, so the loop above has to come first.
  view_ = Control<QWidget>("ID_ANNALEX_CHATMSG_PAGE").findChild<QWebEngineView*>();

  // The page tells when it has been drawn, as the bare program's do; asking would hold it up.
  // The engine may have loaded the page while the window was being built, or load it later.
  QEventLoop loop;
  const auto announce = [&] { view_->page()->runJavaScript(kAnnounceFirstEntries); };
  // The local loop is the context of these connections, so they end with it and later titles or
  // loads call nothing here.
  QObject::connect(view_, &QWebEngineView::loadFinished, &loop, announce);
  announce();
  QObject::connect(view_, &QWebEngineView::titleChanged, &loop, [&](const QString& title) {
    if (title == "drawn") loop.quit();
  });
  // quit() makes exec answer 0, and this a failure, which is how the two endings are told apart.
  QTimer::singleShot(kPatience, &loop, [&] { loop.exit(EXIT_FAILURE); });
  if (loop.exec() != 0) throw std::runtime_error("No message is on the screen.");
}

void DrivenWindow::Select(const CString& contact) {
  host_.Window()->MimicClickContactNode(contact.c_str(), 0);
  ServeUiCalls();
  AwaitLayout();
}

void DrivenWindow::Press(const char* buttonId) {
  auto& button = Control<QAbstractButton>(buttonId);
  if (!button.isEnabled()) throw std::runtime_error(buttonId + std::string(" is disabled."));
  button.click();
  // The view presents a page from the queue, once the operation is over.
  ServeUiCalls();
  AwaitLayout();
}

QVariant DrivenWindow::Evaluate(const QString& script) {
  QEventLoop loop;
  std::optional<QVariant> answer;
  view_->page()->runJavaScript(script, [&](const QVariant& value) {
    answer = value;
    loop.quit();
  });
  // If the answer came during the call, its quit is already past, and exec would wait without end.
  if (!answer) loop.exec();
  return *answer;
}

void DrivenWindow::AwaitDrawing() {
  // One clock runs for both conditions below, so they share kPatience.
  QElapsedTimer waited;
  waited.start();
  const auto await = [&](const char* condition) {
    while (!Evaluate(condition).toBool()) {
      if (waited.hasExpired(kPatience)) throw std::runtime_error("No message is on the screen.");
      QEventLoop pause;
      QTimer::singleShot(kLookInterval, &pause, &QEventLoop::quit);
      pause.exec();
    }
  };
  await("!!document.querySelector('.entry')?.offsetHeight");
  // The flag is a global of the page. It is cleared first, or the true of an earlier call would
  // end the wait at once.
  Evaluate("drawn = false; requestAnimationFrame(() => requestAnimationFrame(() => drawn = true))");
  await("drawn");
}

double DrivenWindow::TimeBackup(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  QElapsedTimer clock;
  double milliseconds = 0;
  const auto shownButton = [&](const char* id) {
    auto* button = window_->findChild<QAbstractButton*>(id);
    return button && button->isVisible() ? button : nullptr;
  };

  QTimer user;
  // Plays the user while the click below is busy with its dialogs. Each tick deals with one stage
  // at most: the file chooser, the confirmation, or the button that closes the finished progress.
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      chooser->findChild<QLineEdit*>("fileNameEdit")->setText(file.c_str());
      clock.start();
      // accept is protected in QFileDialog but public in QDialog. It is virtual, so the file
      // dialog's own version still runs.
      static_cast<QDialog*>(chooser)->accept();
    } else if (auto* confirm = shownButton("ID_BACKUPMSG_OK_BUTTON")) {
      confirm->click();
    } else if (auto* close = shownButton("ID_PROGRESS_DLG_OK_BUTTON")) {
      milliseconds = double(clock.elapsed());
      user.stop();
      close->click();
    }
  });
  user.start(kLookInterval);
  Control<QAbstractButton>("ID_ANNALEX_BACKUP_BUTTON").click();
  // remove answers false when there was no file, so this cleans up and checks the backup in one
  // step.
  if (!std::filesystem::remove(file)) throw std::runtime_error("The backup wrote no file.");
  return milliseconds;
}

}  // namespace bench
