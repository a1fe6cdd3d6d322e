/*
 * Fetches a message bus from the client's core and sends or posts topics on it, turning a failing
 * result into an exception.
 */
#include "foundation/bus.h"

#include "foundation/core_access.h"
#include "foundation/param_tree.h"

CComPtr<IMessageBus> GetMessageBus(const CString& name) {
  CComPtr<IMessageBus> bus;
  // With no core running, the call through the null pointer raises E_POINTER, so a null core needs
  // no check here.
  ThrowIfFailed(name.empty() ? GetDuDezo()->GetDefaultBus(bus)
                             : CreateNamedCoreObject(GetDuDezo(), IMessageBus::kClsid, name, bus));
  return bus;
}

void SendBusMessage(const CComPtr<IMessageBus>& bus, const CString& topic) {
  ThrowIfFailed(bus->Send(topic, nullptr));
}

void PostBusMessage(const CComPtr<IMessageBus>& bus, const CString& topic,
                    const CComPtr<IXParam>& param) {
  ThrowIfFailed(bus->Post(topic, param.get()));
}

void PostBusMessageEx(const CComPtr<IMessageBus>& bus, const CString& topic, const CString& text) {
  PostBusMessage(bus, topic, MakeStringParam(text));
}
