// The log module, "kemlog.dll", which is found at run time. Any thread.
#pragma once

#include "platform/cstring.h"

enum class LogLevel { kTrace = 0, kError = 4 };

struct ILogger {
  /// Writes one record; false when its level is switched off or it could not be written.
  virtual bool Write(LogLevel level, const wchar_t* format,
                     std::initializer_list<FormatArg> args) = 0;

 protected:
  ~ILogger() = default;
};

struct ILogModule {
  /// The handle is valid until it is given to `ReleaseLogger`.
  virtual ILogger* GetLogger(const wchar_t* name) = 0;
  virtual void ReleaseLogger(ILogger* logger) = 0;
  /// Reads the configuration file; nothing is written before that.
  virtual void Configure(const wchar_t* path) = 0;

 protected:
  ~ILogModule() = default;
};

/// The type of the exports "GetCppModuleInterface" and "FreeCppModuleInterface".
using LogModuleEntry = void (*)(ILogModule** module);
