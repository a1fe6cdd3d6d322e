// The message store's lists of groups, partners and ids. Each reader appends to its output, and
// gives E_POINTER for a null object.
#pragma once

#include <vector>

#include "client/api/xparam.h"

struct HisGroupInfo {
  std::int64_t m_llGID = 0;
  CString m_strGroupName;

  static void Fields(auto& self, auto&& field) {
    field(L"m_llGID", self.m_llGID);
    field(L"m_strGroupName", self.m_strGroupName);
  }
};

struct HisUserEntry {
  CString m_strUID;
  CString m_strDispname;
  CString m_strPortrait;

  static void Fields(auto& self, auto&& field) {
    field(L"m_strUID", self.m_strUID);
    field(L"m_strDispname", self.m_strDispname);
    field(L"m_strPortrait", self.m_strPortrait);
  }
};

HRESULT ReadHisGroupList(IXParam* param, std::vector<HisGroupInfo>& groups);
HRESULT ReadHisUserList(IXParam* param, std::vector<HisUserEntry>& users);
/// The values of the "item" nodes.
HRESULT ReadItemList(IXParam* param, std::vector<CString>& ids);

/// A blank id gets no node: to the store it would mean every partner.
inline bool IsBlankId(const CString& id) { return id.Trimmed().empty(); }
/// What `ReadItemList` gives, without the blank ids; throws on failure.
std::vector<CString> ReadIds(IXParam* param);
