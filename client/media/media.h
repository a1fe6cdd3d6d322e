#pragma once

#include <memory>

#include "client/store/profile.h"

namespace client {

/// Gives the core the services of "client/api/media.h", and fetches the pictures that are asked for
/// on its bus. UI thread.
void RegisterMediaServices(Core& core, std::shared_ptr<Profile> profile);

}  // namespace client
