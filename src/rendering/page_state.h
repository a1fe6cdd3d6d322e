#pragma once

#include "rendering/browser_helper.h"
#include "rendering/senders.h"

/// What the page builder carries from one record of a page to the next.
struct HisBrowserHelper::PageState {
  const PageOptions& options;
  std::int32_t& lastChatType;
  /// An export page has no links in its head lines.
  bool forExport = false;
  BlockTracker blocks{options.mergeSpan, options.resultList, lastChatType};
};
