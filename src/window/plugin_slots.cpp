#include "window/plugin_slots.h"

#include <limits>

#include "foundation/sdk_access.h"
#include "window/annalex_wnd.h"

namespace {

constexpr std::int32_t kNoHandle = -1;

// A serial number, since an address does not fit into 32 bits.
std::int32_t NextHandle() {
  static std::int32_t last = 0;
  last = last % std::numeric_limits<std::int32_t>::max() + 1;
  return last;
}

template <class Object>
QVSDK::Ptr<Object> Resolve(const QVSDK::Ptr<QVSDK::IWeakReference>& reference) {
  return boost::dynamic_pointer_cast<Object>(reference->Resolve());
}

class CPlugin_History_ToolBarSlotItem final : public CPluginSlotItem {
 public:
  CPlugin_History_ToolBarSlotItem(QVSDK::SlotItemRecord record, CPluginSlot& slot)
      : CPluginSlotItem(std::move(record)), slot_(slot.GetWeakReference()) {}

  int PutCaption(std::wstring caption) override {
    record_.Caption = std::move(caption);
    return Forward(&CAnnalexWnd::Toolbar_PutCaption);
  }

  int PutMsgType(std::wstring msgType) override {
    record_.MsgType = std::move(msgType);
    return kNotShown;
  }

 private:
  int Forward(WindowUpdate update) override {
    const auto slot = Resolve<CPluginSlot>(slot_);
    if (slot && slot->Window()) (slot->Window()->*update)(*this);
    return kShown;
  }

  QVSDK::Ptr<QVSDK::IWeakReference> slot_;
};

}  // namespace

CPluginSlotItem::CPluginSlotItem(QVSDK::SlotItemRecord record)
    : record_(std::move(record)), handle_(NextHandle()) {
  record_.Handle = nullptr;  // it points into the plug-in's frame
}

int CPluginSlotItem::PutImage(std::wstring image) {
  record_.Image = std::move(image);
  return Forward(&CAnnalexWnd::Toolbar_PutImage);
}

int CPluginSlotItem::PutStatus(int status) {
  record_.Status = status;
  return Forward(&CAnnalexWnd::Toolbar_PutStatus);
}

int CPluginSlotItem::PutTooltip(std::wstring tooltip) {
  record_.Tooltip = std::move(tooltip);
  return Forward(&CAnnalexWnd::Toolbar_PutTooltip);
}

bool CPluginSlot::Offer(const PluginItemPtr& item, std::int32_t* handle) {
  // The window refreshes, and so raises events in which the plug-in may already remove the item.
  items_[item->Handle()] = item->GetWeakReference();
  if (handle) *handle = item->Handle();
  if (window_ && (window_->*add_)(item) == S_OK) return true;
  items_.erase(item->Handle());
  if (handle) *handle = kNoHandle;
  return false;
}

int CPluginSlot::RemoveItem(int, std::int32_t handle) {
  const auto entry = items_.extract(handle);
  const PluginItemPtr item = entry ? Resolve<CPluginSlotItem>(entry.mapped()) : nullptr;
  if (item && window_) (window_->*remove_)(item);
  return 0;
}

CPlugin_History_ToolBarSlot::CPlugin_History_ToolBarSlot(CAnnalexWnd& window)
    : CPluginSlot(window, &CAnnalexWnd::AddToolbarButton, &CAnnalexWnd::RemoveToolbarButton) {}

QVSDK::IHistoryStandardSlotItem* CPlugin_History_ToolBarSlot::AddItem(
    QVSDK::SlotItemRecord record) {
  PluginItemPtr item(new CPlugin_History_ToolBarSlotItem(record, *this));
  return Offer(item, record.Handle) ? item.detach() : nullptr;
}

CPlugin_History_TreeItemSlot::CPlugin_History_TreeItemSlot(CAnnalexWnd& window)
    : CPluginSlot(window, &CAnnalexWnd::AddTreeItem, &CAnnalexWnd::RemoveTreeItem) {}

QVSDK::IHistoryStandardSlotItem* CPlugin_History_TreeItemSlot::AddItem(
    QVSDK::SlotItemRecord record) {
  Offer(new CPluginSlotItem(record), record.Handle);
  return nullptr;
}

CPlugin_History_ContentTabSlot::CPlugin_History_ContentTabSlot(CAnnalexWnd& window)
    : CPluginSlot(window, &CAnnalexWnd::AddContentTab, &CAnnalexWnd::RemoveContentTab) {}

QVSDK::IHistoryStandardSlotItem* CPlugin_History_ContentTabSlot::AddItem(
    QVSDK::SlotItemRecord record) {
  PluginItemPtr item(new CPluginSlotItem(record));
  Offer(item, record.Handle);
  return item.detach();
}

PluginSlots::PluginSlots(CAnnalexWnd& window)
    : toolbar(new CPlugin_History_ToolBarSlot(window)),
      tree(new CPlugin_History_TreeItemSlot(window)),
      contentTab(new CPlugin_History_ContentTabSlot(window)),
      history(new CPlugin_HistorySlot(toolbar)) {}

void PluginSlots::Detach() const {
  for (const auto& slot : {toolbar, tree, contentTab}) slot->Detach();
}

void PluginSlots::Publish(const std::wstring& change) const {
  const auto publisher = GetSdkPublisher();
  const auto events = publisher ? publisher->GetEvents() : nullptr;
  const auto params = publisher ? publisher->CreateParams() : nullptr;
  if (!events || !params) return;

  const struct {
    const wchar_t* event;
    const wchar_t* param;
    QVSDK::Ptr<CPluginSlot> slot;
  } announcements[] = {{L"ims.history.toolbarslot.", L"History_ToolbarSlot", toolbar},
                       {L"ims.history.treeslot.", L"History_TreeSlot", tree},
                       {L"ims.history.contenttabslot.", L"History_ContentTabSlot", contentTab}};
  for (const auto& [event, param, slot] : announcements) {
    params->PutObject(param, slot);
    events->Publish(event + change, params.get());
  }
}
