// What the tests of the four commands share.
#pragma once

#include <QDate>

#include "platform/desktop/qt_bridge.h"
#include "tests/support/window/faulty_store.h"
#include "tests/support/window/window_test.h"

inline constexpr char kProgressLabel[] = "ID_PROGRESS_DLG_LABEL";
inline constexpr char kProgressOk[] = "ID_PROGRESS_DLG_OK_BUTTON";
inline constexpr char kProgressCancel[] = "ID_PROGRESS_DLG_CANCEL_BUTTON";

/// The text of a key that begins with "HistoryMananger.", given without that.
QString Text(const CString& key);

void SetDate(const QString& pickerId, QDate date);
/// Leaves exactly those rows of a list ticked.
void TickOnly(const QString& listId, const QList<int>& rows);
int BarPosition(const QString& barId);

/// Stands in for a task that never ends, and presses Cancel.
HRESULT CancelAtOnce(IStoreTask& real, std::uint32_t& done, std::uint32_t& total);

class ToolsTest : public WindowTest {
 protected:
  ToolsTest();

  std::string File(const std::string& name) const { return files.Path() / name; }

  /// Runs a backup or a restore to its end and answers the progress window's last words; they are
  /// empty when the window closed by itself. `choose` works the backup dialog before OK.
  QString Backup(const std::string& path, boost::function<void()> choose = {});
  QString Restore(const std::string& path);

  CComPtr<FaultyStore> store;
  /// Where the progress window's bar stood at the last words of `Backup` or `Restore`.
  int lastBar = -1;

 private:
  QString FollowProgressOf(const char* buttonId);
};
