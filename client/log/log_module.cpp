// The log module: every logger writes to one rotating file, which is made by the first record.
#include <filesystem>
#include <mutex>

#include <spdlog/sinks/rotating_file_sink.h>

#include "client/api/log.h"
#include "platform/files.h"
#include "platform/properties.h"
#include "platform/result.h"

namespace {

std::filesystem::path StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // An XDG_STATE_HOME that is set but empty counts as unset. Without HOME either, the folder is
  // relative to the current directory.
  if (state && *state) return std::filesystem::path(state) / "annalex";
  return std::filesystem::path(home ? home : ".") / ".local/state/annalex";
}

// The settings and the sink shared by all loggers. One mutex guards them, and it also serializes
// the sink, whose single-threaded variant does no locking itself.
class LogFile {
 public:
  void Configure(const wchar_t* path) {
    Properties settings = ReadProperties(ToNativePath(path)).value_or(Properties());
    const std::lock_guard lock(mutex_);
    // Dropping the sink makes the next record open one with the new settings.
    sink_.reset();
    name_ = settings[L"file"].Trimmed().Utf8();
    traces_ = settings[L"level"].Trimmed() == L"trace";
    // A missing or non-numeric size reads as 0 and is raised to 1, giving 1024 bytes; a negative
    // number of old files becomes 0.
    maxBytes_ = std::size_t(std::max(_wtoi(settings[L"max_kilobytes"].c_str()), 1)) * 1024;
    oldFiles_ = std::max(_wtoi(settings[L"old_files"].c_str()), 0);
  }

  bool Write(const std::string& logger, LogLevel level, const wchar_t* format,
             std::initializer_list<FormatArg> args) {
    const std::lock_guard lock(mutex_);
    // An empty name, as before `Configure` or after unreadable settings, turns logging off. Traces
    // pass only when the level setting is exactly "trace".
    if (name_.empty() || (level == LogLevel::kTrace && !traces_)) return false;
    try {
      // A record is one line, whatever a name in it holds.
      const std::string text = FormatList(format, args).Replaced(L"\n", L" ").Utf8();
      // If opening throws, `sink_` stays null and the next accepted record tries again. The
      // exception ends in a false result, so a log failure of this kind doesn't reach the caller.
      if (!sink_) {
        sink_ = std::make_unique<Sink>(StateFolder() / name_, maxBytes_, oldFiles_);
        sink_->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] [%n] %v");
      }
      const auto severity = level == LogLevel::kError ? spdlog::level::err : spdlog::level::trace;
      sink_->log({logger, severity, text});
      // Flushed per record, so the last lines aren't left in the stream's buffer if the process
      // crashes.
      sink_->flush();
      return true;
    } catch (const _com_error&) {
    } catch (const spdlog::spdlog_ex&) {
    }
    return false;
  }

 private:
  using Sink = spdlog::sinks::rotating_file_sink_st;

  std::mutex mutex_;
  std::string name_;
  bool traces_ = false;
  std::size_t maxBytes_ = 0;
  std::size_t oldFiles_ = 0;
  std::unique_ptr<Sink> sink_;
};

class NamedLogger final : public ILogger {
 public:
  // Keeps a reference to the file, so the module that owns the file must outlive its loggers.
  NamedLogger(LogFile& file, std::string name) : file_(file), name_(std::move(name)) {}

  bool Write(LogLevel level, const wchar_t* format,
             std::initializer_list<FormatArg> args) override {
    return file_.Write(name_, level, format, args);
  }

 private:
  LogFile& file_;
  std::string name_;
};

class Module final : public ILogModule {
 public:
  ILogger* GetLogger(const wchar_t* name) override {
    // Each call makes a new object, even for a name used before, and the caller owes it to
    // `ReleaseLogger`.
    return new NamedLogger(file_, CString(name).Utf8());
  }
  // The cast holds because `GetLogger` creates no other type; a logger of another origin must not
  // be passed here.
  void ReleaseLogger(ILogger* logger) override { delete static_cast<NamedLogger*>(logger); }
  void Configure(const wchar_t* path) override { file_.Configure(path); }

 private:
  LogFile file_;
};

}  // namespace

extern "C" void GetCppModuleInterface(ILogModule** module) {
  // Never destroyed: loggers are given back while the process exits.
  static Module* const instance = new Module;
  *module = instance;
}

// Clears the caller's pointer and leaves the shared instance alone.
extern "C" void FreeCppModuleInterface(ILogModule** module) { *module = nullptr; }
