// Reports. There is no server: a report is checked against the history and kept in it.
#include <algorithm>

#include <boost/uuid/name_generator_sha1.hpp>

#include "client/store/message_reader.h"
#include "client/store/message_row.h"
#include "client/store/message_types.h"
#include "client/store/services.h"
#include "platform/calendar.h"

namespace client {
namespace {

constexpr std::int32_t kAccepted = 1;

// A time of the local day that is given as "%Y%m%d".
std::int64_t TimeOn(const CString& day, int hour, int minute, int second) {
  // "20240315" gives 2024, 3 and 15: dividing by 10000 leaves the year, and the remainders of 100
  // cut out the month and the day.
  const int digits = _wtoi(day.c_str());
  const CTime time(digits / 10000, digits / 100 % 100, digits % 100, hour, minute, second);
  // The text must come back unchanged, so "2024315", trailing letters or a day that is not in the
  // calendar are refused instead of being read as another day.
  if (time.Format(L"%Y%m%d") != day) throw CAtlException(E_INVALIDARG);
  return time.GetTime();
}

// The same for the same messages; empty when there are none.
CString ReferenceOf(Transaction& reading, const Selection& selection) {
  Timelines timelines = reading.GetCatalogue()->Select(selection);
  std::erase_if(timelines, [](const Timeline* timeline) { return IsFolderType(timeline->type); });

  std::string ids;
  for (const Position& position : FindPositions(reading.Sql(), timelines, selection.range)) {
    // The line break keeps neighbouring ids apart in the hashed text. The ids and their order both
    // shape the reference, so a change in the order of the positions gives the same messages
    // another one.
    ids += MessageRow::Load(reading.Sql(), position.id).uuid + '\n';
  }
  if (ids.empty()) return {};
  // The namespace is the nil UUID, a constant, so the digest depends on the ids alone.
  const auto digest = boost::uuids::name_generator_sha1(boost::uuids::uuid{})(ids);
  const std::uint8_t* bytes = digest.begin();
  // Six of the sixteen bytes make the reference, in a form such as 0A1B-2C3D-4E5F.
  return Format(L"%02X%02X-%02X%02X-%02X%02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                bytes[5]);
}

class ReportService : public ComObject<IReportCheckService, IReportRecordStore> {
 public:
  explicit ReportService(ProfilePtr profile) : profile_(std::move(profile)) {}

  ProofResult Check(const CString& uid, const CString& firstDay, const CString& lastDay) override {
    CString reference;
    const HRESULT result = Answer([&] {
      // Giving the same day twice covers that one day, from its first second to 23:59:59.
      const TimeRange days{TimeOn(firstDay, 0, 0, 0), TimeOn(lastDay, 23, 59, 59)};
      Transaction reading(profile_->GetDatabase());
      reference = ReferenceOf(reading, {.uids = std::vector{uid}, .range = days});
    });
    // The code keeps its default here and for an empty reference; only a reference that was found
    // comes with kAccepted.
    if (FAILED(result)) return {.secondText = L"The conversation could not be checked."};
    if (reference.empty()) return {.secondText = L"There are no messages on those days."};
    return {.code = kAccepted, .firstText = reference};
  }

  HRESULT Save(const CIMTextMessageVector& messages) override {
    return Answer([&] { profile_->AddMessages(messages); });
  }

 private:
  ProfilePtr profile_;
};

}  // namespace

CComPtr<IUnknown> MakeReportService(ProfilePtr profile) {
  return MakeCom<ReportService>(std::move(profile));
}

}  // namespace client
