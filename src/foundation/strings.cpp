#include "foundation/strings.h"

#include <mutex>

#include "platform/files.h"

CString GetModulePath() {
  // Asked again only while it could not be found.
  static std::mutex mutex;
  static CString path;
  const std::lock_guard lock(mutex);
  if (path.empty()) path = GetModuleFileName();
  return path;
}

CString DirectoryOf(const CString& path) { return path.substr(0, path.find_last_of(L"\\/") + 1); }

CString GetModuleDir() { return DirectoryOf(GetModulePath()); }

CString JoinWithSpace(const std::vector<CString>& items) {
  CString joined;
  for (const CString& item : items) joined.append(L" ").append(item);
  return joined;
}

CString VariantToCString(const VARIANT& value) {
  auto text = value.ToString();
  if (!text) throw CAtlException(DISP_E_TYPEMISMATCH);
  return std::move(*text);
}

int StrToIntSafe(const wchar_t* text) { return text ? _wtoi(text) : 0; }

bool StartsWithNoCase(const CString& text, std::wstring_view prefix) {
  return CString(text.substr(0, prefix.size())).EqualsNoCase(prefix);
}
