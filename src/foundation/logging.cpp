/*
 * Loads the client's log module on first use, configures it and passes requests for loggers on to
 * it. Without the module, `GetLogger` gives null and `ReleaseLogger` does nothing.
 */
#include "foundation/logging.h"

#include <cstddef>
#include <new>

#include "foundation/strings.h"

LogModule::LogModule() : library_(L"kemlog.dll") {
  if (const auto getInterface = library_.GetProcAddress<LogModuleEntry>("GetCppModuleInterface")) {
    getInterface(&interface_);
  }
  const CString folder = GetModuleDir();
  // This runs inside the constructor, so the settings are in place before `GetLogger` can ask for
  // a logger. Without a folder the step is skipped and loggers are still handed out.
  if (interface_ && !folder.empty()) interface_->Configure((folder + L"log.property").c_str());
}

LogModule& LogModule::Instance() {
  // Placement new into static storage registers no destructor; a plain static object would be
  // destroyed at exit, and its `CLibrary` with it.
  alignas(LogModule) static std::byte storage[sizeof(LogModule)];
  static LogModule* const instance = new (storage) LogModule;
  return *instance;
}

ILogger* GetLogger(const wchar_t* name) {
  ILogModule* module = LogModule::Instance().Interface();
  return module ? module->GetLogger(name) : nullptr;
}

void ReleaseLogger(ILogger* logger) {
  if (ILogModule* module = LogModule::Instance().Interface()) module->ReleaseLogger(logger);
}

const Logger windowLog(L"消息管理器");
const Logger chatTabLog(L"CChatMsgTabItem");
const Logger fileTabLog(L"CFileRecordTabItem");
const Logger initPageLog(L"CInitContentPage");
const Logger lonelyPageLog(L"CLonelyContentPage");
const Logger emptyPageLog(L"CEmptyContentPage");
const Logger smsUtilLog(L"Common.smsutil");
const Logger backupLog(L"备份消息");
