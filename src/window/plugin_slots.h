// The objects through which plug-ins extend the window. Plug-ins may keep any of them after the
// window has gone; it then does nothing. UI thread, but for the counts.
#pragma once

#include <map>

#include "client/api/plugin_object.h"
#include "platform/result.h"

class CAnnalexWnd;

/// A button, a tree group or a content tab. Only a button shows later changes of its properties.
class CPluginSlotItem : public QVSDK::CObjectImpl, public QVSDK::IHistoryStandardSlotItem {
 public:
  explicit CPluginSlotItem(QVSDK::SlotItemRecord record);

  /// Positive, and no other live item's. It also names a button's click event.
  std::int32_t Handle() const { return handle_; }
  const QVSDK::SlotItemRecord& Record() const { return record_; }

  std::wstring GetTooltip() final { return record_.Tooltip; }
  std::wstring GetImage() final { return record_.Image; }
  std::wstring GetCaption() final { return record_.Caption; }
  int GetStatus() final { return record_.Status; }
  std::wstring GetMsgType() final { return record_.MsgType; }

  int PutImage(std::wstring image) final;
  int PutStatus(int status) final;
  int PutTooltip(std::wstring tooltip) final;
  int PutCaption(std::wstring) override { return kNotShown; }
  int PutMsgType(std::wstring) override { return kNotShown; }

 protected:
  using WindowUpdate = void (CAnnalexWnd::*)(const CPluginSlotItem&);
  static constexpr int kShown = 0;
  static constexpr int kNotShown = -1;

  /// Tells the window of a property that has been stored.
  virtual int Forward(WindowUpdate) { return kNotShown; }

  QVSDK::SlotItemRecord record_;

 private:
  std::int32_t handle_;
};
using PluginItemPtr = QVSDK::Ptr<CPluginSlotItem>;

/// Passes additions and removals on to the window. It keeps neither the window nor an item alive.
class CPluginSlot : public QVSDK::CObjectImpl, public QVSDK::IHistoryStandardSlot {
 public:
  int RemoveItem(int unused, std::int32_t handle) final;

  /// Null once the slot is detached.
  CAnnalexWnd* Window() const { return window_; }
  void Detach() { window_ = nullptr; }

 protected:
  using Operation = HRESULT (CAnnalexWnd::*)(const PluginItemPtr&);

  CPluginSlot(CAnnalexWnd& window, Operation add, Operation remove)
      : window_(&window), add_(add), remove_(remove) {}

  /// Offers the item to the window and answers whether it was taken, also through `handle`.
  bool Offer(const PluginItemPtr& item, std::int32_t* handle);

 private:
  CAnnalexWnd* window_;
  Operation add_;
  Operation remove_;
  std::map<std::int32_t, QVSDK::Ptr<QVSDK::IWeakReference>> items_;
};

class CPlugin_History_ToolBarSlot final : public CPluginSlot {
 public:
  explicit CPlugin_History_ToolBarSlot(CAnnalexWnd& window);
  QVSDK::IHistoryStandardSlotItem* AddItem(QVSDK::SlotItemRecord record) override;
};

class CPlugin_History_TreeItemSlot final : public CPluginSlot {
 public:
  explicit CPlugin_History_TreeItemSlot(CAnnalexWnd& window);
  QVSDK::IHistoryStandardSlotItem* AddItem(QVSDK::SlotItemRecord record) override;
};

class CPlugin_History_ContentTabSlot final : public CPluginSlot {
 public:
  explicit CPlugin_History_ContentTabSlot(CAnnalexWnd& window);
  QVSDK::IHistoryStandardSlotItem* AddItem(QVSDK::SlotItemRecord record) override;
};

class CPlugin_HistorySlot final : public QVSDK::CObjectImpl, public QVSDK::IHistoryWnd {
 public:
  explicit CPlugin_HistorySlot(QVSDK::Ptr<CPluginSlot> toolbar) : toolbar_(std::move(toolbar)) {}
  QVSDK::Ptr<QVSDK::IHistoryStandardSlot> GetToolbarSlot() override {
    return toolbar_->Window() ? toolbar_ : nullptr;
  }

 private:
  QVSDK::Ptr<CPluginSlot> toolbar_;
};

/// The four slots of one user interface. They are detached at the latest when this goes.
struct PluginSlots {
  explicit PluginSlots(CAnnalexWnd& window);
  ~PluginSlots() { Detach(); }
  PluginSlots(const PluginSlots&) = delete;
  PluginSlots& operator=(const PluginSlots&) = delete;

  void Detach() const;
  /// Publishes "ims.history.toolbarslot." and `change`, and the same for the other two slots.
  void Publish(const std::wstring& change) const;

  const QVSDK::Ptr<CPluginSlot> toolbar;
  const QVSDK::Ptr<CPluginSlot> tree;
  const QVSDK::Ptr<CPluginSlot> contentTab;
  const QVSDK::Ptr<CPlugin_HistorySlot> history;
};
