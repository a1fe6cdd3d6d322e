#pragma once

#include <gmock/gmock.h>

#include "client/api/ui_page.h"
#include "client/contacts/contacts.h"
#include "client/core/core.h"
#include "client/panelkit/component.h"
#include "client/store/profile.h"
#include "tests/support/base/temp_folder.h"
#include "tests/support/ui/controls.h"

/// A core with an empty profile, and a window for the controls under test.
class ContactsTest : public testing::Test {
 protected:
  ContactsTest() {
    client::RegisterStoreServices(*core_, profile_);
    client::RegisterClientWindows(*core_, profile_);
    window_.resize(300, 300);
    panelkit::ComponentOf(&window_)->AddFilter(&filter_);
  }

  /// Hands those events of the window's controls to `handler`.
  void Listen(std::initializer_list<UIEventId> ids, boost::function<void(const UIEvent&)> handler) {
    listener_->handler = std::move(handler);
    filter_.SetTarget(listener_.get());
    for (const UIEventId id : ids) filter_.PushMsg(id);
  }

  struct Listener : CUIEventImpl {
    Listener() : CUIEventImpl(L"", L"") {}
    bool OnEvent(const UIEvent& event) override {
      handler(event);
      return true;
    }
    boost::function<void(const UIEvent&)> handler;
  };

  TempFolder folder_;
  std::shared_ptr<client::Profile> profile_ = client::Profile::Open(folder_.Path());
  std::optional<client::Core> core_{folder_.Path()};
  CComPtr<Listener> listener_ = MakeCom<Listener>();
  CUIMessageFilter filter_;
  QWidget window_;
};
