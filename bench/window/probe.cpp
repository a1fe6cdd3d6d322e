// window_probe PROFILE JOB: starts as the program does, prints a line when the first page is on the
// screen, and then the job's figures, one "name value" a line. It is a process of its own so that
// its start and its memory are the window's alone.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <iostream>
#include <map>

#include <unistd.h>

#include "bench/measure.h"
#include "client/browser/browser.h"
#include "client/sample/sample.h"
#include "driven_window.h"

namespace {

using bench::DrivenWindow;
using client::kSampleLongestTalk;
using client::kSampleLongTalk;

constexpr int kRuns = 15;
constexpr int kLongRuns = 3;
constexpr int kPageSize = 50;
constexpr char kPreviousPage[] = "ID_ANNALEX_PREVIOUSPAGE_BUTTON";
constexpr char kNextPage[] = "ID_ANNALEX_NEXTPAGE_BUTTON";

void Print(const char* name, double value) { std::cout << name << ' ' << value << std::endl; }

// Prints the median time of `work`, each run of which follows an untimed `prepare`.
void Measure(const char* name, int runs, const bench::Work& prepare, const bench::Work& work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    prepare();
    times.push_back(bench::Milliseconds(work));
  }
  Print(name, bench::Median(times));
}

class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }

  /// Returns when `work` has led to the widget being painted.
  void PaintedAfter(const bench::Work& work) {
    painted_ = false;
    work();
    for (const QDeadlineTimer patience(std::chrono::seconds(10)); !painted_;) {
      if (patience.hasExpired()) throw std::runtime_error("A control was not painted.");
      QApplication::processEvents();
    }
  }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    painted_ |= event->type() == QEvent::Paint;
    return false;
  }

  bool painted_ = false;
};

// Turns back a page, and answers one script that appends the same bodies.
QString TurnBackAndRecord(DrivenWindow& window) {
  window.Evaluate(
      "recorded = []; pagesOwn = AppendMsg;"
      "AppendMsg = (...args) => (recorded.push(args), pagesOwn(...args)); null");
  window.Press(kPreviousPage);
  window.Evaluate("AppendMsg = pagesOwn; null");
  if (window.Evaluate("recorded.length").toInt() != kPageSize) {
    throw std::runtime_error("The page that is turned to is not full.");
  }
  return "ClearContent(); for (const args of " +
         window.Evaluate("JSON.stringify(recorded)").toString() +
         ") AppendMsg(...args); present(); document.body.offsetHeight";
}

void Browse(DrivenWindow& window) {
  const auto rest = [&] { window.AwaitDrawing(); };
  const QString appendPage = TurnBackAndRecord(window);
  Measure("append", kRuns, rest, [&] { window.Evaluate(appendPage); });
  Measure(
      "turn", kRuns, [&] { window.Press(kNextPage), rest(); },
      [&] { window.Press(kPreviousPage); });
  Measure(
      "select", kRuns, [&] { window.Select(kSampleLongTalk), rest(); },
      [&] { window.Select(kSampleLongestTalk); });

  const auto refresh = [&] { window.Press("ID_ANNALEX_REFRESH_BUTTON"); };
  Measure("refresh", kRuns, rest, refresh);

  // A refresh has the by-date tree built anew when it next comes to the front.
  auto& trees = window.Control<QTabBar>("ID_ANNALEX_CONTACTS_TAB");
  PaintWatch byDate(
      window.Control<QAbstractScrollArea>("ID_ANNALEX_SHOWBYTIME_TREEVIEW").viewport());
  Measure(
      "by-date", kRuns, [&] { trees.setCurrentIndex(0), refresh(), rest(); },
      [&] { byDate.PaintedAfter([&] { trees.setCurrentIndex(1); }); });
}

