/*
 * Checks when the card of a contact shows, stays and goes, which size the settings give it and
 * where it is placed. The hover tests set the cursor, send a mouse move to the front tree and then
 * advance the core's timers by hand, so the periodic check of the pointer runs without real
 * waiting. The size and placement tests call the functions directly and open no window.
 */
#include "window/hover_card.h"

#include <QApplication>
#include <QMouseEvent>

#include "client/api/ui_page.h"
#include "fixture.h"
#include "foundation/bus.h"
#include "window/name_card.h"

namespace {

using namespace std::chrono_literals;
using namespace ui_test;

constexpr char kCard[] = "ID_SUBJECT_CARD";

struct Listener : IMsgHandler, CUIObjectImpl {
  HRESULT OnMsg(const CString&, IXParam*, bool&) override {
    heard = true;
    return S_OK;
  }
  bool heard = false;
};

class HoverCardTest : public HistoryTest {
 protected:
  /// Rests the pointer on the node's portrait until its card shows.
  static void Hover(const QString& node) {
    QTreeView* tree = FrontTree();
    const QRect row = tree->visualRect(tree->indexAt(RevealNode(node)));
    const QPoint portrait(row.left() + 10, row.center().y());
    const QPoint onScreen = tree->viewport()->mapToGlobal(portrait);
    // The later checks go by the cursor's position, which the tests move without sending any
    // event, so it has to agree with the position in the event.
    QCursor::setPos(onScreen);
    QMouseEvent move(QEvent::MouseMove, portrait, onScreen, Qt::NoButton, {}, {});
    QApplication::sendEvent(tree->viewport(), &move);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(WaitFor([] { return IsShown(kCard); }));
  }

  bool ShowsAfterACheck() {
    GetCore().AdvanceTimers(500ms);
    Settle();
    return IsShown(kCard);
  }
};

TEST_F(HoverCardTest, StaysWhileThePointerIsOnThePortraitOrTheCard) {
  Open();
  for (const char* node : {"All contacts/Friends/Alice", "All contacts/Friends/Bob"}) {
    Hover(node);
    EXPECT_TRUE(ShowsAfterACheck());
    const QRect card = FindControl(kCard)->geometry();
    QCursor::setPos(card.center());
    EXPECT_TRUE(ShowsAfterACheck());
    // Twenty pixels right of the card's corner is off both card and portrait. The card must be
    // gone before the next round, or Hover() would be content with Alice's card while waiting for
    // Bob's.
    QCursor::setPos(card.topRight() + QPoint(20, 0));
    EXPECT_FALSE(ShowsAfterACheck());
  }
}

TEST_F(HoverCardTest, GoesWithTheWindowAndSoDoesItsTimer) {
  Open();
  Hover("All contacts/Friends/Alice");
  FindControl(kRoot)->close();
  EXPECT_FALSE(IsShown(kCard));

  const auto listener = MakeCom<Listener>();
  GetMessageBus()->Subscribe(HoverCard::kTimerTopic, listener.get());
  Settle();
  // Drops whatever was heard while things settled, so that only a timer message sent during the
  // next check counts.
  listener->heard = false;
  EXPECT_FALSE(ShowsAfterACheck());
  EXPECT_FALSE(listener->heard);
}

TEST_F(HoverCardTest, GoesWithTheWindowAlsoWhenNoTimerWatchesIt) {
  Open();
  // With the timers stopped no periodic check can take the card away, so closing the window has to
  // do it.
  GetCore().StopTimers();
  Hover("All contacts/Friends/Bob");
  FindControl(kRoot)->close();
  EXPECT_FALSE(IsShown(kCard));
}

TEST_F(HoverCardTest, TakesItsSizeFromTheSettings) {
  EXPECT_EQ(GetNameCardWidth(), 282);
  EXPECT_EQ(GetNameCardHeight(L"CNVELMARann"), 301);
  EXPECT_EQ(GetNameCardHeight(L"cnkemchnann"), 343);

  // The settings pile up, so the order matters: 310 wins over the general 400, then 320 wins over
  // 310, and with the card type set to 1 the general 400 counts again.
  IMCU_SetConfig(L"NameCardHeight", L"400");
  IMCU_SetConfig(L"NameCardHeight_trader", L"310");
  EXPECT_EQ(GetNameCardHeight(kAlice), 310);
  IMCU_SetConfig(L"namecard_height", L"320");
  EXPECT_EQ(GetNameCardHeight(kAlice), 320);
  IMCU_SetConfig(L"namecardtype", L"1");
  EXPECT_EQ(GetNameCardHeight(kAlice), 400);
}

TEST_F(HoverCardTest, IsNeverMadeForAnAnonymousUserOrToBeHidden) {
  EXPECT_EQ(ShowNameCard(L"cnanonym123", {5, 5}, true, false, false), E_FAIL);
  EXPECT_EQ(HideNameCard(), S_FALSE);
}

TEST(NameCardPlace, StaysOnTheScreen) {
  const RECT screen{0, 0, 1920, 1040};
  EXPECT_EQ(PlaceNameCard({0, 100}, 282, 343, screen), (RECT{0, 100, 282, 443}));
  // At {1900, 1000} the card would end at 2182 and 1343. It moves back to end two pixels inside
  // the screen: 1920 - 2 - 282 = 1636 and 1040 - 2 - 343 = 695.
  EXPECT_EQ(PlaceNameCard({1900, 1000}, 282, 343, screen), (RECT{1636, 695, 1918, 1038}));
  // A card taller than the screen starts at the top and runs off the bottom; the negative left
  // edge becomes 0.
  EXPECT_EQ(PlaceNameCard({-5, 50}, 282, 2000, screen), (RECT{0, 0, 282, 2000}));
}

}  // namespace
