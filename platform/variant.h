// A value of any automation type.
#pragma once

#include <optional>
#include <variant>

#include "platform/com.h"
#include "platform/cstring.h"

/// Owns what it holds: a copy of a text, a reference to an object. Empty when default-constructed.
class VARIANT {
 public:
  VARIANT() = default;
  VARIANT(bool value) : value_(value) {}
  VARIANT(std::int16_t value) : value_(value) {}
  VARIANT(std::int32_t value) : value_(value) {}
  VARIANT(std::uint32_t value) : value_(value) {}
  VARIANT(std::int64_t value) : value_(value) {}
  VARIANT(double value) : value_(value) {}
  VARIANT(const wchar_t* value) : value_(CString(value)) {}
  VARIANT(const char*) = delete;
  VARIANT(std::wstring value) : value_(CString(std::move(value))) {}
  /// An object, which may be null.
  VARIANT(IUnknown* value) : value_(CComPtr<IUnknown>(value)) {}
  template <class T>
  VARIANT(const CComPtr<T>& value) : value_(CComPtr<IUnknown>(value)) {}

  bool IsEmpty() const { return value_.index() == 0; }

  /// The value when it is exactly a `T`, else null.
  template <class T>
  const T* GetIf() const {
    return std::get_if<T>(&value_);
  }

  /// Conversions by the automation rules: empty is 0, false and ""; true is -1; a text must be a
  /// number as a whole. Nothing comes back for an object, or for a value that does not fit.
  std::optional<std::int64_t> ToInt64() const;
  std::optional<std::int32_t> ToInt() const;
  std::optional<bool> ToBool() const;
  std::optional<CString> ToString() const;

  /// The object as `Interface`; null when there is none or it is something else.
  template <class Interface>
  CComPtr<Interface> ToObject() const {
    const auto* object = GetIf<CComPtr<IUnknown>>();
    return object ? object->As<Interface>() : nullptr;
  }

 private:
  std::variant<std::monostate, bool, std::int16_t, std::int32_t, std::uint32_t, std::int64_t,
               double, CString, CComPtr<IUnknown>>
      value_;
};
