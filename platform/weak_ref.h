// References that do not keep their object alive.
#pragma once

#include "platform/com.h"

/// Holds an object's strong count apart from the object, so that it can outlive it. Any thread.
class CWeakRefBlock final : public ComObject<> {
 public:
  explicit CWeakRefBlock(IUnknown* object) : object_(object) {}

  /// For the object's own `AddRef` and `Release`; both return the new count.
  ULONG AddStrong() { return ++strong_; }
  ULONG ReleaseStrong() { return --strong_; }

  /// The object, or null once its last reference has gone.
  CComPtr<IUnknown> Resolve();

 private:
  IUnknown* object_;
  std::atomic<ULONG> strong_ = 0;
};

struct ISupportWeakRef : virtual IUnknown {
  virtual CComPtr<CWeakRefBlock> GetWeakRef() = 0;
};

/// A typed weak reference to an object that implements `ISupportWeakRef`.
template <class T>
class WeakPtr {
 public:
  WeakPtr() = default;
  WeakPtr(T* object) : object_(object), block_(object ? object->GetWeakRef() : nullptr) {}

  /// The object, or null when it is gone.
  CComPtr<T> Lock() const {
    const CComPtr<IUnknown> alive = block_ ? block_->Resolve() : nullptr;
    return alive ? object_ : nullptr;
  }

 private:
  T* object_ = nullptr;
  CComPtr<CWeakRefBlock> block_;
};
