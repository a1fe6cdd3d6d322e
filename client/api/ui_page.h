// The reference counting that every page object carries.
#pragma once

#include "client/api/ui_framework.h"

using CUIWeakRef = CWeakRefBlock;

/// Keeps an object's count in a block of its own, so that the framework can hold it weakly. It
/// answers no query.
class CUIObjectImpl : public virtual ISupportWeakRef {
 public:
  HRESULT QueryInterface(const IID&, void** object) override {
    if (object) *object = nullptr;
    return E_FAIL;
  }
  ULONG AddRef() override { return weakRef_->AddStrong(); }
  ULONG Release() override {
    const ULONG left = weakRef_->ReleaseStrong();
    if (left == 0) delete this;
    return left;
  }
  CComPtr<CUIWeakRef> GetWeakRef() override { return weakRef_; }

 private:
  CComPtr<CUIWeakRef> weakRef_ = MakeCom<CUIWeakRef>(this);
};

/// A page or dialog: a layout, a count and an event map. Create it with `MakeCom`.
class CUIEventImpl : public CUIEventBase, public CUIObjectImpl {
 public:
  using CUIEventBase::CUIEventBase;

  /// Keeps the root once it is built, offers the event to `OnEvent`, and passes on what that
  /// leaves.
  HRESULT DispatchEvent(IUIComponent* component, const UIEvent& event, HRESULT* result,
                        bool* handled) final {
    if (!result || !handled) return E_FAIL;
    *result = S_OK;
    if (const auto* created = event.As<ComponentsCreatedEvent>()) {
      *handled = true;
      if (created->root != component) return S_OK;
      SetUIComponent(component);
      *result = OnComponentsCreated();
      return S_OK;
    }
    *handled = OnEvent(event);
    return *handled ? S_OK : CUIEventBase::DispatchEvent(component, event, result, handled);
  }

 protected:
  virtual HRESULT OnComponentsCreated() { return S_OK; }
  /// True when the event is consumed.
  virtual bool OnEvent(const UIEvent&) { return false; }
};
