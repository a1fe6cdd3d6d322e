#pragma once

#include <fstream>
#include <map>

#include <gmock/gmock.h>

#include "client/api/ui_page.h"
#include "client/core/core.h"
#include "client/panelkit/component.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"
#include "tests/support/base/temp_folder.h"
#include "tests/support/ui/controls.h"
#include "tests/support/ui/dialogs.h"

using namespace ui_test;
using testing::ElementsAre;
using testing::IsEmpty;

/// A page that keeps its events, and lets a test answer them.
class Page : public CUIEventImpl, public IUIWin32MessageFilter {
 public:
  using CUIEventImpl::CUIEventImpl;

  UIComponentPtr Child(const CString& id) const {
    UIComponentPtr child;
    EXPECT_EQ(GetUIComponent()->FindChild(id, child), S_OK) << id.Utf8();
    return child;
  }

  template <class Record>
  std::vector<Record> Seen() const {
    std::vector<Record> records;
    for (const UIEvent& event : events) {
      if (const auto* record = event.As<Record>()) records.push_back(*record);
    }
    return records;
  }
  int Count(UIEventId id) const { return std::ranges::count(events, id, &UIEvent::id); }
  std::vector<CString> Senders(CommandEvent::Code code) const {
    std::vector<CString> ids;
    for (const CommandEvent& command : Seen<CommandEvent>()) {
      if (command.code == code) ids.push_back(command.id);
    }
    return ids;
  }

  std::vector<UIEvent> events;
  boost::function<bool(const UIEvent&)> onEvent;
  boost::function<void()> onCreated;
  boost::function<bool(const MSG&)> onInput;

 private:
  HRESULT OnComponentsCreated() override {
    if (onCreated) onCreated();
    return S_OK;
  }
  // Records before it asks, so a handler that calls Count() finds the current event included.
  // Without a handler the event counts as unhandled and goes on outwards.
  bool OnEvent(const UIEvent& event) override {
    events.push_back(event);
    return onEvent && onEvent(event);
  }
  bool PreTranslateMessage(const MSG& message) override { return onInput && onInput(message); }
};

using Properties = std::map<CString, VARIANT>;

inline CComPtr<IXParam> ParamOf(const Properties& properties) {
  const auto param = CreateXParam();
  for (const auto& [key, value] : properties) param->PutProperty(key, value);
  return param;
}

/// Sends a command that must succeed, and returns its reply.
inline CComPtr<IXParam> Send(const UIComponentPtr& component, UICommand command,
                             const Properties& properties = {}) {
  // One object carries the arguments in and the answer out, so a caller reads Result or Year from
  // what Send returns.
  const auto param = ParamOf(properties);
  EXPECT_EQ(component->Command(command, param.get()), S_OK) << int(command);
  return param;
}

inline int IntProperty(const UIComponentPtr& component, const CString& name) {
  // value() throws if the property can't be read as a number, which fails the test instead of
  // comparing a made-up 0.
  return CUICallHelper(component).GetProperty(name).ToInt().value();
}

inline RECT RectOf(const UIComponentPtr& component) { return GetWindowRect(component->GetHwnd()); }

/// The history window's own layout, built and not yet shown, with blank browsers and trees.
class Panelkit : public testing::Test {
 protected:
  Panelkit() {
    // Registration must come before the load below, because the layout is built from the
    // registered controls. The strong focus policy lets these plain widgets take part in the Tab
    // order.
    for (const char* name : {"BrowserView", "ContactTree"}) {
      panelkit::RegisterControl(name, [](QWidget* parent) {
        auto* widget = new QWidget(parent);
        widget->setFocusPolicy(Qt::StrongFocus);
        return MakeCom<panelkit::Component>(widget);
      });
    }
    EXPECT_EQ(window_->LoadUIComponent(nullptr), S_OK);
  }

  void Show() {
    window_->ShowUIComponent(ShowCommand::kShow);
    Focus("ID_ANNALEX_DLG");
    // Drops what showing and focusing raised, so that counts start at zero. Events kept by other
    // pages stay.
    window_->events.clear();
  }
  void Resize(int width, int height) {
    window_->SetUIComponentPosition({0, 0, width, height});
    Settle();
  }

  CComPtr<Page> LoadPage(const CString& name, const CString& rootId,
                         const CString& area = L"ID_RightArae") {
    const auto page = MakeCom<Page>(L"MsgHistory\\" + name + L".xml", rootId);
    EXPECT_EQ(page->LoadUIComponent(window_->Child(area).get()), S_OK);
    return page;
  }

  /// The path of a new file with that layout.
  CString WriteLayout(const std::string& root) {
    const auto path = folder_.Path() / "layout.xml";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before its path is returned. A second call overwrites the first layout.
    std::ofstream(path) << "<ui version=\"4.0\">" << root << "</ui>";
    return FromNativePath(path);
  }

  // The order matters: core_ is built from the folder's path, and destruction runs backwards, so
  // the window's reference goes first and the folder last.
  TempFolder folder_;
  client::Core core_{folder_.Path()};
  CComPtr<Page> window_ = MakeCom<Page>(L"MsgHistory\\Annalex.xml", L"ID_ANNALEX_DLG");
};
