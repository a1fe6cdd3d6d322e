// The logic of the four commands that needs no window.
#include "fixture.h"
#include "platform/calendar.h"
#include "tools/backup_files.h"
#include "tools/report_rules.h"
#include "tools/search_conditions.h"
#include "tools/search_hits.h"
#include "tools/search_task.h"

namespace {

using RulesTest = WindowTest;

// The result is capped at 100, so 7 of 5 is not 140, and 100 stands for a finished or an empty
// job: 999 of 1000 is 99.9, which rounds down to 99.
TEST(Percentage, RoundsDownAndNeverOverflows) {
  EXPECT_EQ(Percentage(0, 0), 100u);
  EXPECT_EQ(Percentage(999, 1000), 99u);
  EXPECT_EQ(Percentage(7, 5), 100u);
  // 2'000'000'000 times 100 does not fit into 32 bits, so the product has to be formed in a wider
  // type.
  EXPECT_EQ(Percentage(2'000'000'000, 4'000'000'000), 50u);
  EXPECT_EQ(Percentage(UINT32_MAX - 1, UINT32_MAX), 99u);
}

TEST(SearchConditions, TheTimeRangeCountsBackFromNow) {
  // Later than the longest span below, so that no range starts before zero.
  constexpr std::int64_t kNow = 100'000'000;
  EXPECT_EQ(TimeRangeOfChoice(0, kNow), DateRange());
  // The spans are 7, 30, 90 and 365 days in seconds, 7 * 86400 being 604800. Choice 0 sets no
  // range, while an index outside the choices, such as -1 or 5, gives a range that starts and ends
  // at now.
  const std::pair<int, std::int64_t> cases[] = {{1, 604800},   {2, 2592000}, {3, 7776000},
                                                {4, 31536000}, {5, 0},       {-1, 0}};
  for (const auto& [index, span] : cases) {
    EXPECT_EQ(TimeRangeOfChoice(index, kNow), DateRange(kNow - span, kNow)) << index;
  }
}

TEST(SearchConditions, TypeCodesFollowTheFlagsAndIgnoreThoseWithoutAKind) {
  EXPECT_EQ(SearchTypeCodes(std::vector(7, false), {}), CString());
  // Nine flags are more than the built-in kinds and the one plugin need, and the surplus adds
  // nothing. A space precedes each code, hence the one at the start.
  EXPECT_EQ(SearchTypeCodes(std::vector(9, true), {{L"plugin_a", L"A"}}),
            CString(L" IM ARM OM IBM OBM OTM ATOM BM FM MM TM TTM SM ACM SSM GM plugin_a"));
}

TEST_F(RulesTest, TheContactConditionListsEachMatchingUserOnce) {
  const HisUserList users = {{L"cnvelmarbobby", L"Rob"},
                             {L"cnvelmarbob", L"Rob Lee"},
                             {L"cnkemchnbob", L"Robin"},
                             {L"1001", L"Hikers"}};
  // The trimmed text comes first, then the id of each user who matches, without its site prefix.
  // "Rob" matches three users, but two of them shorten to "bob", which is listed once. A space
  // separates terms, so the one inside "Rob Lee" becomes a no-break space. "velmar" occurs just in
  // a prefix, which does not count as a match.
  const std::pair<CString, CString> cases[] = {
      {L"Rob", L"Rob bobby bob"},        {L" bob ", L"bob bobby"}, {L"Hike", L"Hike 1001"},
      {L"Rob Lee", L"Rob\u00A0Lee bob"}, {L"velmar", L"velmar"},   {L"  ", L""},
  };
  for (const auto& [text, condition] : cases) {
    EXPECT_EQ(ContactCondition(text, users, {L"cnvelmar", L"cnkemchn"}), condition);
  }
}

TEST(GroupPaths, RunFromTheTopAndEndAtAnUnknownOrRepeatedParent) {
  const std::map<std::int64_t, CString> expected = {
      {1, L"a\\|b"}, {2, L"a\\|b|c\\\\"}, {3, L"orphan"}, {4, L"y|x"}, {5, L"x|y"}, {6, L"self"}};
  // A bar joins the names, so a bar or backslash inside a name gets a backslash before it. Group 2
  // precedes its parent, since the order of the list must not matter. Group 4 climbs to 5, whose
  // parent 4 was already visited, and stops there with "y|x".
  EXPECT_EQ(GroupPaths({{2, L"c\\", 1},
                        {1, L"a|b", -1},
                        {3, L"orphan", 99},
                        {4, L"x", 5},
                        {5, L"y", 4},
                        {6, L"self", 6}}),
            expected);
}

TEST(SearchHits, APluginsHitGoesToItsTabAndToTheChatTab) {
  const MsgList hits = ToMsgList(
      {{.msgtype = L"plugin_b"}, {.msgtype = L"FM"}, {.msgtype = L"TM"}, {.msgtype = L"MM"}});
  // One list per tab: chats, files, mobile, then the plugins in their order. plugin_a keeps its
  // empty list, or the hit of plugin_b would move to the wrong tab.
  const std::vector<MsgList> expected = {{hits[0], hits[2]}, {hits[1]}, {hits[3]}, {}, {hits[0]}};
  EXPECT_EQ(DistributeHits(hits, {{L"plugin_a"}, {L"plugin_b"}}), expected);
}

TEST(SearchHits, TheTabStaysWhileTheChatTabHasHits) {
  const MsgList hit(1);
  const struct {
    std::vector<MsgList> lists;
    int current, shown;
  } cases[] = {{{hit, hit, hit}, kMobileTab, kMobileTab},
               {{hit, {}, hit}, kFileTab, kFileTab},
               {{hit, {}, {}, hit}, kFirstPluginTab, kFirstPluginTab},
               {{{}, hit, hit}, kMobileTab, kFileTab},
               {{{}, {}, hit}, kChatTab, kMobileTab},
               {{{}, {}, {}}, kFileTab, kFileTab}};
  for (const auto& c : cases) EXPECT_EQ(TabForHits(c.lists, c.current), c.shown);
}

TEST(BackupFiles, TheFormatGoesByTheFilesOwnName) {
  using enum RestoreFormat;
  // Case does not matter in the extension, and a folder called msglog or folder.bak has no
  // influence on the format.
  const std::pair<CString, RestoreFormat> cases[] = {
      {L"\\a\\x.ATB", kArchive},       {L"\\a\\x.bak", kDatabase},   {L"\\msglog_1.DB", kDatabase},
      {L"\\a\\Msglog.db", kBackup},    {L"\\msglog\\x.db", kBackup}, {L"\\a\\msglog.wmd", kBackup},
      {L"\\folder.bak\\name", kBackup}};
  for (const auto& [path, format] : cases) EXPECT_EQ(RestoreFormatOf(path), format) << path.Utf8();
}

TEST(BackupFiles, TheDefaultNameHoldsTheDaysAndNoSeparator) {
  // The range ends in the last second of its last day, so that day is the second date in the name.
  const DateRange days{CTime(2020, 3, 1, 0, 0, 0).GetTime(),
                       CTime(2020, 3, 22, 23, 59, 59).GetTime()};
  EXPECT_EQ(DefaultBackupName(L"", days), CString(L"2020-03-01～2020-03-22"));
  EXPECT_EQ(DefaultBackupName(L"/a\\b", days), CString(L"_a_b(2020-03-01～2020-03-22)"));
}

TEST(BackupFiles, AnUnusableFilterTextGivesTheBuiltInFilters) {
  EXPECT_EQ(BackupFilters(L"Text|*.txt|").size(), 1u);
  EXPECT_EQ(BackupFilters(L"no bar").size(), 3u);
  // 506 characters and the six of "|*.txt" make 512, a length that is no longer accepted.
  EXPECT_EQ(BackupFilters(CString(506, L'x') + L"|*.txt").size(), 3u);
}

TEST(ReportRules, OnlyThePast75DaysCanBeReported) {
  using enum ReportDates;
  constexpr std::int64_t kToday = 1000 * kSecondsPerDay;
  const struct {
    int firstDay, lastDay;
    std::int64_t timeOfDay;
    ReportDates expected;
  } cases[] = {{0, 0, 0, kValid},          {-74, 0, 86399, kValid}, {-75, -1, 0, kValid},
               {-75, -1, 1, kTooOld},      {-75, 0, 0, kTooOld},    {-1, -2, 0, kImpossible},
               {0, 1, 86398, kImpossible}, {0, 1, 86399, kValid},   {1, 1, 86399, kImpossible}};
  for (const auto& c : cases) {
    const DateRange range{kToday + c.firstDay * kSecondsPerDay,
                          kToday + (c.lastDay + 1) * kSecondsPerDay - 1};
    EXPECT_EQ(CheckReportDates(range, kToday + c.timeOfDay), c.expected)
        << c.firstDay << " to " << c.lastDay << " at " << c.timeOfDay;
  }
}

}  // namespace
