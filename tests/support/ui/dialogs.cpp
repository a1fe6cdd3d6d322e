/*
 * Answers modal dialogs on behalf of the user, from queues that a test fills beforehand. An event
 * filter on the application notices a modal dialog being shown and posts a call to it, which runs
 * once the dialog's own event loop turns. That call goes to one of the `Answer` overloads or to
 * `RunScript`, which take the next prepared entry from the shared `state` and record there what
 * was asked. A test listener reports scripts that never ran and resets `state` after each test.
 * The application object must exist before `WatchDialogs` is called.
 */
#include "tests/support/ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>

#include <gtest/gtest.h>

#include "platform/desktop/qt_bridge.h"
#include "tests/support/ui/controls.h"

namespace ui_test {
namespace {

/// No dialog of a working test stays open so long.
constexpr auto kDialogLimit = 4 * kWaitLimit;

constexpr const char* kSchemes[] = {"file", "http", "https"};

struct FileAnswer {
  std::string nativePath;
  int filter;
};

struct DialogScript {
  QString rootId;
  boost::function<void(QWidget*)> run;
};

struct TestState {
  std::deque<int> boxAnswers;
  std::deque<FileAnswer> fileAnswers;
  std::deque<DialogScript> scripts;
  std::vector<MessageBoxRecord> boxes;
  std::vector<FileDialogRecord> fileDialogs;
  QStringList opened;
} state;

template <class Answer>
Answer TakeFirst(std::deque<Answer>& answers) {
  // Copied before the pop, which destroys the element and would leave a reference dangling.
  const Answer first = answers.front();
  answers.pop_front();
  return first;
}

// A box whose parent is a file dialog is that dialog's own question, so it uses up no prepared
// answer and is not listed in `MessageBoxes`.
void Answer(QMessageBox* box) {
  if (qobject_cast<QFileDialog*>(box->parentWidget())) {
    if (box->button(QMessageBox::Yes)) {
      // The last record belongs to the parent dialog, because `Answer(QFileDialog*)` adds it
      // before it accepts the name and so causes this question.
      state.fileDialogs.back().askedToOverwrite = true;
      return box->button(QMessageBox::Yes)->click();
    }
    // The file dialog refuses the name; `Answer` of that dialog cancels it.
    return box->accept();
  }

  QAbstractButton* cancel = box->button(QMessageBox::Cancel);
  const unsigned icon = box->icon() == QMessageBox::Critical      ? MB_ICONERROR
                        : box->icon() == QMessageBox::Information ? MB_ICONINFORMATION
                                                                  : 0;
  state.boxes.push_back({ToCString(box->text()), ToCString(box->windowTitle()),
                         icon | (cancel ? MB_OKCANCEL : MB_OK)});
  // Stays IDCANCEL when no answer is left. A box without a Cancel button is then ended with OK, as
  // it is for a prepared IDCANCEL.
  int button = IDCANCEL;
  if (state.boxAnswers.empty()) {
    ADD_FAILURE() << "An unexpected message box: " << box->text().toStdString();
  } else {
    button = TakeFirst(state.boxAnswers);
  }
  (button == IDCANCEL && cancel ? cancel : box->button(QMessageBox::Ok))->click();
}

void Answer(QFileDialog* dialog) {
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  state.fileDialogs.push_back({dialog->acceptMode() == QFileDialog::AcceptSave,
                               dialog->windowTitle(), name->text(), dialog->nameFilters()});
  // The empty path of this default makes an unexpected dialog skip the entry below and be
  // rejected.
  FileAnswer answer{};
  if (state.fileAnswers.empty()) {
    ADD_FAILURE() << "An unexpected file dialog: " << dialog->windowTitle().toStdString();
  } else {
    answer = TakeFirst(state.fileAnswers);
  }
  if (!answer.nativePath.empty()) {
    if (answer.filter >= 0) {
      auto* filters = dialog->findChild<QComboBox*>("fileTypeCombo");
      filters->setCurrentIndex(answer.filter);
      // Qt emits these signals only for a choice made by the user, not for `setCurrentIndex`, so
      // they are sent by hand.
      Q_EMIT filters->activated(answer.filter);
      Q_EMIT filters->textActivated(filters->currentText());
    }
    name->setText(QFile::decodeName(answer.nativePath.c_str()));
    // `accept` is protected in QFileDialog but public in QDialog; being virtual, it still runs the
    // file dialog's own checks, including the question about overwriting.
    static_cast<QDialog*>(dialog)->accept();
  }
  // Reached while still visible when the path was empty or the dialog refused the name.
  if (dialog->isVisible()) dialog->reject();
}

void RunScript(QDialog* dialog) {
  // With the dialog as context, the timer is dropped if the dialog is destroyed first. It also
  // covers dialogs that have no script.
  QTimer::singleShot(kDialogLimit, dialog, [dialog] {
    if (!dialog->isVisible()) return;
    ADD_FAILURE() << "The dialog " << dialog->objectName().toStdString() << " was left open";
    dialog->hide();
  });
  // Takes the first script for this id, so scripts for different dialogs need not be queued in the
  // order in which those open.
  const auto script = std::ranges::find(state.scripts, dialog->objectName(), &DialogScript::rootId);
  if (script == state.scripts.end()) return;
  // Taken out of the queue before it runs, since the script may open another dialog that searches
  // and changes the same queue.
  const auto run = std::move(script->run);
  state.scripts.erase(script);

  // The script may delete the dialog, which turns this pointer null.
  const QPointer<QDialog> alive(dialog);
  run(dialog);
  if (alive && testing::Test::HasFailure()) alive->hide();
}

class Watcher final : public QObject {
  Q_OBJECT

