/*
 * Maps the adapter calls of a client onto the framework's window and ties the window to the UI
 * service and the message bus. `name_` is the only record of being attached: attaching fills it,
 * detaching clears it and IsAttached tests it. Destroying the window also detaches it, through
 * DispatchEvent.
 */
#include "window/ui_adapter.h"

#include "foundation/core_access.h"

namespace {

HRESULT Answer(bool value, bool* out) {
  if (!out) return STG_E_INVALIDPARAMETER;
  *out = value;
  return S_OK;
}

}  // namespace

HRESULT CUIAdapterImpl::LoadUI() {
  if (!GetUIComponent()) LoadUIComponent(nullptr);
  return S_OK;
}

HRESULT CUIAdapterImpl::DestroyUI() {
  // The last references may be those that the window's own parts and the UI service give up here.
  const CComPtr<IUIAdapter> self(this);
  DestroyUIComponent();
  return S_OK;
}

HRESULT CUIAdapterImpl::AttachAdapter() {
  // A second attach is refused before it can register the window or its bus topics twice.
  if (!name_.empty()) return E_FAIL;
  return CatchResult([&] {
    ThrowIfFailed(GetService<IUIService>()->RegisterAdapter(this, name_));
    RegisterBusMessages();
  });
}

HRESULT CUIAdapterImpl::DetachAdapter() {
  // Unregistering may drop the last outside reference, and `name_` is still used after it.
  const CComPtr<IUIAdapter> self(this);
  RemoveAllRegisteredMessage();
  return CatchResult([&] {
    // A refusal throws here, so `name_` is kept and IsAttached still answers true.
    const HRESULT result = ThrowIfFailed(GetService<IUIService>()->UnregisterAdapter(name_));
    name_.clear();
    return result;
  });
}

HRESULT CUIAdapterImpl::IsAttached(bool* attached) { return Answer(!name_.empty(), attached); }

HRESULT CUIAdapterImpl::SetFlag(bool flag) {
  flag_ = flag;
  return S_OK;
}

HRESULT CUIAdapterImpl::GetFlag(bool* flag) { return Answer(flag_, flag); }

HRESULT CUIAdapterImpl::SetSkinColor(std::uint32_t color) {
  ChangeSkinColor(color);
  return S_OK;
}

HRESULT CUIAdapterImpl::SetSkinTexture(const CString& path) {
  ChangeSkinTexture(path);
  return S_OK;
}

HRESULT CUIAdapterImpl::DispatchEvent(IUIComponent* component, const UIEvent& event,
                                      HRESULT* result, bool* handled) {
  if (!result || !handled) return E_FAIL;
  *result = S_OK;
  *handled = false;
  if (event.id == UIEventId::kDestroy) DetachAdapter();
  CUIEventBase::DispatchEvent(component, event, result, handled);
  return S_OK;
}
