// Diagnostic records, written through the client's log module. Without that module everything here
// works and writes nothing. Any thread.
#pragma once

#include "client/api/log.h"
#include "platform/library.h"

/// The process's hold on the log module. It is built on first use and never destroyed, so that
/// loggers can be given back however late their owners go.
class LogModule {
 public:
  static LogModule& Instance();
  /// Null when the module could not be loaded.
  ILogModule* Interface() const { return interface_; }

 private:
  LogModule();

  CLibrary library_;
  ILogModule* interface_ = nullptr;
};

/// Null when there is no log module.
ILogger* GetLogger(const wchar_t* name);
void ReleaseLogger(ILogger* logger);

/// A named logger, held from the library's attach to its detach.
class Logger {
 public:
  explicit Logger(const wchar_t* name) : handle_(GetLogger(name)) {}
  ~Logger() { ReleaseLogger(handle_); }
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  ILogger* Handle() const { return handle_; }

 private:
  ILogger* handle_;
};

extern const Logger windowLog;      // the window and its commands
extern const Logger chatTabLog;     // the chat tab and the paging helpers
extern const Logger fileTabLog;     // the file-record tab, both tree tabs and the page builder
extern const Logger initPageLog;    // the start page
extern const Logger lonelyPageLog;  // the one-conversation page
extern const Logger emptyPageLog;   // the empty page
// Obtained and given back like the others, though nothing writes to them.
extern const Logger smsUtilLog;
extern const Logger backupLog;

/// False when nothing was written.
template <class... Args>
bool LogPrintf(const Logger& logger, LogLevel level, const wchar_t* format, const Args&... args) {
  return logger.Handle() && logger.Handle()->Write(level, format, {FormatArg(args)...});
}
