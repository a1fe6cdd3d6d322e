// Parameter objects: named properties for component commands, and a tree for records.
#pragma once

#include <list>
#include <variant>

#include <boost/function.hpp>

#include "platform/variant.h"

/// A named value with ordered children. Integers of every width, and times, are held as 64 bits.
struct XParamNode {
  CString name;
  std::variant<std::monostate, CString, std::int64_t> value;
  std::list<XParamNode> children;

  /// Appends a child; the reference stays valid while further ones are appended.
  XParamNode& Append(CString childName, decltype(value) childValue = {}) {
    return children.emplace_back(XParamNode{std::move(childName), std::move(childValue), {}});
  }
  bool operator==(const XParamNode&) const = default;
};

/// Whoever shares one between threads brackets its use with `Lock` and `Unlock`.
struct IXParam : virtual IUnknown {
  static constexpr IID kIid{"13E49324-A4AA-473C-888B-A8C517452388"};

  virtual void PutProperty(const CString& key, VARIANT value) = 0;
  /// Empty when the key was never put.
  virtual VARIANT GetProperty(const CString& key) const = 0;

  virtual XParamNode& Root() = 0;

  /// The tree as text, and back. Text that is no tree gives E_INVALIDARG and changes nothing.
  virtual CString SaveText() const = 0;
  virtual HRESULT LoadText(const CString& text) = 0;

  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

/// A new, empty parameter object.
CComPtr<IXParam> CreateXParam();
/// One whose tree is filled only when somebody asks for it.
CComPtr<IXParam> CreateXParam(boost::function<void(XParamNode& root)> fill);
