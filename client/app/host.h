// The client as a whole, and the component inside it. UI thread. Failures throw
// `std::runtime_error` with a sentence for the user.
#pragma once

#include <QObject>
#include <memory>

#include "client/api/annalex.h"
#include "client/api/ui_framework.h"
#include "client/core/core.h"
#include "client/store/profile.h"
#include "platform/library.h"

namespace client {

/// The component's library, loaded as any in-process server is.
class ComponentLibrary {
 public:
  ComponentLibrary();

  CComPtr<IClassFactory> Factory() const;
  bool CanUnloadNow() const;

 private:
  CLibrary library_{L"annalex.dll"};
};

/// Every layer of the client, running on one profile. It needs the application object, before which
/// `PrepareBrowserEngine` must have been called.
class Host {
 public:
  explicit Host(const std::filesystem::path& profileFolder);
  /// Closes the window when it is still open.
  ~Host();

  Core& GetCore() { return core_; }
  const std::shared_ptr<Profile>& GetProfile() const { return profile_; }
  const ComponentLibrary& Library() const { return component_; }

  /// The component's object, made on first use. It takes remote clicks before its window is open.
  const CComPtr<IAnnalexWnd>& Window();
  void OpenWindow();
  /// Destroys the window, unless the user has closed it, and lets go of the object.
  void CloseWindow();

 private:
  // The libraries come first, so that they outlast whatever the core still holds of theirs.
  CLibrary treeItems_{L"DERURevur.dll"};
  ComponentLibrary component_;
  /// Until the window's first view takes it.
  std::unique_ptr<QObject> firstPage_;
  std::shared_ptr<Profile> profile_;
  Core core_;
  CComPtr<IAnnalexWnd> window_;
};

}  // namespace client
