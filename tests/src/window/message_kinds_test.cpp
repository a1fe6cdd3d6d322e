/*
 * Checks, without a window, the flags that say which message kinds a search covers. Rebuild()
 * takes the plugins' tree groups and tabs afresh, and SearchFlags() lists the seven built-in kinds
 * first and the plugin kinds after them. A flag belongs to its kind and not to its place in that
 * list.
 */
#include "window/message_kinds.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::Not;

const PluginTreeGroup kNotes{.caption = L"Notes", .msgType = L"plugin_notes"};
const PluginKind kPolls{L"plugin_polls", L"Polls"};

TEST(MessageKindsTest, TheFlagsStayWithTheirKindsOverEveryRebuild) {
  MessageKinds kinds;
  // Repeating the same input must add nothing. Notes comes both as a group and as a tab, yet
  // counts once and keeps the group's caption.
  for (int time = 0; time < 3; ++time) {
    kinds.Rebuild({kNotes}, {{kNotes.msgType, L"Notes tab"}, kPolls});
  }
  EXPECT_THAT(kinds.PluginKinds(), ElementsAre(Field(&PluginKind::caption, L"Notes"),
                                               Field(&PluginKind::caption, L"Polls")));
  kinds.Toggle(KindFlagOfMenuItem(L"ID_ANNALEX_MSGTYPE_2"));
  EXPECT_THAT(kinds.SearchFlags(), ElementsAre(1, 1, 1, 1, 0, 0, 0, 0, 1));

  // Without Notes, Polls moves from the ninth place to the eighth and brings its 1 along; a flag
  // kept by place would read 0 here.
  kinds.Rebuild({}, {kPolls});
  EXPECT_THAT(kinds.SearchFlags(), ElementsAre(1, 1, 1, 1, 0, 0, 0, 1));

  for (int flag = 0; flag <= MessageKinds::kTribe; ++flag) kinds.Toggle(flag);
  // Polls was the last kind still on. Its removal would leave none, and the first kind is on
  // again.
  kinds.Rebuild({}, {});
  EXPECT_THAT(kinds.SearchFlags(), ElementsAre(1, 0, 0, 0, 0, 0, 0));
}

TEST(MessageKindsTest, OnlyATabsKindShowsUnderAContact) {
  MessageKinds kinds;
  kinds.Rebuild({kNotes}, {kPolls});
  EXPECT_EQ(kinds.TypeListA().back(), kPolls.msgType);
  EXPECT_THAT(kinds.TypeListA(), Not(Contains(kNotes.msgType)));
  EXPECT_THAT(kinds.AllKinds(), Contains(kNotes.msgType));
}

TEST(MessageKindsTest, AnItemWithoutAFlagChangesNothing) {
  MessageKinds kinds;
  // A number without a kind, a negative one, one too large for an int, and a name in the wrong
  // case.
  for (const wchar_t* id : {L"ID_ANNALEX_MSGTYPE_1", L"ID_ANNALEX_MSGTYPE_-3",
                            L"ID_ANNALEX_MSGTYPE_99999999999", L"ID_ANNALEX_MENUITEM_tribe"}) {
    kinds.Toggle(KindFlagOfMenuItem(id));
  }
  EXPECT_EQ(kinds.SearchFlags(), MessageKinds().SearchFlags());
}

}  // namespace
