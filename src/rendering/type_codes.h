// Tests on message-type codes.
#pragma once

#include <algorithm>

#include "browsing/vocabulary.h"

inline bool IsOneOf(const CString& type, std::initializer_list<const wchar_t*> codes) {
  return std::ranges::any_of(codes, [&](const wchar_t* code) { return type == code; });
}

/// By this test "TM" also stands for "TTM" and "OTM", "SM" for "SSM", and "OM" for "ATOM".
inline bool ContainsOneOf(const CString& type, std::initializer_list<const wchar_t*> codes) {
  return std::ranges::any_of(codes, [&](const wchar_t* code) { return type.Contains(code); });
}

/// A transfer's type holds "FM", in capitals.
inline bool IsTransferType(const CString& type) { return type.Contains(kTypeFile); }

/// Notices, subscriptions and contact requests.
inline bool IsSystemMessageType(const CString& type) {
  return IsOneOf(type, {kTypeSystem, kTypeSubscription, kTypeAddContact});
}
