// The folders that follow the groups in the by-group tree.
#include "browsing/by_group_tab.h"
#include "foundation/services.h"
#include "foundation/texts.h"

namespace {

CString CaptionOf(const SpecialFolder& folder) {
  CString user;
  // The user id is filled in by the call before `IsKemChnUser` reads it; when that call fails, the
  // folder keeps its own caption.
  const bool isTrade = CString(folder.identifier) == kSubscriberFolder &&
                       SUCCEEDED(IMCU_GetCurrentUserID(user)) && IsKemChnUser(user);
  return GetResourceString(isTrade ? L"HistoryMananger.GroupName_ShowByGroup_TradeMessage"
                                   : folder.captionKey);
}

bool CanReport() {
  // Stays false when the query fails, which leaves out the report folder and nothing else.
  bool canReport = false;
  CatchResult([&] { canReport = IsTradeSiteLogin(); });
  return canReport;
}

}  // namespace

void CShowByGroupTabItem::AddFolders() {
  AddFolder(nullptr, kOfflineFolder);
  AddFolder(nullptr, kFileFolder);
  AddPluginGroups(true);
  // A null parent stands for the top level, so the subfolders are added only when the folder
  // itself was.
  if (const ListItemPtr system = AddFolder(nullptr, kSystemFolder)) {
    AddFolder(system, kSystemNormalFolder);
    AddFolder(system, kAddContactFolder);
    system->Collapse();
  }
  if (const ListItemPtr subscribers = AddFolder(nullptr, kSubscriberFolder)) {
    AddSubScriberNodes(subscribers);
    subscribers->Collapse();
  }
  if (CanReport()) AddFolder(nullptr, kReportFolder);
  AddFolder(nullptr, kGarbageFolder);
  AddFolder(nullptr, kSearchFolder);
  AddPluginGroups(false);
}

ListItemPtr CShowByGroupTabItem::AddFolder(const ListItemPtr& parent, const wchar_t* identifier) {
  // `identifier` must be one that `FindSpecialFolder` knows, as the result is dereferenced right
  // away.
  const SpecialFolder& folder = *FindSpecialFolder(identifier);
  return Add(parent, CreateSpecialNode(factories_.group, identifier, CaptionOf(folder),
                                       folder.msgType, folder.icon));
}

void CShowByGroupTabItem::AddSubScriberNodes(const ListItemPtr& folder) {
  // Without them the folder stays, as do the folders after it.
  Guard(L"AddSubScriberNodes", [&] {
    CComPtr<IXParam> list;
    // What counts is the list: a query that gives none fails as it is read.
    store_->GetIdList(kTypeSubscription, list);
    for (const CString& id : ReadIds(list.get())) {
      // Each subscription shares the folder's identifier; its own id serves as the caption.
      Add(folder, CreateSpecialNode(factories_.group, kSubscriberFolder, id, kTypeSubscription,
                                    SpecialIconKind::kMessage));
    }
  });
}

void CShowByGroupTabItem::AddPluginGroups(bool afterFileFolder) {
  for (const PluginTreeGroup& group : pluginGroups_) {
    // `AddFolders` calls this with true and later with false, so each group is added in exactly
    // one of the passes. A position other than `kAfterFileFolder` falls to the second, at the end
    // of the tree.
    if ((group.position == PluginTreeGroup::kAfterFileFolder) != afterFileFolder) continue;
    Add(nullptr, CreateSpecialNode(factories_.group, group.identifier, group.caption, group.msgType,
                                   SpecialIconKind::kMessage));
  }
}
