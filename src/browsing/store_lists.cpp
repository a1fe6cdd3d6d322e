#include "browsing/store_lists.h"

#include "foundation/param_tree.h"

HRESULT ReadHisGroupList(IXParam* param, std::vector<HisGroupInfo>& groups) {
  return ReadRecordList(param, L"m_HisGroupList", groups);
}

HRESULT ReadHisUserList(IXParam* param, std::vector<HisUserEntry>& users) {
  return ReadRecordList(param, L"m_HisUserList", users);
}

HRESULT ReadItemList(IXParam* param, std::vector<CString>& ids) {
  return CatchResult([&] {
    const XParamLock lock(param);
    for (auto node = lock.Root().Child(L"item"); node; node = node.Next()) {
      node.Read(ids.emplace_back());
    }
  });
}

std::vector<CString> ReadIds(IXParam* param) {
  std::vector<CString> ids;
  ThrowIfFailed(ReadItemList(param, ids));
  std::erase_if(ids, IsBlankId);
  return ids;
}
