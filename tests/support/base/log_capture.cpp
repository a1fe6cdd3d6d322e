/*
 * Loads the log module, points it at a file in a temporary folder, and reads back what was added
 * since the last call.
 */
#include "tests/support/base/log_capture.h"

#include <fstream>

#include "platform/files.h"

LogCapture::LogCapture() {
  const auto getInterface = library_.GetProcAddress<LogModuleEntry>("GetCppModuleInterface");
  if (!getInterface) throw std::runtime_error("the log module is not built");
  getInterface(&module_);
  const auto configuration = folder_.Path() / "log.property";
  std::ofstream(configuration) << "max_kilobytes=100000\nfile="
                               << (folder_.Path() / "log").native();
  module_->Configure(FromNativePath(configuration).c_str());
}

LogCapture::~LogCapture() { module_->Configure(L""); }

std::vector<std::string> LogCapture::Take() {
  static constexpr std::string_view kLevel = "[error] ";
  std::vector<std::string> records;
  std::ifstream file(folder_.Path() / "log");
  file.seekg(std::streamoff(taken_));
  // The extra 1 is the newline that getline drops: a line of 10 characters moves `taken_` by 11,
  // to the start of the next record.
  for (std::string line; std::getline(file, line); taken_ += line.size() + 1) {
    records.push_back(line.substr(line.find(kLevel) + kLevel.size()));
  }
  return records;
}
