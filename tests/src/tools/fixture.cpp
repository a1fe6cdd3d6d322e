/*
 * Carries out the steps that the tests of the tools have in common: working the dialogs, following
 * the progress window and reading its last state. Answers to dialogs are prepared before the
 * button is clicked, since the click itself opens them.
 */
#include "fixture.h"

#include <QDateEdit>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

using namespace ui_test;

QString Text(const CString& key) { return ToQString(TextOf(L"HistoryMananger." + key)); }

void SetDate(const QString& pickerId, QDate date) { Find<QDateEdit>(pickerId)->setDate(date); }

void TickOnly(const QString& listId, const QList<int>& rows) {
  auto* list = Find<QTreeWidget>(listId);
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    const bool ticked = list->topLevelItem(row)->checkState(0) == Qt::Checked;
    // Clicks only the rows whose state is wrong, as a click on a right one would turn it over.
    if (ticked != rows.contains(row)) ClickRowCheck(list, row);
  }
}

int BarPosition(const QString& barId) { return Find<QProgressBar>(barId)->value(); }

HRESULT CancelAtOnce(IStoreTask&, std::uint32_t& done, std::uint32_t& total) {
  CallOnUiThread([] { Click(kProgressCancel); });
  // Nought of one never counts as finished, so only the cancel can end the wait.
  done = 0;
  total = 1;
  return S_OK;
}

ToolsTest::ToolsTest() : store(FaultyStore::Install(GetCore())) { AddPartners(); }

QString ToolsTest::Backup(const std::string& path, boost::function<void()> choose) {
  InNextDialog("ID_BACKUPMSG_DLG", [&](QWidget*) {
    if (choose) choose();
    Click("ID_BACKUPMSG_OK_BUTTON");
  });
  AnswerFileDialog(path);
  return FollowProgressOf("ID_ANNALEX_BACKUP_BUTTON");
}

QString ToolsTest::Restore(const std::string& path) {
  AnswerFileDialog(path);
  return FollowProgressOf("ID_ANNALEX_RECOVERY_BUTTON");
}

QString ToolsTest::FollowProgressOf(const char* buttonId) {
  QString lastWords;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // Looks every millisecond until OK appears. If the window closes by itself this never happens:
    // the words stay empty and lastBar keeps its earlier value.
    if (!IsShown(kProgressOk)) return;
    watch.stop();
    lastWords = Caption(kProgressLabel);
    lastBar = BarPosition("ID_PROGRESS_DLG_PROGRESS");
    Click(kProgressOk);
  });
  watch.start(1);
  Click(buttonId);
  Settle();
  return lastWords;
}
