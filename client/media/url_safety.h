#pragma once

#include "client/api/media.h"

namespace client {

/// Judges an address by its form alone, and asks nobody. One that is no web address, or that hides
/// its host behind a user name, is unsafe; one on a site of the client is friendly.
CComPtr<IUrlSafetyService> CreateUrlSafetyService();

}  // namespace client
