#pragma once

#include <filesystem>

namespace client {

/// Merges a file into the running core's profile and returns when that is done: an ".atb" archive
/// with its pictures, a copy of a profile's database with its contacts, or the messages of a
/// backup. Throws `std::runtime_error`, with a sentence for the user, and then has changed nothing.
void ImportFile(const std::filesystem::path& file);

}  // namespace client
