// Libraries that are found at run time.
#pragma once

#include "platform/cstring.h"

/// One reference to a loaded library, given back at destruction.
class CLibrary {
 public:
  /// Loads `path`. A bare name is looked for beside the executable, and "name.dll" stands for this
  /// system's "libname.so".
  explicit CLibrary(const CString& path);
  ~CLibrary();
  CLibrary(const CLibrary&) = delete;
  CLibrary& operator=(const CLibrary&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }

  /// An exported C function; null when it, or the library, is missing.
  template <class FunctionPointer>
  FunctionPointer GetProcAddress(const char* name) const {
    return reinterpret_cast<FunctionPointer>(FindSymbol(name));
  }

 private:
  void* FindSymbol(const char* name) const;

  void* handle_ = nullptr;
};
