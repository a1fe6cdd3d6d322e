// The plug-in SDK: all that a plug-in needs to extend the history window. It depends on nothing
// but the standard library and Boost.
//
// References may be taken and dropped on any thread; everything else belongs to the UI thread.
#pragma once

#include <cstdint>
#include <string>

#include <boost/function.hpp>
#include <boost/intrusive_ptr.hpp>

namespace QVSDK {

struct IObject {
  /// Both return the new count.
  virtual int AddRef() = 0;
  virtual int Release() = 0;

 protected:
  virtual ~IObject() = default;
};

inline void intrusive_ptr_add_ref(IObject* object) { object->AddRef(); }
inline void intrusive_ptr_release(IObject* object) { object->Release(); }

template <class T>
using Ptr = boost::intrusive_ptr<T>;

struct IWeakReference {
  /// The object, or null after its last reference has gone.
  virtual Ptr<IObject> Resolve() = 0;
  /// Both return the new weak count; the block frees itself at 0.
  virtual int AddWeak() = 0;
  virtual int ReleaseWeak() = 0;

 protected:
  virtual ~IWeakReference() = default;
};

inline void intrusive_ptr_add_ref(IWeakReference* reference) { reference->AddWeak(); }
inline void intrusive_ptr_release(IWeakReference* reference) { reference->ReleaseWeak(); }

/// The named objects that travel with an event.
struct IParams : virtual IObject {
  virtual void PutObject(const std::wstring& name, Ptr<IObject> object) = 0;
  /// Null when there is none of that name.
  virtual Ptr<IObject> GetObject(const std::wstring& name) = 0;
};

struct IEvents : virtual IObject {
  /// `params` is null for an event without any.
  using Listener = boost::function<void(IParams* params)>;

  /// Calls the event's listeners, in the order in which they subscribed.
  virtual void Publish(const std::wstring& name, IParams* params) = 0;
  /// Announces an event that exists only for a while, with two values of its owner's choice.
  virtual void Declare(const std::wstring& name, int detail, int owner) = 0;
  /// Ends an event that was declared with this `owner`, and drops its listeners.
  virtual void Withdraw(const std::wstring& name, int owner) = 0;
  virtual bool IsDeclared(const std::wstring& name) = 0;

  /// Returns the number that `Unsubscribe` takes.
  virtual int Subscribe(const std::wstring& name, Listener listener) = 0;
  virtual void Unsubscribe(int subscription) = 0;
};

struct IPublisher : virtual IObject {
  virtual Ptr<IEvents> GetEvents() = 0;
  virtual Ptr<IParams> CreateParams() = 0;
};

struct IAppRoot : virtual IObject {
  virtual Ptr<IPublisher> GetPublisher() = 0;
};

/// The export "CreateAppRoot" of "qvsdk.dll": the process's one root, without a reference added.
using CreateAppRootFn = IAppRoot* (*)();

/// A setter answers 0 when the change shows in the window, and -1 when it cannot.
struct IStandardSlotItem : virtual IObject {
  virtual std::wstring GetTooltip() = 0;
  virtual std::wstring GetImage() = 0;
  virtual int PutImage(std::wstring image) = 0;
  virtual std::wstring GetCaption() = 0;
  virtual int PutCaption(std::wstring caption) = 0;
  virtual int GetStatus() = 0;
  virtual int PutStatus(int status) = 0;
  virtual int PutTooltip(std::wstring tooltip) = 0;
};

struct IHistoryStandardSlotItem : virtual IStandardSlotItem {
  virtual std::wstring GetMsgType() = 0;
  virtual int PutMsgType(std::wstring msgType) = 0;
};

/// Describes a new toolbar button, tree group or content tab.
struct SlotItemRecord {
  /// "1" puts a tree group between the File and System folders; anything else, at the end.
  std::wstring Position;
  std::wstring Caption;
  std::wstring Image;
  /// Not 0 enables a button.
  int Status = 0;
  std::wstring Tooltip;
  /// The messages of a group or tab; it must begin with "plugin_".
  std::wstring MsgType;
  /// The `owner` and the `detail` with which a button's click event is declared.
  int EventValue1 = 0;
  int EventValue2 = 0;
  /// Receives the item's handle, or -1 when the window refuses it. May be null.
  std::int32_t* Handle = nullptr;
};

/// A slot may be kept after its window has gone; it then refuses every item.
struct IHistoryStandardSlot : virtual IObject {
  /// The item with one reference for the caller. Null from the tree slot, and from the toolbar slot
  /// when the window refuses.
  virtual IHistoryStandardSlotItem* AddItem(SlotItemRecord record) = 0;
  /// An unknown handle changes nothing.
  virtual int RemoveItem(int unused, std::int32_t handle) = 0;
};

/// The base of the client's windows in the SDK. The history window offers nothing through it.
struct IWindow : virtual IObject {};

struct IHistoryWnd : virtual IWindow {
  /// Null once the window has gone.
  virtual Ptr<IHistoryStandardSlot> GetToolbarSlot() = 0;
};

}  // namespace QVSDK
