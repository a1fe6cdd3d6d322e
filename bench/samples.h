// The profiles that are measured.
#pragma once

#include <filesystem>

namespace bench {

inline constexpr std::size_t kLargeSample = 1'000'000;
inline constexpr std::size_t kSmallSample = 10'000;

/// The folder, within `folder`, of a sample with that many messages and 2,000 partners. It is made
/// when it is missing, for which no core may be running, and is shared: measure a copy of it when
/// the work changes it.
std::filesystem::path SampleProfile(const std::filesystem::path& folder, std::size_t messageCount);

}  // namespace bench
