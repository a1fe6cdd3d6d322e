// A made-up history, for trying the program out and for measuring it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "client/store/profile.h"

namespace client {

inline constexpr wchar_t kSampleUser[] = L"cnvelmarrobin";

/// The contact with whom the user has talked most: in a sample of 100,000 messages or more, exactly
/// a tenth of them, all of the type "IM".
inline constexpr wchar_t kSampleLongestTalk[] = L"cnvelmarlinmei";
/// Another contact, who has exactly a hundredth of such a sample, all of the type "IM".
inline constexpr wchar_t kSampleLongTalk[] = L"cnvelmartomas";

/// Fills an empty profile with exactly `messageCount` messages, their contacts, pictures and files,
/// and makes `kSampleUser` its user. The same arguments give the same history on the same day.
/// Without a `partnerCount` there is one partner for each 500 messages; a count is never less than
/// the few dozen who have names of their own. It needs no application object, and throws
/// `StoreError` when something cannot be written.
void FillSample(Core& core, const std::shared_ptr<Profile>& profile, std::size_t messageCount,
                std::size_t partnerCount = 0);

/// Makes a new profile's history a sample, as `FillSample` does, which is whole or absent: a
/// process killed meanwhile leaves no history, and only pictures and files that a sample made
/// again would make the same. Runs a core of its own, so no other may run meanwhile. Throws
/// `StoreError` when the folder holds a history already.
void CreateSample(const std::filesystem::path& folder, std::size_t messageCount);

}  // namespace client
