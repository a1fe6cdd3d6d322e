#include "browsing/row_deletion.h"

#include <algorithm>

#include "browsing/deletion.h"
#include "foundation/logging.h"
#include "foundation/strings.h"

CString GetAllMsgTypes() { return L"IM ARM OM FM SM ACM SSM GM IBM OBM OTM ATOM MM TM BM TTM"; }

RowDeletion::RowDeletion(ITreeTabItem& tree, const ListItemPtr& parent,
                         const std::vector<ListItemPtr>& rows) {
  std::vector<ListItemPtr> partners;
  for (const ListItemPtr& row : rows) {
    const HisNodeType kind = ReadItemKind(row);
    if (IsPartnerKind(kind)) {
      partners.push_back(row);
    } else if (IsGroupKind(kind)) {
      std::vector<ListItemPtr> members;
      CheckResult(tree.CollectPartners(row, members));
      AddPartners(members, ReadSpanOfItem(row), kind == HisNodeType::kDateGroup,
                  /*tellFirst=*/false);
    } else if (kind == HisNodeType::kSpecial) {
      AddFolder(row);
    }
  }
  AddPartners(partners, ReadSpanOfItem(parent), false, /*tellFirst=*/true);
}

void RowDeletion::AddPartners(const std::vector<ListItemPtr>& partners, TimeRange range,
                              bool shownTypesOnly, bool tellFirst) {
  std::map<HisNodeType, PaStringVector> uidsByKind;
  for (const ListItemPtr& partner : partners) {
    uidsByKind[ReadItemKind(partner)].push_back(ReadUserNodeArgs(partner).uid);
  }
  for (auto& [kind, uids] : uidsByKind) {
    const bool ownTypeOnly = shownTypesOnly && kind != HisNodeType::kContact;
    steps_.push_back({kind,
                      ownTypeOnly
                          ? CString(OwnTypeOf(kind))
                          : TypesWithout(GetAllMsgTypes().Split(L" "), NamesakeTypesOf(kind)),
                      std::move(uids), range, tellFirst});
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

std::vector<CString> NamesakeTypesOf(HisNodeType kind) {
  std::vector<CString> types;
  for (const HisNodeType other : {HisNodeType::kTribe, HisNodeType::kMultiChat}) {
    if (other != kind) types.push_back(OwnTypeOf(other));
  }
  return types;
}

CString TypesWithout(const std::vector<CString>& types, const std::vector<CString>& left) {
  std::vector<CString> kept;
  for (const CString& type : types) {
    if (std::ranges::find(left, type) == left.end()) kept.push_back(type);
  }
  return JoinWithSpace(kept);
}

HRESULT RowDeletion::Run(const CComPtr<IMsgStoreTaskService>& store) const {
  HRESULT last = S_OK;
  for (const Step& step : steps_) {
    if (!step.uids) {
      last = ThrowIfFailed(store->DeleteByType(step.types));
      continue;
    }
    if (step.tellFirst) last = ThrowIfFailed(DeleteMessagesByList(step.kind, *step.uids));
    last = ThrowIfFailed(DeleteMessagesByRange(store, step.types, *step.uids, step.range));
    if (step.tellFirst) continue;
    // The messages are gone whether or not the client hears of it, so the run goes on and its
    // result stays that of the deletion.
    if (const HRESULT told = DeleteMessagesByList(step.kind, *step.uids); FAILED(told)) {
      LogFailure(initPageLog, L"CInitContentPage::OnDelLabelCommand", told);
    }
  }
  return last;
}
