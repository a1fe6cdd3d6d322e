#pragma once

#include "client/api/media.h"
#include "client/store/profile.h"

namespace client {

/// The emotions listed in the resources' "emotions/index.txt", then those that the user added to
/// the profile.
CComPtr<IEmotionService> CreateEmotionService(std::shared_ptr<Profile> profile,
                                              const std::filesystem::path& profileFolder);

}  // namespace client
