#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "client/api/core.h"
#include "client/api/settings.h"
#include "client/core/settings.h"
#include "platform/com_server.h"

namespace client {

/// Runs the client's core for one profile: while it lives, `GetDuDezo` and the functions beside it
/// answer. It brings the bus, the texts, the timers and the configuration and UI services; the
/// other layers register theirs. One at a time, made and destroyed on the UI thread.
class Core {
 public:
  /// `profileFolder` must exist. Throws `std::runtime_error`, with a sentence for the user, when
  /// the text table cannot be read.
  explicit Core(std::filesystem::path profileFolder);
  /// Ends the timers, waits for the workers and releases every shared instance.
  ~Core();

  /// The running core, or null.
  static Core* Current();

  const std::filesystem::path& ProfileFolder() const;
  Settings& GetSettings();
  CComPtr<IParamService> GetParamService();

  /// Makes a class available, in place of an earlier factory and its shared instances. With an
  /// empty factory the class is missing. Any thread.
  void Register(const CLSID& clsid, ObjectFactory factory);

  /// From now on only `AdvanceTimers` moves the timers' clock.
  void FreezeTimers();
  /// Moves the timers' clock forward, and returns when every task that became due has run.
  void AdvanceTimers(std::chrono::milliseconds time);
  /// Waits for a running task and drops the others; from now on no task runs, and none is taken.
  void StopTimers();

  class Runtime;

 private:
  CComPtr<Runtime> runtime_;
};

}  // namespace client
