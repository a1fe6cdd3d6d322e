#include "browsing/row_deletion.h"

#include <set>

#include "browsing/deletion.h"
#include "foundation/strings.h"

CString GetAllMsgTypes() { return L"IM ARM OM FM SM ACM SSM GM IBM OBM OTM ATOM MM TM BM TTM"; }

RowDeletion::RowDeletion(ITreeTabItem& tree, const ListItemPtr& parent,
                         const std::vector<ListItemPtr>& rows, CString contactTypes)
    : contactTypes_(std::move(contactTypes)) {
  std::vector<ListItemPtr> partners;
  for (const ListItemPtr& row : rows) {
    const HisNodeType kind = ReadItemKind(row);
    if (IsPartnerKind(kind)) {
      partners.push_back(row);
    } else if (IsGroupKind(kind)) {
      std::vector<ListItemPtr> members;
      CheckResult(tree.CollectPartners(row, members));
      AddPartners(members, ReadSpanOfItem(row), kind == HisNodeType::kDateGroup);
    } else if (kind == HisNodeType::kSpecial) {
      AddFolder(row);
    }
  }
  AddPartners(partners, ReadSpanOfItem(parent), false);
}

void RowDeletion::AddPartners(const std::vector<ListItemPtr>& partners, TimeRange range,
                              bool shownTypesOnly) {
  std::map<HisNodeType, PaStringVector> uidsByKind;
  for (const ListItemPtr& partner : partners) {
    uidsByKind[ReadItemKind(partner)].push_back(ReadUserNodeArgs(partner).uid);
  }
  for (auto& [kind, uids] : uidsByKind) {
    const bool ownTypeOnly = shownTypesOnly && kind != HisNodeType::kContact;
    steps_.push_back({kind,
                      ownTypeOnly ? CString(OwnTypeOf(kind)) : HistoryTypesOf(kind, contactTypes_),
                      std::move(uids), range});
  }
}

void RowDeletion::AddFolder(const ListItemPtr& folder) {
  const SpecialNodeArgs record = ReadSpecialNodeArgs(folder);
  if (record.type == kSubscriberFolder) {
    steps_.push_back({HisNodeType::kSpecial, kTypeSubscription, PaStringVector{record.name}});
  } else if (record.type == kSystemNormalFolder || record.type == kAddContactFolder) {
    steps_.push_back({HisNodeType::kSpecial, record.msgType});
  }
}

CString HistoryTypesOf(HisNodeType kind, const CString& contactTypes) {
  std::set<CString> types;
  for (const CString& type : GetAllMsgTypes().Split(L" ")) types.insert(type);
  const bool isPerson = kind == HisNodeType::kContact || kind == HisNodeType::kMobile;
  for (const CString& type : contactTypes.Split(L" ")) {
    if (isPerson) {
      types.insert(type);
    } else {
      types.erase(type);
    }
  }
  for (const HisNodeType other : {HisNodeType::kTribe, HisNodeType::kMultiChat}) {
    if (other != kind) types.erase(OwnTypeOf(other));
  }
  return JoinWithSpace({types.begin(), types.end()});
}

void RowDeletion::Run(const CComPtr<IMsgStoreTaskService>& store) const {
  for (const Step& step : steps_) {
    if (!step.uids) {
      ThrowIfFailed(store->DeleteByType(step.types));
      continue;
    }
    ThrowIfFailed(DeleteMessagesByList(step.kind, *step.uids));
    ThrowIfFailed(DeleteMessagesByRange(store, step.types, *step.uids, step.range));
  }
}
