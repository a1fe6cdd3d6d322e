/*
 * Checks the generated sample history: its size, its repeatability, its spread over kinds, periods
 * and partners, and the files it refers to. Each Sample fills a new profile in its own temporary
 * folder and keeps the messages read back from it, so the checks cover what was stored and not
 * merely what was generated.
 */
#include "client/sample/sample.h"

#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include "client/core/core.h"
#include "platform/calendar.h"
#include "platform/files.h"
#include "tests/support/base/temp_folder.h"

namespace {

constexpr std::int64_t kDay = 86400;

struct Sample {
  explicit Sample(std::size_t messageCount, std::size_t partnerCount = 0) {
    client::Core core(folder.Path());
    FillSample(core, profile, messageCount, partnerCount);
    messages = profile->AllMessages();
  }

  template <class Predicate>
  std::int64_t Count(Predicate matches) const {
    return std::ranges::count_if(messages, matches);
  }

  // The folder must be declared before the profile, whose initializer uses its path. Being
  // destroyed last, it also outlives the open profile.
  TempFolder folder;
  std::shared_ptr<client::Profile> profile = client::Profile::Open(folder.Path());
  CIMTextMessageVector messages;
};

CString FieldOf(const CIMTextMessage& transfer, const CString& key) {
  const auto record = CreateXParam();
  record->LoadText(transfer.contentex);
  const auto field = std::ranges::find(record->Root().children, key, &XParamNode::name);
  // Gives an empty string when the key is absent. A field of another type makes std::get throw.
  return field == record->Root().children.end() ? CString() : std::get<CString>(field->value);
}

TEST(SampleTest, HasExactlyTheMessagesAskedFor) {
  for (const std::size_t count : {0, 1, 7, 300}) EXPECT_EQ(Sample(count).messages.size(), count);
}

TEST(SampleTest, IsTheSameEachTime) {
  // Only the record of a transfer says where the profile is.
  const auto history = [] {
    CIMTextMessageVector messages = Sample(1000).messages;
    for (CIMTextMessage& message : messages) {
      // Two samples live in different folders, so this record would differ even when the histories
      // are the same.
      if (message.msgtype == L"FM") message.contentex.clear();
    }
    return messages;
  };
  EXPECT_TRUE(history() == history());
}

TEST(SampleTest, HasEveryKindInEveryPeriodWithItsFiles) {
  const Sample sample(5000);
  std::set<CString> types;
  std::set<CString> missingFiles;
  for (const CIMTextMessage& message : sample.messages) {
    types.insert(message.msgtype);
    EXPECT_FALSE(message.content.empty() || message.content.Contains(L"{")) << message.uuid.Utf8();
    if (message.msgtype == L"FM") {
      if (!PathFileExists(FieldOf(message, L"file_full_path_")))
        missingFiles.insert(message.content);
    } else if (const auto code = message.contentex.find(L"\\P"); code != CString::npos) {
      // The picture's name starts right after the two characters of the \\P code and ends at the
      // first separator.
      const CString name = CString(message.contentex.substr(code + 2)).Split(L"<\\")[0];
      EXPECT_TRUE(exists(sample.folder.Path() / "images" / name.Utf8())) << name.Utf8();
    }
  }
  const auto allTypes = CString(L"IM ARM MM TM TTM OM FM IBM OBM OTM ATOM SM ACM SSM GM BM RM");
  EXPECT_THAT(types, testing::UnorderedElementsAreArray(allTypes.Split(L" ")));
  // Exactly one name may lack its file. The set merges repeats, so that transfer may occur any
  // number of times.
  EXPECT_THAT(missingFiles, testing::ElementsAre(L"Trade fair.mp4"));
  for (const auto& contact : sample.profile->Contacts()) {
    if (contact.groupId == kGroupBlack) continue;
    EXPECT_TRUE(is_regular_file(sample.folder.Path() / "portraits" / contact.portrait.Utf8()));
  }

  const CTime now = CTime::GetCurrentTime();
  std::int64_t end = CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0).GetTime() + kDay;
  EXPECT_LT(sample.messages.back().dtime, end);
  // Each number is the length in days of a period that ends where the one before began, starting
  // from the end of today. The starts therefore lie 1, 2, 3, 7, 14, 21, 30, 60, 90, 180 and 365
  // days back, and the last period takes in what is older. A start belongs to its period and an
  // end does not, so no message counts twice.
  for (const int days : {1, 1, 1, 4, 7, 7, 9, 30, 30, 90, 185, 9999}) {
    const std::int64_t start = end - days * kDay;
    EXPECT_GT(sample.Count([&](const auto& m) { return m.dtime >= start && m.dtime < end; }), 0);
    end = start;
  }
}

TEST(SampleTest, HasThePartnersAndTheLongConversationsAskedFor) {
  const Sample sample(10'000, 2000);
  std::set<CString> partners;
  for (const CIMTextMessage& message : sample.messages) {
    const CString& type = message.msgtype;
    // Messages of these three kinds are left out, so their uid doesn't add to the number of
    // partners.
    if (type != L"SM" && type != L"SSM" && type != L"RM") partners.insert(message.uid);
  }
  EXPECT_EQ(sample.messages.size(), 10'000);
  EXPECT_EQ(partners.size(), 2000);
  for (const auto& talk :
       {std::pair(client::kSampleLongestTalk, 1000), std::pair(client::kSampleLongTalk, 100)}) {
    EXPECT_EQ(sample.profile->Summarise(talk.first).messageCount, talk.second);
    // The same number is expected from the profile's summary and from the IM messages alone, so
    // these conversations must hold no other kind that the summary would count.
    EXPECT_EQ(
        sample.Count([&](const auto& m) { return m.uid == talk.first && m.msgtype == L"IM"; }),
        talk.second);
  }
}

}  // namespace
