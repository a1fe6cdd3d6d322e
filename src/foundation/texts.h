// The localised texts. A table or a key that is missing throws. Any thread.
#pragma once

#include "client/api/core.h"

class TextResource {
 public:
  explicit TextResource(CComPtr<ITextTable> table) : table_(std::move(table)) {}
  CString GetText(const CString& key) const;
  /// The same text, for callers that keep it as a string of their own.
  CString GetTextString(const CString& key) const { return GetText(key); }

 private:
  CComPtr<ITextTable> table_;
};

/// The empty name is the default table.
TextResource GetTextResource(const CString& tableName = {});

/// The text of `key` in the default table.
CString GetResourceString(const CString& key);
