#pragma once

#include "client/api/bus.h"

/// The base of a COM object that receives bus messages. Its count lives in a block from the core,
/// so that the bus and the UI framework can hold it weakly. The class that derives from it calls
/// `AttachToBus` in its constructor, adds `InternalQueryInterface`, and is completed by
/// `CComObject` or `CComAggObject`.
class CBusMsgHandler : public CBusMsgHandlerBase, public IMsgHandler {
 public:
  ULONG InternalAddRef() { return weakRef_->AddStrong(); }
  ULONG InternalRelease() { return weakRef_->ReleaseStrong(); }

  CComPtr<CWeakRefBlock> GetWeakRef() final { return weakRef_; }
  HRESULT OnMsg(const CString& topic, IXParam* param, bool& handled) final;

 protected:
  /// Throws when there is no core, or it gives no block.
  void AttachToBus();
  /// Gives the block back. The destructor does so too.
  void DetachFromBus() { weakRef_.reset(); }
  ~CBusMsgHandler() override { DetachFromBus(); }
  CComPtr<IMsgHandler> GetMsgHandler() final { return this; }
  virtual void RegisterBusMessages() = 0;

 private:
  CComPtr<CWeakRefBlock> weakRef_;
};
