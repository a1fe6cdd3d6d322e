// The reference counting that every object of the plug-in SDK shares.
#pragma once

#include <atomic>

#include "client/api/plugin_sdk.h"

namespace QVSDK {

/// The counts of one object. The object itself holds one weak count.
class CWeakRef final : public IWeakReference {
 public:
  explicit CWeakRef(IObject* object) : object_(object) {}

  int AddStrong() { return ++strong_; }
  int ReleaseStrong() { return --strong_; }

  Ptr<IObject> Resolve() override {
    int count = strong_;
    while (count > 0) {
      if (strong_.compare_exchange_weak(count, count + 1)) return Ptr<IObject>(object_, false);
    }
    return nullptr;
  }
  int AddWeak() override { return ++weak_; }
  int ReleaseWeak() override {
    const int left = --weak_;
    if (left == 0) delete this;
    return left;
  }

 private:
  IObject* object_;
  std::atomic<int> strong_ = 0;
  std::atomic<int> weak_ = 0;
};

/// Implements `IObject`. An object starts without a reference, and destroys itself with its last.
class CObjectImpl : public virtual IObject {
 public:
  int AddRef() final { return counts_->AddStrong(); }
  int Release() final {
    const int left = counts_->ReleaseStrong();
    if (left == 0) delete this;
    return left;
  }
  Ptr<IWeakReference> GetWeakReference() { return counts_; }

 private:
  Ptr<CWeakRef> counts_{new CWeakRef(this)};
};

}  // namespace QVSDK
