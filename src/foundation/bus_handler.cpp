#include "foundation/bus_handler.h"

#include "foundation/core_access.h"

void CBusMsgHandler::AttachToBus() {
  ThrowIfFailed(GetDuDezo()->CreateHandlerWeakRef(this, weakRef_));
  if (!weakRef_) throw _com_error(E_POINTER);
}

HRESULT CBusMsgHandler::OnMsg(const CString& topic, IXParam* param, bool& handled) {
  // Whatever a handler throws ends it here, and not the bus's delivery.
  return Guarded(windowLog, L"CBusMsgHandler::OnMsg",
                 [&] { return CBusMsgHandlerBase::OnMsg(topic, param, handled); });
}
