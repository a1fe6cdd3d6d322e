/*
 * Fills an empty profile with a made-up history. The texts are read and the cast is made first,
 * then `PlanTalks` decides who talks when, and the lines of each talk are filled, composed and
 * stored in batches. One `Dice` serves all the steps, so an extra draw anywhere changes what is
 * drawn after it.
 */
#include "client/sample/sample.h"

#include <span>

#include "client/core/core.h"
#include "client/sample/composer.h"
#include "client/sample/schedule.h"

namespace client {
namespace {

using namespace sample;

constexpr std::size_t kMessagesPerPartner = 500;
constexpr std::size_t kBatchSize = 50'000;
constexpr std::int64_t kShortestPause = 6;
constexpr std::size_t kPauseSpread = 40;

// Once `partnerPart` is set, it takes over every line that is not the user's, notices included.
// The result refers into one of the arguments, so both must outlive it.
const CString& SpeakerOf(const Line& line, const Talk& talk) {
  const CString& member = line.speaker == Line::kUser ? talk.userPart : talk.partnerPart;
  return member.empty() ? line.speaker : member;
}

}  // namespace

void FillSample(Core& core, const std::shared_ptr<Profile>& profile, std::size_t messageCount,
                std::size_t partnerCount) {
  if (!core.GetSettings().Set(kAccountSetting, kSampleUser)) {
    throw StoreError("The profile's settings could not be written.");
  }
  Dice dice;
  Vocabulary vocabulary(dice);
  Assets assets(core.ProfileFolder());
  const std::vector<Script> once = ReadScripts(L"talks.txt");
  const std::vector<Script> patterns = ReadScripts(L"patterns.txt");
  const std::vector<Partner> cast =
      CreateCast(*profile, assets, vocabulary,
                 partnerCount ? partnerCount : messageCount / kMessagesPerPartner);

  Composer composer(cast, assets, dice);
  CIMTextMessageVector batch;
  for (const Talk& talk : PlanTalks(once, patterns, cast, messageCount, dice)) {
    vocabulary.Forget();
    std::int64_t time = talk.start;
    for (const Line& line : std::span(talk.script->lines).first(talk.length)) {
      const Line said{SpeakerOf(line, talk), line.type, vocabulary.Fill(line.text)};
      batch.push_back(composer.Compose(talk.uid, said, time));
      time += kShortestPause + dice.Below(kPauseSpread);
    }
    // Batches are cut only between talks, so one may hold more than 50,000 messages; the rest is
    // stored after the loop.
    if (batch.size() < kBatchSize) continue;
    profile->AddMessages(batch);
    batch.clear();
  }
  profile->AddMessages(batch);
}

void CreateSample(const std::filesystem::path& folder, std::size_t messageCount) {
  Profile::Create(folder, [&](const std::shared_ptr<Profile>& profile) {
    Core core(folder);
    FillSample(core, profile, messageCount);
  });
}

}  // namespace client
