// The marks by which the client's list view tells the contact groups of a tree from its contacts.
#pragma once

#include "platform/com.h"

namespace CM_LIST_NODE {

enum class NodeKind { kGroup = 0, kUser = 1 };

struct _ICMListNodeData : virtual IUnknown {
  virtual NodeKind GetNodeKind() = 0;
};

/// Answers only the identifier of `Data`; any other, also that of `IUnknown`, gives E_FAIL.
template <class Data>
class CUnknownIMPL : public ComObject<_ICMListNodeData> {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != Data::kIid) return E_FAIL;
    AddRef();
    *object = static_cast<_ICMListNodeData*>(this);
    return S_OK;
  }
};

struct _CMListGroupNodeData_T final : CUnknownIMPL<_CMListGroupNodeData_T> {
  static constexpr IID kIid{"E41E8B56-6D83-432E-BFEC-D07A1C488D10"};
  NodeKind GetNodeKind() override { return NodeKind::kGroup; }
};

struct _CMListUserNodeData_T final : CUnknownIMPL<_CMListUserNodeData_T> {
  static constexpr IID kIid{"5A43FBF9-856E-4557-BA02-B930DAA6106F"};
  NodeKind GetNodeKind() override { return NodeKind::kUser; }
};

}  // namespace CM_LIST_NODE
