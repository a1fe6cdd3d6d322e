// The base of tests that drive the real window: the built library, loaded by the real client on a
// fresh profile.
#pragma once

#include <optional>

#include <gmock/gmock.h>

#include "client/app/host.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/ui/controls.h"
#include "tests/support/ui/dialogs.h"
#include "tests/support/window/page.h"
#include "tests/support/window/trees.h"

/// A test fills the profile, then calls `Open`. When it ends, the window is closed, the library
/// must be ready to unload, and the log must hold no error that the test has not taken.
class WindowTest : public testing::Test {
 protected:
  static constexpr std::int64_t kDay = 86400;

  WindowTest();
  void TearDown() override;

  client::Core& GetCore() { return host->GetCore(); }
  client::Profile& GetProfile() { return *host->GetProfile(); }
  /// The component's object, which takes remote clicks before `Open` too.
  const CComPtr<IAnnalexWnd>& Window() { return host->Window(); }

  /// Opens the window and waits until both of its browser views are ready.
  void Open();

  /// A message from the partner, not yet stored, whose id is its text. It is `daysAgo` days older
  /// than the start of today, and a second newer than the one made before it.
  CIMTextMessage Message(const CString& type, const CString& uid, const CString& text,
                         int daysAgo = 0);
  /// Stores such a message.
  CIMTextMessage Add(const CString& type, const CString& uid, const CString& text, int daysAgo = 0);
  /// Stores `count` of them, named `prefix` followed by 1, 2 and so on, and returns their ids.
  QStringList AddMany(const CString& type, const CString& uid, const CString& prefix, int count,
                      int daysAgo = 0);

  /// Stores partners without any history:
  ///   group 1 "Friends": "cnvelmaralice" Alice, "cnvelmarbob" Bob
  ///   group 2 "School", inside Friends: "cnvelmarchen" 陈晨
  ///   group 3 "Work": "cnkemchndana" Dana
  ///   blocked: "cnvelmareve" Eve
  ///   tribes: "1001" Hikers, "1002" Old club (quitted); multi-chat: "multi-1" Lunch
  void AddPartners();

  /// The ids of every stored message, by time.
  QStringList StoredIds();

  TempFolder folder;
  /// A folder beside the profile, for files that a test saves or restores.
  TempFolder files;
  std::optional<client::Host> host;
  std::optional<LogCapture> log;

 private:
  int messageCount_ = 0;
};

/// The text of a key of the default table.
CString TextOf(const CString& key);
