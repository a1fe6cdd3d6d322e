// Sending on the client's message bus. Failures throw. Any thread.
#pragma once

#include "client/api/bus.h"

/// The empty name is the default bus.
CComPtr<IMessageBus> GetMessageBus(const CString& name = {});

void SendBusMessage(const CComPtr<IMessageBus>& bus, const CString& topic);
void PostBusMessage(const CComPtr<IMessageBus>& bus, const CString& topic,
                    const CComPtr<IXParam>& param = nullptr);
/// Posts a parameter object whose root holds `text`.
void PostBusMessageEx(const CComPtr<IMessageBus>& bus, const CString& topic, const CString& text);
