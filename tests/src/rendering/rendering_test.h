#pragma once

#include <gmock/gmock.h>

#include "client/core/core.h"
#include "client/media/media.h"
#include "platform/files.h"
#include "tests/support/base/temp_folder.h"

/// The client's services, without a window, on a profile whose user is "cnvelmarme".
class RenderingTest : public testing::Test {
 protected:
  RenderingTest() {
    client::RegisterStoreServices(core, profile);
    client::RegisterMediaServices(core, profile);
  }

  /// Creates a file below the profile's folder.
  void Put(const CString& relativePath) {
    const auto path = folder.Path() / relativePath.Utf8();
    std::filesystem::create_directories(path.parent_path());
    WriteFileAtomically(path, "picture");
  }

  TempFolder folder;
  std::shared_ptr<client::Profile> profile = client::Profile::Open(folder.Path());
  client::Core core{folder.Path()};
};
