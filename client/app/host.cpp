#include "client/app/host.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <future>
#include <thread>

#include "client/browser/browser.h"
#include "client/contacts/contacts.h"
#include "client/media/media.h"
#include "client/panelkit/panelkit.h"

namespace client {
namespace {

void Require(bool condition, const char* sentence) {
  if (!condition) throw std::runtime_error(sentence);
}

// The profile is read while the engine's processes come up, the engine loads the first view's page
// and the system's list of fonts is read. The environment, which all of them read, is changed only
// once the profile has been read.
std::shared_ptr<Profile> OpenWhileEngineStarts(const std::filesystem::path& folder,
                                               std::unique_ptr<QObject>& firstPage) {
  QEventLoop loop;
  std::promise<std::shared_ptr<Profile>> promise;
  std::future<std::shared_ptr<Profile>> opened = promise.get_future();
  std::jthread opening([&] {
    try {
      promise.set_value(Profile::Open(folder));
    } catch (...) {
      promise.set_exception(std::current_exception());
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  StartBrowserEngine();
  firstPage = PreloadHistoryPage();
  QFontDatabase::families();
  // Loading the page needs this thread too. The wake-up may come while no loop runs.
  while (opened.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  opening.join();
  RestoreEnvironment();
  return opened.get();
}

}  // namespace

ComponentLibrary::ComponentLibrary() {
  Require(bool(library_), "The library libannalex.so cannot be loaded.");
}

CComPtr<IClassFactory> ComponentLibrary::Factory() const {
  const auto getClassObject = library_.GetProcAddress<DllGetClassObjectFn>("DllGetClassObject");
  CComPtr<IClassFactory> factory;
  ReceiveInterface(factory, [&](void** raw) {
    return getClassObject ? getClassObject(CLSID_AnnalexWnd, IClassFactory::kIid, raw) : E_FAIL;
  });
  Require(bool(factory), "The library libannalex.so does not offer the history window.");
  return factory;
}

bool ComponentLibrary::CanUnloadNow() const {
  const auto canUnloadNow = library_.GetProcAddress<DllCanUnloadNowFn>("DllCanUnloadNow");
  return canUnloadNow && canUnloadNow() == S_OK;
}

Host::Host(const std::filesystem::path& profileFolder)
    : profile_(OpenWhileEngineStarts(profileFolder, firstPage_)), core_(profileFolder) {
  panelkit::Initialize();
  RegisterBrowserView();
  RegisterContactControls();
  RegisterStoreServices(core_, profile_);
  RegisterMediaServices(core_, profile_);
  RegisterClientWindows(core_, profile_);
}

Host::~Host() { CloseWindow(); }

const CComPtr<IAnnalexWnd>& Host::Window() {
  if (!window_) {
    ReceiveInterface(window_, [&](void** raw) {
      return component_.Factory()->CreateInstance(nullptr, IAnnalexWnd::kIid, raw);
    });
    Require(bool(window_), "The history window cannot be created.");
  }
  return window_;
}

void Host::OpenWindow() {
  const auto adapter = Window().As<IUIAdapter>();
  // The window shows itself as the last step of its set-up, and only logs why it did not get there.
  Require(
      SUCCEEDED(adapter->AttachAdapter()) && SUCCEEDED(adapter->LoadUI()) && adapter->IsVisible(),
      "The history window cannot be built; the log says why.");
}

void Host::CloseWindow() {
  if (const auto adapter = window_.As<IUIAdapter>()) {
    adapter->DestroyUI();
    bool attached = false;
    if (SUCCEEDED(adapter->IsAttached(&attached)) && attached) adapter->DetachAdapter();
  }
  window_ = nullptr;
  // Queued calls and widgets that await deletion may still hold objects of the component.
  ServeUiCalls();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace client
