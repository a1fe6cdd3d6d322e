// The sites whose users the client can talk to.
#pragma once

#include <span>

#include "platform/cstring.h"

namespace client {

struct Site {
  const wchar_t* id = L"";
  const wchar_t* name = L"";
  const wchar_t* domain = L"";
};

std::span<const Site> AllSites();

/// The site with which `uid` begins, in any case; one with empty texts when there is none.
Site SiteOf(const CString& uid);
/// `uid` without its site.
CString ShortUidOf(const CString& uid);

}  // namespace client
