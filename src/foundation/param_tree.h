// Handles for building and walking the tree of a parameter object.
#pragma once

#include "client/api/xparam.h"
#include "foundation/errors.h"

/// A position while reading; false at the end of a list, and for a child that does not exist. It is
/// valid while its tree is unchanged.
class XParamNodeRef {
 public:
  XParamNodeRef() = default;
  explicit XParamNodeRef(const XParamNode& root) : node_(&root) {}
  explicit operator bool() const { return node_ != nullptr; }

  /// The first child of that name, or of any name when `name` is empty.
  XParamNodeRef Child(std::wstring_view name) const;
  /// The next sibling that `Child` would have taken.
  XParamNodeRef Next() const;

  /// Each leaves `value` alone when there is no node, or it holds the other kind of value.
  void Read(CString& value) const;
  template <std::integral T>
  void Read(T& value) const {
    if (const auto* number = node_ ? std::get_if<std::int64_t>(&node_->value) : nullptr) {
      value = static_cast<T>(*number);
    }
  }

 private:
  using Iterator = std::list<XParamNode>::const_iterator;
  static XParamNodeRef First(Iterator from, Iterator end, std::wstring_view name);

  const XParamNode* node_ = nullptr;
  Iterator position_;
  Iterator end_;
  bool anyName_ = false;
};

/// A position while writing.
class XParamBuilder {
 public:
  explicit XParamBuilder(XParamNode& node) : node_(&node) {}

  /// Appends a child; several of one name make a list.
  XParamBuilder Child(const wchar_t* name) const { return XParamBuilder(node_->Append(name)); }
  void Write(const CString& text) const { node_->value = text; }
  void Write(std::int64_t number) const { node_->value = number; }

 private:
  XParamNode* node_;
};

/// Holds a parameter object, locked, for a scope.
class XParamLock {
 public:
  explicit XParamLock(CComPtr<IXParam> param) : param_(std::move(param)) { param_->Lock(); }
  ~XParamLock() { param_.get()->Unlock(); }
  XParamLock(const XParamLock&) = delete;
  XParamLock& operator=(const XParamLock&) = delete;

  XParamNodeRef Root() const { return XParamNodeRef(param_->Root()); }

 private:
  CComPtr<IXParam> param_;
};

/// An empty parameter object from the core; throws on failure.
CComPtr<IXParam> NewCoreParam();

/// One whose root holds `text`; throws on failure.
CComPtr<IXParam> MakeStringParam(const CString& text);

// A record travels as one child a field. Its type lists them once, for both directions:
//
//   static void Fields(auto& self, auto&& field) { field(L"uid", self.uid); ... }

template <class Record>
void WriteRecord(XParamBuilder node, const Record& record) {
  Record::Fields(record, [&](const wchar_t* key, const auto& v) { node.Child(key).Write(v); });
}

/// A field whose key is absent keeps its value.
template <class Record>
void ReadRecord(XParamNodeRef node, Record& record) {
  Record::Fields(record, [&](const wchar_t* key, auto& value) { node.Child(key).Read(value); });
}

/// A parameter object whose root's children are the record's fields; throws on failure.
template <class Record>
CComPtr<IXParam> MakeRecordParam(const Record& record) {
  CComPtr<IXParam> param = NewCoreParam();
  WriteRecord(XParamBuilder(param->Root()), record);
  return param;
}

/// The reverse; E_POINTER for a null object.
template <class Record>
HRESULT ReadRecordParam(IXParam* param, Record& record) {
  return CatchResult([&] { ReadRecord(XParamLock(param).Root(), record); });
}

/// Appends one record for each of the root's children named `listName`; E_POINTER for a null
/// object.
template <class Record>
HRESULT ReadRecordList(IXParam* param, std::wstring_view listName, std::vector<Record>& records) {
  return CatchResult([&] {
    const XParamLock lock(param);
    for (auto node = lock.Root().Child(listName); node; node = node.Next()) {
      ReadRecord(node, records.emplace_back());
    }
  });
}
