/*
 * Makes a sample profile once and finds it again on later calls. The store is filled under a
 * temporary name and renamed last, so a folder with the final name counts as complete.
 */
#include "bench/samples.h"

#include <cstdio>

#include "client/core/core.h"
#include "client/sample/sample.h"

namespace bench {

namespace fs = std::filesystem;

fs::path SampleProfile(const fs::path& folder, std::size_t messageCount) {
  constexpr std::size_t kPartners = 2000;
  const fs::path sample = folder / ("sample-" + std::to_string(messageCount));
  if (fs::exists(sample)) return sample;

  std::fprintf(stderr, "Making a sample of %zu messages...\n", messageCount);
  // An interrupted run must not leave half a sample to be measured.
  const fs::path unfinished = sample.string() + ".unfinished";
  fs::remove_all(unfinished);
  {
    // This scope destroys the core and this reference to the profile before the folder is renamed.
    const auto profile = client::Profile::Open(unfinished);
    client::Core core(unfinished);
    client::RegisterStoreServices(core, profile);
    client::FillSample(core, profile, messageCount, kPartners);
  }
  fs::rename(unfinished, sample);
  return sample;
}

}  // namespace bench
