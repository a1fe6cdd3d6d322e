/*
 * Decides which talks the sample holds, how long each is and when it starts. `PlanTalks` spends a
 * fixed budget of lines: on scripted talks, on the two contacts with a set share, on one chat for
 * each other talkative partner, and then on chats by chance until nothing is left. Scripted talks
 * bring their own time, while chats are queued with a start of 0 and dated together in `Finish`,
 * which must come last because it gives the talks away.
 */
#include "client/sample/schedule.h"

#include <algorithm>

#include "client/sample/sample.h"
#include "platform/calendar.h"

namespace client::sample {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::size_t kLargeSample = 100'000;
// A conversation ends with a talk that happened once, and the last days are left to those.
constexpr int kQuietDays = 3;

class Planner {
 public:
  Planner(const std::vector<Script>& patterns, std::size_t messageCount, Dice& dice)
      : left_(messageCount), days_(messageCount < kLargeSample ? 3 * 365 : 10 * 365), dice_(dice) {
    for (const Script& pattern : patterns) patterns_[pattern.heading.at(0)].push_back(&pattern);
  }

  std::size_t Left() const { return left_; }
  std::size_t PlannedFor(const CString& uid) { return planned_[uid]; }

  // The heading's words are the uid, the days ago, the hour and the minute: 5, 9 and 30 mean half
  // past nine five days ago. The newest such day is kept for each uid, so that `Finish` can put
  // the chats before it.
  void AddScripted(const Script& script) {
    const auto number = [&](int word) { return _wtoi(script.heading.at(word).c_str()); };
    int& newest = newestScripted_.try_emplace(script.heading.at(0), number(1)).first->second;
    newest = std::min(newest, number(1));
    Add({MidnightOf(number(1)) + number(2) * kHour + number(3) * kMinute, script.heading[0],
         &script, script.lines.size()});
  }

  // Its time is chosen in `Finish`.
  void AddChat(const Partner& partner, std::size_t longest) {
    const auto& patterns = patterns_.at(partner.manner);
    std::size_t& turn = turns_.try_emplace(partner.uid, dice_.Below(patterns.size())).first->second;
    const Script* pattern = patterns[turn++ % patterns.size()];
    Talk talk{0, partner.uid, pattern, std::min(pattern->lines.size(), longest)};
    if (const auto count = partner.members.size(); count > 1) {
      // The second part goes to the next in the list, so it is another entry: of 3 members, number
      // 2 is followed by number 0. In about half of the chats the user's part stays with the user.
      const std::size_t first = dice_.Below(count);
      talk.partnerPart = partner.members[first];
      if (dice_.Below(2)) talk.userPart = partner.members[(first + 1) % count];
    }
    Add(std::move(talk));
  }

  std::vector<Talk> Finish() {
    std::map<CString, std::vector<Talk*>> chats;
    for (Talk& talk : talks_) {
      if (talk.start == 0) chats[talk.uid].push_back(&talk);
    }
    // A partner without scripted talks gets 0 from the map and so the 3 quiet days; one whose
    // newest was 10 days ago gets 11. The pointers lead into `talks_`, so the sort must wait until
    // all are dated.
    for (const auto& [uid, talks] : chats)
      Date(talks, std::max(kQuietDays, newestScripted_[uid] + 1));
    std::ranges::stable_sort(talks_, {}, &Talk::start);
    return std::move(talks_);
  }

 private:
  void Add(Talk talk) {
    // The last talk is cut to what is left, so the total never exceeds the budget.
    talk.length = std::min(talk.length, left_);
    if (talk.length == 0) return;
    left_ -= talk.length;
    planned_[talk.uid] += talk.length;
    talks_.push_back(std::move(talk));
  }

  // One partner's chats keep their order, newest first, so that a pattern comes again only after
  // all the others, and a chat that was cut short is the oldest.
  void Date(const std::vector<Talk*>& talks, int leastDaysAgo) {
    std::vector<std::int64_t> starts(talks.size());
    for (std::int64_t& start : starts) {
      start = MidnightOf(leastDaysAgo + static_cast<int>(dice_.Skewed() * days_)) + 8 * kHour;
      start += dice_.Below(14 * kHour);
    }
    std::ranges::sort(starts, std::greater());
    for (std::size_t index = 0; index < talks.size(); ++index) talks[index]->start = starts[index];
  }

  // By way of noon, because a day is not always 24 hours long.
  std::int64_t MidnightOf(int daysAgo) {
    const auto [entry, isNew] = midnights_.try_emplace(daysAgo);
    if (isNew) {
      const CTime day(noon_ - daysAgo * kDay);
      entry->second = CTime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0).GetTime();
    }
    return entry->second;
  }

  std::size_t left_;
  int days_;
  Dice& dice_;
  // Read once, so that all days count from the same today, and declared before `noon_`, whose
  // initialiser needs it.
  const CTime now_ = CTime::GetCurrentTime();
  const std::int64_t noon_ =
      CTime(now_.GetYear(), now_.GetMonth(), now_.GetDay(), 12, 0, 0).GetTime();
  std::map<int, std::int64_t> midnights_;
  std::map<CString, std::vector<const Script*>> patterns_;
  std::map<CString, std::size_t> planned_;
  std::map<CString, std::size_t> turns_;
  std::map<CString, int> newestScripted_;  // in days ago
  std::vector<Talk> talks_;
};

}  // namespace

std::vector<Talk> PlanTalks(const std::vector<Script>& once, const std::vector<Script>& patterns,
                            const std::vector<Partner>& cast, std::size_t messageCount,
                            Dice& dice) {
  Planner planner(patterns, messageCount, dice);
  for (const Script& script : once) planner.AddScripted(script);

  const std::map<CString, std::size_t> shares = {{kSampleLongestTalk, messageCount / 10},
                                                 {kSampleLongTalk, messageCount / 100}};
  std::vector<const Partner*> talkative;
  for (const Partner& partner : cast) {
    if (const auto share = shares.find(partner.uid); share != shares.end()) {
      // Each chat is limited to the rest of the share, so the last one fits exactly: 10,000 and
      // 1,000 lines in a sample of 100,000. Scripted lines count towards it.
      while (planner.Left() > 0 && planner.PlannedFor(partner.uid) < share->second) {
        planner.AddChat(partner, share->second - planner.PlannedFor(partner.uid));
      }
    } else if (!partner.manner.empty()) {
      talkative.push_back(&partner);
    }
  }

  // `talkative` must not be empty, since its size divides here. The limit lets the first round
  // reach everybody: 90 lines left for 30 partners allow 3 each.
  const std::size_t fairShare = std::max<std::size_t>(planner.Left() / talkative.size(), 1);
  for (const Partner* partner : talkative) planner.AddChat(*partner, fairShare);
  while (planner.Left() > 0) {
    // Half of the chats go to anybody, and half mostly to those who come first in the cast.
    const std::size_t index = dice.Below(2)
                                  ? dice.Below(talkative.size())
                                  : static_cast<std::size_t>(dice.Skewed() * talkative.size());
    planner.AddChat(*talkative[index], planner.Left());
  }
  return planner.Finish();
}

}  // namespace client::sample
