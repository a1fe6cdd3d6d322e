#include "foundation/param_tree.h"

#include <algorithm>

#include "foundation/core_access.h"

XParamNodeRef XParamNodeRef::First(Iterator from, Iterator end, std::wstring_view name) {
  XParamNodeRef found;
  found.anyName_ = name.empty();
  found.end_ = end;
  found.position_ = std::find_if(
      from, end, [&](const XParamNode& node) { return name.empty() || node.name == name; });
  if (found.position_ != end) found.node_ = &*found.position_;
  return found;
}

XParamNodeRef XParamNodeRef::Child(std::wstring_view name) const {
  return node_ ? First(node_->children.begin(), node_->children.end(), name) : XParamNodeRef();
}

XParamNodeRef XParamNodeRef::Next() const {
  // A root has no position among siblings.
  if (!node_ || position_ == end_) return {};
  return First(std::next(position_), end_, anyName_ ? std::wstring_view() : node_->name);
}

void XParamNodeRef::Read(CString& value) const {
  if (const auto* text = node_ ? std::get_if<CString>(&node_->value) : nullptr) value = *text;
}

CComPtr<IXParam> NewCoreParam() {
  CComPtr<IXParam> param;
  ThrowIfFailed(GetDuDezo()->CreateParam(param));
  return param;
}

CComPtr<IXParam> MakeStringParam(const CString& text) {
  CComPtr<IXParam> param = NewCoreParam();
  XParamBuilder(param->Root()).Write(text);
  return param;
}
