#pragma once

#include <vector>

#include "client/api/plugin_sdk.h"

/// A plug-in with messages of its own, "plugin_notes": it adds a button, a tree group and a tab to
/// every history window, and takes them out again when it is told that the window goes.
class NotesPlugin {
 public:
  explicit NotesPlugin(QVSDK::IAppRoot& root);
  ~NotesPlugin();

  /// The names of the events that it has received; a click on its button is "clicked".
  std::vector<std::wstring> heard;
  /// Those of the last window, kept after that has gone.
  QVSDK::Ptr<QVSDK::IHistoryStandardSlot> toolbar;
  QVSDK::Ptr<QVSDK::IHistoryStandardSlot> tree;
  QVSDK::Ptr<QVSDK::IHistoryStandardSlot> tabs;
  QVSDK::Ptr<QVSDK::IHistoryStandardSlotItem> button;
  std::int32_t buttonHandle = -1;
  std::int32_t groupHandle = -1;
  std::int32_t tabHandle = -1;

  /// The event of a click on the button with that handle.
  static std::wstring ClickEvent(std::int32_t handle);

 private:
  void On(const std::wstring& name, QVSDK::IEvents::Listener listener);

  QVSDK::Ptr<QVSDK::IEvents> events_;
  std::vector<int> subscriptions_;
};