void Search(DrivenWindow& window) {
  window.Control<QComboBox>("ID_ANNALEX_COMBO_SEARCH_TIME").setCurrentIndex(0);
  const auto measure = [&](const char* name, const wchar_t* contact, int hits) {
    window.Control<QLineEdit>("ID_ANNALEX_CONTACT_EDIT").setText(QString::fromWCharArray(contact));
    Measure(
        name, kLongRuns, [&] { window.AwaitDrawing(); },
        [&] { window.Press("ID_ANNALEX_SEARCH_BUTTON"); });
    if (window.Control<QLineEdit>("ID_ANNALEX_CURPAGENUM_EDIT").text().toInt() !=
        hits / kPageSize) {
      throw std::runtime_error("A search did not have the hits that it is measured for.");
    }
  };
  measure("few", kSampleLongTalk, 10'000);
  measure("many", kSampleLongestTalk, 100'000);
}

// A word in nearly every other message, whose hits the window holds all at once.
void CommonWord(DrivenWindow& window) {
  window.Control<QComboBox>("ID_ANNALEX_COMBO_SEARCH_TIME").setCurrentIndex(0);
  // The window opens on a contact, whom the search would be kept to.
  window.Control<QLineEdit>("ID_ANNALEX_CONTACT_EDIT").clear();
  auto& keyword = window.Control<QLineEdit>("ID_ANNALEX_KEYWORD_EDIT");
  // The edit shows its hint until it has the focus.
  keyword.setFocus();
  QApplication::processEvents();
  keyword.setText("e");
  Print("common", bench::Milliseconds([&] { window.Press("ID_ANNALEX_SEARCH_BUTTON"); }));
  if (window.Control<QLineEdit>("ID_ANNALEX_CURPAGENUM_EDIT").text().toInt() < 1000) {
    throw std::runtime_error("A search did not have the hits that it is measured for.");
  }
}

void Export(DrivenWindow& window) {
  const auto file =
      std::filesystem::temp_directory_path() / ("annalex-" + std::to_string(getpid()) + ".mht");
  for (const auto& [name, contact] :
       {std::pair{"few", &*kSampleLongTalk}, {"many", &*kSampleLongestTalk}}) {
    window.Select(contact);
    std::vector<double> times;
    for (int run = 0; run < kLongRuns; ++run) times.push_back(window.TimeBackup(file));
    Print(name, bench::Median(times));
  }
}

// Confirms the deletion that `ask` leads to, and prints how long it took from the confirmation to
// the end of `ask`, and the longest time in which the UI thread served no timer.
void TimeDeletion(const bench::Work& ask) {
  constexpr std::chrono::milliseconds kTick(2);
  QElapsedTimer clock;
  QElapsedTimer sinceTick;
  qint64 longestStall = 0;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  QObject::connect(&probe, &QTimer::timeout,
                   [&] { longestStall = std::max(longestStall, sinceTick.restart()); });

  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    user.stop();
    clock.start();
    sinceTick.start();
    probe.start(kTick);
    box->button(QMessageBox::Ok)->click();
  });
  user.start(kTick);
  ask();
  if (!clock.isValid()) throw std::runtime_error("No deletion was asked to be confirmed.");
  Print("time", double(clock.elapsed()));
  Print("stall", double(std::max(longestStall, sinceTick.elapsed())));
}

QModelIndex FindRow(const QTreeView& view, const QString& label) {
  for (int row = 0; row < view.model()->rowCount(); ++row) {
    const QModelIndex index = view.model()->index(row, 0);
    if (index.data().toString().startsWith(label)) return index;
  }
  throw std::runtime_error("No row " + label.toStdString() + " is shown.");
}

void ClickRow(QTreeView& view, const QString& label, int x) {
  const QModelIndex index = FindRow(view, label);
  view.scrollTo(index);
  const QRect row = view.visualRect(index);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, {x, row.center().y()});
  QApplication::processEvents();
  ServeUiCalls();
}

// Ticks the Work group on the start page of all contacts, and deletes it.
void DeleteGroup(DrivenWindow& window) {
  auto& tree = window.Control<QTreeView>("ID_ANNALEX_SHOWBYGROUP_TREEVIEW");
  ClickRow(tree, "All contacts", tree.viewport()->width() / 2);
  auto& list = window.Control<QTreeView>("ID_ANNALEX_GROUP_LISTVIEW");
  constexpr int kBoxOffset = 18;
  ClickRow(list, "Work", kBoxOffset);
  TimeDeletion([&] { window.Control<QAbstractButton>("ID_ANNALEX_DEL_BUTTON").click(); });
}

// Clears the history of the selected contact from its node's menu.
void DeleteConversation(DrivenWindow& window) {
  auto& view = window.Control<QTreeView>("ID_ANNALEX_SHOWBYGROUP_TREEVIEW");
  view.scrollTo(view.currentIndex());
  auto* tree = view.viewport();
  const QPoint point = view.visualRect(view.currentIndex()).center();
  QCursor::setPos(tree->mapToGlobal(point));
  QContextMenuEvent request(QContextMenuEvent::Mouse, point, tree->mapToGlobal(point));
  QApplication::sendEvent(tree, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  auto* clear = menu ? menu->findChild<QAction*>("ID_ANNALEX_CLEARHISMSG_MENUITEM") : nullptr;
  if (!clear) throw std::runtime_error("The contact's menu does not offer to clear it.");
  menu->setActiveAction(clear);
  TimeDeletion([&] { QTest::keyClick(menu, Qt::Key_Return); });
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, void (*)(DrivenWindow&)> jobs = {
      {"start", [](DrivenWindow&) {}},
      {"browse", Browse},
      {"search", Search},
      {"common", CommonWord},
      {"export", Export},
      {"delete-group", DeleteGroup},
      {"delete-conversation", DeleteConversation}};
  if (argc != 3 || !jobs.contains(argv[2])) return EXIT_FAILURE;
  try {
    client::PrepareBrowserEngine();
    int qtArguments = 1;
    const QApplication application(qtArguments, argv);
    DrivenWindow window(argv[1], kSampleLongestTalk);
    std::cout << "shown" << std::endl;
    jobs.at(argv[2])(window);
    Print("memory", bench::PeakMemory(getpid()));
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::cerr << "window_probe: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
