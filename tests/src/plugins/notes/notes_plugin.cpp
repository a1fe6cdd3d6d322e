/*
 * Hooks a plug-in into the history window's events and, as each slot is announced, puts its own
 * item there. These subscriptions go through On, which logs the event's name and then runs the
 * handler. AddNotes fills the same record for all three slots and writes the handle that the
 * matching destroyed event later passes to RemoveItem. A slot's created event must therefore come
 * before its destroyed one.
 */
#include "notes_plugin.h"

#include <cwchar>

using namespace QVSDK;

namespace {

Ptr<IHistoryStandardSlot> SlotIn(IParams* params, const wchar_t* name) {
  return boost::dynamic_pointer_cast<IHistoryStandardSlot>(params->GetObject(name));
}

Ptr<IHistoryStandardSlotItem> AddNotes(IHistoryStandardSlot& slot, std::int32_t& handle) {
  // The false adopts the reference that AddItem hands over instead of adding one.
  return {slot.AddItem({.Position = L"1",
                        .Caption = L"Notes",
                        .Status = 1,
                        .Tooltip = L"Write a note",
                        .MsgType = L"plugin_notes",
                        .Handle = &handle}),
          false};
}

}  // namespace

NotesPlugin::NotesPlugin(IAppRoot& root) : events_(root.GetPublisher()->GetEvents()) {
  On(L"toolbarslot.created", [this](IParams* params) {
    toolbar = SlotIn(params, L"History_ToolbarSlot");
    button = AddNotes(*toolbar, buttonHandle);
    // This subscription ends with the button.
    events_->Subscribe(ClickEvent(buttonHandle), [this](IParams*) { heard.push_back(L"clicked"); });
  });
  On(L"treeslot.created", [this](IParams* params) {
    tree = SlotIn(params, L"History_TreeSlot");
    AddNotes(*tree, groupHandle);
  });
  On(L"contenttabslot.created", [this](IParams* params) {
    tabs = SlotIn(params, L"History_ContentTabSlot");
    AddNotes(*tabs, tabHandle);
  });
  On(L"toolbarslot.destroyed", [this](IParams*) { toolbar->RemoveItem(0, buttonHandle); });
  On(L"treeslot.destroyed", [this](IParams*) { tree->RemoveItem(0, groupHandle); });
  On(L"contenttabslot.destroyed", [this](IParams* params) {
    SlotIn(params, L"History_ContentTabSlot")->RemoveItem(0, tabHandle);
  });
  for (const wchar_t* name : {L"window.created", L"window.destroyed", L"treeitem.changed"}) {
    On(name, [](IParams*) {});
  }
}

NotesPlugin::~NotesPlugin() {
  for (const int subscription : subscriptions_) events_->Unsubscribe(subscription);
}

std::wstring NotesPlugin::ClickEvent(std::int32_t handle) {
  wchar_t name[64];
  // Eight hex digits, padded with zeros: handle 26 gives a name that ends in _0000001a.
  std::swprintf(name, std::size(name), L"ims.history.toolbarbutton.clicked_%08x", handle);
  return name;
}

void NotesPlugin::On(const std::wstring& name, IEvents::Listener listener) {
  // The copy of name is needed because the listener runs after the caller's string may have gone.
  subscriptions_.push_back(events_->Subscribe(L"ims.history." + name, [=, this](IParams* params) {
    heard.push_back(name);
    listener(params);
  }));
}
