#pragma once

#include <chrono>

#include "client/api/media.h"
#include "client/media/picture_folder.h"

namespace client {

struct DownloadLimits {
  std::int64_t bytes = 8 << 20;
  /// For the whole of one download, however steadily it arrives.
  std::chrono::milliseconds time = std::chrono::seconds(30);
  /// Requests beyond this many at once are dropped; a page asks again whenever it is shown.
  std::size_t atOnce = 64;
};

/// Serves `kTopicDownloadRequest` on the default bus for as long as it lives. It asks only the host
/// of `kImageServerSetting`, follows no redirect to another, and keeps only what is a picture.
/// Nothing is fetched without an application object. UI thread.
CComPtr<IDownloadService> CreateDownloadService(PictureFolder folder, DownloadLimits limits = {});

}  // namespace client
