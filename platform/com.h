// Reference-counted objects, their identifiers and the pointer that owns them.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include <boost/intrusive_ptr.hpp>

#include "platform/result.h"

using ULONG = std::uint32_t;

struct GUID {
  /// From the usual 36 characters, without braces.
  consteval GUID(const char (&text)[37]) {
    for (char digit : std::string_view(text)) {
      if (digit == '-') continue;
      high = high << 4 | low >> 60;
      low = low << 4 | std::uint64_t(digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10);
    }
  }
  constexpr auto operator<=>(const GUID&) const = default;

  std::uint64_t high = 0;
  std::uint64_t low = 0;
};
using IID = GUID;
using CLSID = GUID;

inline constexpr IID IID_IUnknown{"00000000-0000-0000-C000-000000000046"};

/// The root of every interface, always as a virtual base. An interface that is asked for by
/// identifier names it in `static constexpr IID kIid`. Counts may change on any thread.
struct IUnknown {
  /// S_OK and a counted pointer to the interface, or E_NOINTERFACE and null.
  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

inline void intrusive_ptr_add_ref(IUnknown* object) { object->AddRef(); }
inline void intrusive_ptr_release(IUnknown* object) { object->Release(); }

template <class Interface>
concept HasIid = requires {
  Interface::kIid;
};

template <class T>
class CComPtr;

/// `object` as another of its interfaces, or null: asked by identifier when the interface has one,
/// else by a run-time cast.
template <class Interface>
CComPtr<Interface> QueryAs(IUnknown* object);

/// An intrusive pointer whose `->` raises `_com_error` with E_POINTER when it is null.
template <class T>
class CComPtr : public boost::intrusive_ptr<T> {
 public:
  CComPtr() = default;
  CComPtr(std::nullptr_t) {}
  CComPtr(T* object) : boost::intrusive_ptr<T>(object) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> CComPtr(const CComPtr<U>& other) : CComPtr(other.get()) {}

  /// Takes over a reference that the caller already owns.
  static CComPtr Adopt(T* object) {
    CComPtr owner;
    owner.reset(object, false);
    return owner;
  }

  T* operator->() const {
    if (!this->get()) throw _com_error(E_POINTER);
    return this->get();
  }
  T& operator*() const { return *operator->(); }

  template <class Interface>
  CComPtr<Interface> As() const {
    return QueryAs<Interface>(this->get());
  }
};

/// Fills `out` through a call that hands back a counted `void*`; `out` changes only on success.
template <class Interface, class Call>
HRESULT ReceiveInterface(CComPtr<Interface>& out, Call&& call) {
  void* raw = nullptr;
  const HRESULT result = call(&raw);
  if (SUCCEEDED(result)) out = CComPtr<Interface>::Adopt(static_cast<Interface*>(raw));
  return result;
}

template <class Interface>
CComPtr<Interface> QueryAs(IUnknown* object) {
  if constexpr (HasIid<Interface> && std::is_abstract_v<Interface>) {
    CComPtr<Interface> found;
    if (object) {
      ReceiveInterface(found,
                       [&](void** raw) { return object->QueryInterface(Interface::kIid, raw); });
    }
    return found;
  } else {
    return dynamic_cast<Interface*>(object);
  }
}

/// The body of a `QueryInterface` that answers `IUnknown` and those `Interfaces` that have an
/// identifier.
template <class... Interfaces, class Object>
HRESULT QueryAmong(Object* self, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = iid == IID_IUnknown ? static_cast<IUnknown*>(self) : nullptr;
  [[maybe_unused]] const auto offer = [&]<class Interface>(Interface* candidate) {
    if constexpr (HasIid<Interface>) {
      if (iid == Interface::kIid) *object = candidate;
    }
  };
  (offer(static_cast<Interfaces*>(self)), ...);
  if (!*object) return E_NOINTERFACE;
  self->AddRef();
  return S_OK;
}

/// Implements `IUnknown` for a class with the given interfaces. Create it with `MakeCom`.
template <class... Interfaces>
class ComObject : public virtual IUnknown, public Interfaces... {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override {
    return QueryAmong<Interfaces...>(this, iid, object);
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> references_ = 0;
};

template <class T, class... Args>
CComPtr<T> MakeCom(Args&&... args) {
  return CComPtr<T>(new T(std::forward<Args>(args)...));
}
