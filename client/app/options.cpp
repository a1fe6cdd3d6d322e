/*
 * Walks once through the arguments with a single iterator, which the `value` lambda also advances
 * when an option takes a value. Whatever cannot be used ends in `Refuse`, so a returned `Options`
 * is complete, with an absolute profile path unless help was asked for.
 */
#include "client/app/options.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace client {

const char kUsage[] = R"(Usage: annalex [options]
Browse, search, delete, back up, restore and report stored conversations.

  --profile DIR     the folder of the history; it is created when missing
                    (default: annalex in $XDG_DATA_HOME, or in ~/.local/share)
  --sample N        fill a new profile with N made-up messages
  --import FILE     restore a .wmd, .db, .bak or .atb file before the window opens
  --help            show this text

and one of these, to open the window on
  --contact UID     a contact
  --tribe ID        a tribe or a multi-chat
  --mobile NUMBER   a mobile number
  --folder ID       a folder, by its identifier
)";

namespace {

[[noreturn]] void Refuse(const std::string& reason) {
  throw std::runtime_error(reason + "; see \"annalex --help\".");
}

// An empty variable counts as unset: with XDG_DATA_HOME="" and HOME="/home/u" the result is
// "/home/u/.local/share/annalex".
std::filesystem::path DefaultProfile() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (data && *data) return std::filesystem::path(data) / "annalex";
  if (home && *home) return std::filesystem::path(home) / ".local/share/annalex";
  Refuse("There is no home folder, so --profile is needed");
}

// The whole text has to be a number: "12x" stops at the "x" and is refused, as are "-5" and a
// number too large for `std::size_t`. "0" is accepted.
std::size_t ParseCount(const std::string& text) {
  std::size_t count = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, count);
  if (error != std::errc() || stop != end) Refuse("--sample takes a number of messages");
  return count;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  using enum Options::Selection;
  static const std::map<std::string, Options::Selection> kSelections = {
      {"--contact", kContact}, {"--tribe", kTribe}, {"--mobile", kMobile}, {"--folder", kFolder}};

  Options options;
  for (auto next = arguments.begin(); next != arguments.end();) {
    const std::string& name = *next++;
    // Consumes the argument after the option. One that begins with "--" is taken for the next
    // option, so "--profile --help" is refused instead of naming a folder "--help".
    const auto value = [&]() -> const std::string& {
      if (next == arguments.end() || next->empty() || next->starts_with("--")) {
        Refuse(name + " needs a value");
      }
      return *next++;
    };
    if (name == "--help") {
      // Returns at once: what was read so far is dropped, and later arguments are not checked.
      return {.help = true};
    } else if (name == "--profile") {
      options.profile = value();
    } else if (name == "--sample") {
      options.sampleSize = ParseCount(value());
    } else if (name == "--import") {
      options.importFile = std::filesystem::absolute(value());
    } else if (const auto selection = kSelections.find(name); selection != kSelections.end()) {
      // Also refuses the same option given twice.
      if (options.selection != kNone) Refuse("The window can open on only one thing");
      options.selection = selection->second;
      options.selectionId = CString::FromUtf8(value());
    } else {
      Refuse("There is no option " + name);
    }
  }
  // The default is worked out only when no profile was named, so a missing home folder does no
  // harm with --profile.
  options.profile = absolute(options.profile.empty() ? DefaultProfile() : options.profile);
  return options;
}

}  // namespace client
