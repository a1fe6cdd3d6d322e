#pragma once

#include "client/api/ui_framework.h"
#include "foundation/bus_handler.h"

/// A top-level window that the client runs through `IUIAdapter`, and that hears the bus while it is
/// attached. UI thread.
class CUIAdapterImpl : public CBusMsgHandler, public CUIEventBase, public IUIAdapter {
 public:
  using CUIEventBase::CUIEventBase;

  /// Does nothing while the window exists.
  HRESULT LoadUI() final;
  HRESULT DestroyUI() final;

  HRESULT AttachAdapter() final;
  /// The bus topics are dropped also when the UI service refuses.
  HRESULT DetachAdapter() final;
  HRESULT IsAttached(bool* attached) final;

  HRESULT InvokeCommand(const CString&, IXParam*, CComPtr<IXParam>*) final { return E_NOTIMPL; }
  HRESULT SetFlag(bool flag) final;
  HRESULT GetFlag(bool* flag) final;

  HRESULT Show(ShowCommand command) final { return ShowUIComponent(command); }
  bool IsVisible() final { return IsUIComponentVisible(); }
  HRESULT SetPosition(const RECT& rect) final { return SetUIComponentPosition(rect); }
  HRESULT GetRect(RECT& rect) final { return GetUIComponentGetRect(rect); }
  HRESULT Raise() final { return BringUIComponentToTop(); }
  HRESULT Animate(int duration, bool show) final { return AnimateComponent(duration, show); }
  HRESULT SetSkinColor(std::uint32_t color) final;
  HRESULT SetSkinTexture(const CString& path) final;

  /// Hands the event to the framework, and detaches first when the window is being destroyed.
  HRESULT DispatchEvent(IUIComponent* component, const UIEvent& event, HRESULT* result,
                        bool* handled) override;

 private:
  /// Given by the UI service; empty while the adapter is not attached.
  CString name_;
  bool flag_ = false;
};
