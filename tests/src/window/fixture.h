/*
 * Fills a message history before each test body runs and gives the window tests their shared ids,
 * control names and helpers. A test opens the window, selects a node and compares the ids on the
 * page with the ids added here, so changing one entry changes the expected results of many tests.
 */
#pragma once

#include <QLabel>

#include "browsing/vocabulary.h"
#include "platform/desktop/qt_bridge.h"
#include "tests/support/window/window_test.h"

inline constexpr wchar_t kAlice[] = L"cnvelmaralice";
inline constexpr wchar_t kBob[] = L"cnvelmarbob";
inline constexpr wchar_t kChen[] = L"cnvelmarchen";
inline constexpr wchar_t kNumber[] = L"13900000002";

inline constexpr char kRoot[] = "ID_ANNALEX_DLG";
inline constexpr char kEmptyPage[] = "ID_ANNALEX_EMPTY_DLG";
inline constexpr char kContactEdit[] = "ID_ANNALEX_CONTACT_EDIT";
inline constexpr char kKeywordEdit[] = "ID_ANNALEX_KEYWORD_EDIT";
inline constexpr char kRefreshButton[] = "ID_ANNALEX_REFRESH_BUTTON";
inline constexpr char kClientWindow[] = "ID_SUBJECT_WINDOW";

/// A history with something under every kind of node. The second member of a group has no node
/// until the group is loaded.
class HistoryTest : public WindowTest {
 protected:
  HistoryTest() {
    AddPartners();
    // The trailing 1 dates this message a day back. The by-date tree therefore shows Alice twice:
    // under Yesterday with alice-old and under Today with alice-new.
    Add(L"IM", kAlice, L"alice-old", 1);
    Add(L"IM", kAlice, L"alice-new");
    Add(L"FM", kAlice, L"alice-file");
    Add(L"MM", kAlice, L"alice-text");
    Add(L"IM", kBob, L"bob");
    Add(L"OM", kBob, L"bob-offline");
    Add(L"IM", kChen, L"chen");
    Add(L"IM", L"cnvelmareve", L"eve");
    Add(L"MM", L"13900000001", L"first-number");
    Add(L"MM", kNumber, L"second-number");
    Add(L"TM", L"1001", L"hikers");
    Add(L"TM", L"1002", L"old-club");
    Add(L"TTM", L"multi-1", L"lunch");
    Add(L"SM", L"system", L"notice");
    Add(L"ACM", L"cnvelmarzoe", L"request");
    Add(L"SSM", L"news", L"news-item");
    Add(L"SSM", L"shop", L"shop-item");
    Add(L"GM", L"cnvelmarspam", L"junk");
  }

  /// The texts of the client's window that is open, which is then closed.
  static QStringList TakeClientWindow() {
    // An empty list means that the window did not show in time. Otherwise the texts are read
    // before close(), and Settle() lets the closing finish so that a later check does not find
    // this window again.
    QStringList texts;
    if (!ui_test::WaitFor([] { return ui_test::IsShown(kClientWindow); })) return texts;
    QWidget* window = ui_test::FindControl(kClientWindow);
    texts << window->windowTitle();
    for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
    window->close();
    ui_test::Settle();
    return texts;
  }

  // Reads the boxes without clearing them, so the texts of all boxes recorded so far come back in
  // order.
  static std::vector<CString> BoxTexts() {
    std::vector<CString> texts;
    for (const auto& box : ui_test::MessageBoxes()) texts.push_back(box.text);
    return texts;
  }
};