 public:
  explicit Watcher(QObject* application) : QObject(application) {
    application->installEventFilter(this);
    // Qt calls the slot by its name, so `Open` must remain an invokable slot. The handlers are
    // global to the process, hence their removal in the destructor.
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~Watcher() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
  }

 public Q_SLOTS:
  void Open(const QUrl& url) {
    state.opened << (url.isLocalFile() ? url.toLocalFile() : url.toString());
  }

 private:
  bool eventFilter(QObject* object, QEvent* event) override {
    // Spontaneous show events come from the window system, for instance when a window is restored,
    // and must not use up a second answer.
    if (event->type() != QEvent::Show || event->spontaneous()) return false;
    auto* dialog = qobject_cast<QDialog*>(object);
    if (!dialog || !dialog->isModal()) return false;
    // The event arrives while the dialog is still being shown. Queuing delays the answer until
    // events are processed again, and drops it if the dialog is gone by then.
    QMetaObject::invokeMethod(
        dialog,
        [dialog] {
          if (auto* box = qobject_cast<QMessageBox*>(dialog)) return Answer(box);
          if (auto* files = qobject_cast<QFileDialog*>(dialog)) return Answer(files);
          RunScript(dialog);
        },
        Qt::QueuedConnection);
    return false;
  }
};

class Forgetter final : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    for (const DialogScript& script : state.scripts) {
      ADD_FAILURE() << "The dialog " << script.rootId.toStdString() << " never opened";
    }
    // Answers that were not used are dropped here without a failure; only leftover scripts count
    // as one.
    state = {};
    CloseMenu();
  }
};

}  // namespace

void AnswerMessageBox(int button) { state.boxAnswers.push_back(button); }
const std::vector<MessageBoxRecord>& MessageBoxes() { return state.boxes; }

void AnswerFileDialog(const std::string& nativePath, int filter) {
  state.fileAnswers.push_back({nativePath, filter});
}
const std::vector<FileDialogRecord>& FileDialogs() { return state.fileDialogs; }

void InNextDialog(const QString& rootId, boost::function<void(QWidget* dialog)> script) {
  state.scripts.push_back({rootId, std::move(script)});
}

const QStringList& ShellOpened() { return state.opened; }

void WatchDialogs() {
  // The application owns the watcher as its child, and GoogleTest owns the appended listener.
  new Watcher(qApp);
  testing::UnitTest::GetInstance()->listeners().Append(new Forgetter);
}

}  // namespace ui_test

#include "dialogs.moc"
