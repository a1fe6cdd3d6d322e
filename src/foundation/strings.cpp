#include "foundation/strings.h"

#include <utility>

#include "platform/files.h"

CString GetModulePath() {
  static const CString path = GetModuleFileName();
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

HRESULT DetachVariant(VARIANT& source, VARIANT* target) {
  if (!target) return E_POINTER;
  *target = std::exchange(source, {});
  return S_OK;
}

int StrToIntSafe(const wchar_t* text) { return text ? _wtoi(text) : 0; }

int FindCharFrom(int start, const CString& text, wchar_t character) {
  const auto index = start < 0 ? CString::npos : text.find(character, start);
  return index == CString::npos ? -1 : int(index);
}

bool StartsWithNoCase(const CString& text, std::wstring_view prefix) {
  return CString(text.substr(0, prefix.size())).EqualsNoCase(prefix);
}
