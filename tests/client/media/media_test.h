#pragma once

#include <gmock/gmock.h>

#include "client/api/media.h"
#include "client/core/core.h"
#include "client/core/core_object.h"
#include "client/media/media.h"
#include "platform/files.h"
#include "tests/support/base/temp_folder.h"

class MediaTest : public testing::Test {
 protected:
  MediaTest() {
    client::RegisterStoreServices(core, profile);
    client::RegisterMediaServices(core, profile);
  }

  /// Empty when there is no such picture.
  static CString PicturePath(const CString& name) {
    CString path;
    client::CoreService<IPictureService>()->GetPicturePath(name, path);
    return path;
  }

  TempFolder folder;
  std::shared_ptr<client::Profile> profile = client::Profile::Open(folder.Path());
  client::Core core{folder.Path()};
};
