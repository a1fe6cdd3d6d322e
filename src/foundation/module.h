// The COM server: its lock count, and the two ways in which an object of it is made.
#pragma once

#include <atomic>

#include "foundation/errors.h"
#include "platform/com_server.h"

/// Counts the objects and server locks that keep the library loaded. Any thread.
class CAnnalexModule {
 public:
  int Lock() { return ++locks_; }
  int Unlock() { return --locks_; }
  int GetLockCount() const { return locks_; }

 private:
  std::atomic<int> locks_ = 0;
};

inline constinit CAnnalexModule annalexModule;

/// As the first base of an object, keeps the library loaded until the rest of it is destroyed.
struct ModuleLock {
  ModuleLock() { annalexModule.Lock(); }
  ~ModuleLock() { annalexModule.Unlock(); }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;
};

/// A `Base` that stands alone. `Base` has `InternalQueryInterface`, `InternalAddRef` and
/// `InternalRelease`.
template <class Base>
class CComObject final : ModuleLock, public Base {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override {
    return Base::InternalQueryInterface(iid, object);
  }
  ULONG AddRef() override { return Base::InternalAddRef(); }
  ULONG Release() override {
    const ULONG left = Base::InternalRelease();
    if (left == 0) delete this;
    return left;
  }
};

/// A `Base` inside another object. This is the inner `IUnknown`, which only the outer object holds;
/// every other interface answers for the outer one.
template <class Base>
class CComAggObject final : ModuleLock, public virtual IUnknown {
 public:
  explicit CComAggObject(IUnknown* outer) : contained_(outer) {}

  HRESULT QueryInterface(const IID& iid, void** object) override {
    return iid == IID_IUnknown ? QueryAmong<>(this, iid, object)
                               : contained_.InternalQueryInterface(iid, object);
  }
  ULONG AddRef() override { return contained_.InternalAddRef(); }
  ULONG Release() override {
    const ULONG left = contained_.InternalRelease();
    if (left == 0) delete this;
    return left;
  }

 private:
  class Contained final : public Base {
   public:
    explicit Contained(IUnknown* outer) : outer_(outer) {}
    HRESULT QueryInterface(const IID& iid, void** object) override {
      return outer_->QueryInterface(iid, object);
    }
    ULONG AddRef() override { return outer_->AddRef(); }
    ULONG Release() override { return outer_->Release(); }

   private:
    IUnknown* outer_;
  };

  Contained contained_;
};

/// The factory of `Base`. It lives as long as the library, which its holders keep loaded only
/// through `LockServer`.
template <class Base>
class CComClassFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override {
    return QueryAmong<IClassFactory>(this, iid, object);
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }

  HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    return CatchResult([&] {
      return outer ? MakeCom<CComAggObject<Base>>(outer)->QueryInterface(iid, object)
                   : MakeCom<CComObject<Base>>()->QueryInterface(iid, object);
    });
  }

  HRESULT LockServer(bool lock) override {
    lock ? annalexModule.Lock() : annalexModule.Unlock();
    return S_OK;
  }
};
