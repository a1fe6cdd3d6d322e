// Small operations on texts, paths and variants.
#pragma once

#include <map>
#include <vector>

#include "platform/variant.h"

/// A text that orders without regard to case.
class CNoCaseString : public CString {
 public:
  using CString::CString;
  CNoCaseString(CString text) : CString(std::move(text)) {}
};

struct NoCaseLess {
  bool operator()(const CNoCaseString& a, const CNoCaseString& b) const {
    return a.CompareNoCase(b) < 0;
  }
};
using NoCaseMap = std::map<CNoCaseString, CString, NoCaseLess>;

/// The path of the client's executable.
CString GetModulePath();
/// `path` up to and including its last backslash or slash; empty without one.
CString DirectoryOf(const CString& path);
/// The folder of the client's executable, with its final backslash.
CString GetModuleDir();

/// The items in order, each preceded by one blank.
CString JoinWithSpace(const std::vector<CString>& items);

/// Throws `CAtlException` for a value that has no text.
CString VariantToCString(const VARIANT& value);

/// The leading decimal number; 0 for none and for null.
int StrToIntSafe(const wchar_t* text);
bool StartsWithNoCase(const CString& text, std::wstring_view prefix);
