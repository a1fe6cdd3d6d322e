// Messages a page at a time, from the store or from the hits of a search. The caller owns every
// list and counter.
#pragma once

#include "rendering/browser_helper.h"

inline constexpr int kDefaultPageSize = 50;
inline constexpr wchar_t kPageSizeSetting[] = L"im.sysconf.annalex.chatmsg.cntperpage";

/// Puts the setting into the profile, where a person can edit it; throws on failure.
void RegisterPageSize();
/// The setting; the default when that is below 1 or cannot be read.
int ReadPageSize();

struct PageSource {
  MsgQuery query;
  /// When set, the pages are slices of this list, and `query` is not used.
  MsgList* hits = nullptr;
};

struct PagePosition {
  /// Counted from 1; 0 while there is no page.
  int page = 0;
  int pageCount = 0;
  int pageSize = kDefaultPageSize;
};

/// Throws when the store cannot count.
int CalcPageCount(const CComPtr<IMsgStoreTaskService>& store, const PageSource& source,
                  int pageSize);

/// Appends the messages of one page to `records`.
HRESULT QueryPageMessages(const CComPtr<IMsgStoreTaskService>& store, const MsgQuery& query,
                          int page, int pageSize, MsgList& records);

/// Deletes one of `pageRecords` from the store and then from the source's hits. S_FALSE when the
/// page has no such message. A failure of the store throws and leaves the hits alone.
HRESULT DeleteOneMsg(const MsgList& pageRecords, const CComPtr<IMsgStoreTaskService>& store,
                     const CString& uuid, const PageSource& source);

namespace HisUtils {

/// Shows one page through `helper`, which may be null, and keeps its messages in `pageRecords`. A
/// page that does not exist shows as the head line alone, with S_FALSE and no records. A failure of
/// the store leaves the page on show as it was, and no records. The merge span comes from the
/// user's settings, whatever `options` holds.
HRESULT JumpToPageHelper(const CComPtr<IMsgStoreTaskService>& store, const PageSource& source,
                         const PagePosition& position, PageOptions options,
                         HisBrowserHelper* helper, MsgList& pageRecords);

}  // namespace HisUtils
