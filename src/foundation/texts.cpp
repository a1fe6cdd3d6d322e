#include "foundation/texts.h"

#include "foundation/core_access.h"

CString TextResource::GetText(const CString& key) const {
  CString text;
  ThrowIfFailed(table_->GetText(key, text));
  return text;
}

TextResource GetTextResource(const CString& tableName) {
  CComPtr<ITextTable> table;
  ThrowIfFailed(GetDuDezo()->GetTextTable(tableName, table));
  return TextResource(table);
}

CString GetResourceString(const CString& key) { return GetTextResource().GetText(key); }
