#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/cstring.h"

namespace client {

/// What the command line asks for.
struct Options {
  /// The node to select, as if the user had clicked it.
  enum class Selection { kNone, kContact, kTribe, kMobile, kFolder };

  bool help = false;
  std::filesystem::path profile;
  std::optional<std::size_t> sampleSize;
  std::filesystem::path importFile;
  Selection selection = Selection::kNone;
  CString selectionId;
};

/// `arguments` are those after the program's name. Throws `std::runtime_error`, with a sentence for
/// the user, for any that it cannot use.
Options ParseOptions(const std::vector<std::string>& arguments);

extern const char kUsage[];

}  // namespace client
