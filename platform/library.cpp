/*
 * Turns a component path into a native library file and holds its handle until destruction.
 */
#include "platform/library.h"

#include <filesystem>

#include <dlfcn.h>

#include "platform/files.h"

CLibrary::CLibrary(const CString& path) {
  std::filesystem::path file = ToNativePath(path);
  // "codec.dll" becomes "libcodec.so"; a folder in front of it is kept.
  if (file.extension() == ".dll") file.replace_filename("lib" + file.stem().native() + ".so");
  if (!file.has_parent_path()) {
    // Given a bare name, dlopen would search the system's library folders instead.
    file = std::filesystem::path(ToNativePath(GetModuleFileName())).replace_filename(file);
  }
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

CLibrary::~CLibrary() {
  if (handle_) dlclose(handle_);
}

void* CLibrary::FindSymbol(const char* name) const {
  return handle_ ? dlsym(handle_, name) : nullptr;
}
