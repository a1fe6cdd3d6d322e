/*
 * Declares the factory through which the client gets its message bus.
 */
#pragma once

#include "client/api/bus.h"

namespace client {

CComPtr<IMessageBus> CreateMessageBus();

}  // namespace client
