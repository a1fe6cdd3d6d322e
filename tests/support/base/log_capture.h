#pragma once

#include <string>
#include <vector>

#include "client/api/log.h"
#include "platform/library.h"
#include "tests/support/base/temp_folder.h"

/// Sends the error records of the real log module to a file of its own, for as long as it lives.
/// The component configures that module when it is loaded, so make this afterwards.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  /// The records since the last call, each as "[logger] text".
  std::vector<std::string> Take();

 private:
  TempFolder folder_;
  CLibrary library_{L"kemlog.dll"};
  ILogModule* module_ = nullptr;
  std::size_t taken_ = 0;
};
