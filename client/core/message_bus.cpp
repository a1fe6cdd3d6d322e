/*
 * Carries messages by topic to their subscribers on the UI thread, and gives handler classes a
 * table from topic to callback. The bus holds its handlers weakly, so a subscription does not keep
 * one alive. `CBusMsgHandlerBase` subscribes itself to the default bus for each topic, and its
 * `OnMsg` picks the callback from `handlers_`.
 */
#include "client/core/message_bus.h"

#include <algorithm>
#include <mutex>

#include "client/api/core.h"

namespace client {
namespace {

class MessageBus final : public ComObject<IMessageBus> {
 public:
  HRESULT Send(const CString& topic, IXParam* param) override {
    // Captures by reference, which relies on `CallOnUiThread` returning only after the delivery.
    // `Post` outlives its caller's arguments, so it copies the topic and holds the bus and the
    // parameter.
    CallOnUiThread([&] { Deliver(topic, param); });
    return S_OK;
  }

  HRESULT Post(const CString& topic, IXParam* param) override {
    PostToUiThread([self = CComPtr<MessageBus>(this), topic, held = CComPtr<IXParam>(param)] {
      self->Deliver(topic, held.get());
    });
    return S_OK;
  }

  HRESULT Subscribe(const CString& topic, IMsgHandler* handler) override {
    if (!handler) return E_POINTER;
    const Subscription subscription{topic, handler->GetWeakRef(), handler};
    // The same handler is entered once for a topic, however often it subscribes. `IsSubscribed`
    // locks `mutex_` itself, so the lock is taken only afterwards.
    if (!IsSubscribed(subscription)) {
      const std::lock_guard lock(mutex_);
      subscriptions_.push_back(subscription);
    }
    return S_OK;
  }

  // Ends the handler's subscriptions to all topics at once.
  HRESULT Unsubscribe(IMsgHandler* handler) override {
    if (!handler) return E_POINTER;
    const auto identity = handler->GetWeakRef();
    const std::lock_guard lock(mutex_);
    std::erase_if(subscriptions_, [&](const Subscription& s) { return s.identity == identity; });
    return S_OK;
  }

 private:
  struct Subscription {
    CString topic;
    // Unlike a handler's address, its block is not used again while it is held here.
    CComPtr<CWeakRefBlock> identity;
    WeakPtr<IMsgHandler> handler;
  };

  bool IsSubscribed(const Subscription& wanted) {
    const std::lock_guard lock(mutex_);
    return std::ranges::any_of(subscriptions_, [&](const Subscription& s) {
      return s.topic == wanted.topic && s.identity == wanted.identity;
    });
  }

  void Deliver(const CString& topic, IXParam* param) {
    std::unique_lock lock(mutex_);
    // Handlers run without the lock and may subscribe or unsubscribe, so the loop goes over a
    // copy. A subscription added during a delivery gets only later messages.
    const std::vector<Subscription> snapshot = subscriptions_;
    lock.unlock();
    for (const Subscription& subscription : snapshot) {
      // An earlier handler may have ended this subscription.
      if (subscription.topic != topic || !IsSubscribed(subscription)) continue;
      bool handled = false;
      // `Lock` keeps the handler alive during its call, and gives null if it has already gone.
      // `handled` is not read afterwards, so one handler cannot keep a message from the next.
      if (const auto handler = subscription.handler.Lock()) handler->OnMsg(topic, param, handled);
    }
  }

  std::mutex mutex_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace

CComPtr<IMessageBus> CreateMessageBus() { return MakeCom<MessageBus>(); }

}  // namespace client

namespace {

CComPtr<IMessageBus> DefaultBus() {
  CComPtr<IDuDezo> core;
  CComPtr<IMessageBus> bus;
  if (SUCCEEDED(GetDuDezo(core))) core->GetDefaultBus(bus);
  return bus;
}

}  // namespace

HRESULT CBusMsgHandlerBase::AddRegisterMessage(const CString& topic, Handler handler) {
  const auto bus = DefaultBus();
  if (!bus) return E_POINTER;
  // Entered before subscribing, so that the first message already finds its callback. For a topic
  // registered before, the new callback replaces the old one, and the bus keeps a single
  // subscription.
  handlers_[topic] = std::move(handler);
  return bus->Subscribe(topic, GetMsgHandler().get());
}

void CBusMsgHandlerBase::RemoveAllRegisteredMessage() {
  handlers_.clear();
  if (const auto bus = DefaultBus()) bus->Unsubscribe(GetMsgHandler().get());
}

// A topic without a callback is no error: `handled` is false and the result S_OK. A `_com_error`
// from the callback becomes the result, with `handled` still true; other exceptions pass through
// to the caller.
HRESULT CBusMsgHandlerBase::OnMsg(const CString& topic, IXParam* param, bool& handled) {
  const auto found = handlers_.find(topic);
  handled = found != handlers_.end();
  if (!handled) return S_OK;
  // A copy, because the handler may remove the registrations.
  const Handler handler = found->second;
  try {
    handler(param);
  } catch (const _com_error& error) {
    return error.Error();
  }
  return S_OK;
}
