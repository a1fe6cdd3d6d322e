#include "tools/search_task.h"

#include <algorithm>
#include <unordered_map>

#include "foundation/services.h"
#include "foundation/texts.h"
#include "tools/task_polling.h"

namespace {

// Where the bar stands after each step.
constexpr unsigned kStoreSearched = 95;
constexpr unsigned kUsersRead = 96;
constexpr unsigned kGroupsRead = 97;
constexpr unsigned kPathsBuilt = 98;

DBUserBaseInfoVector ReadUsers(IParamServiceObject& services) {
  CComPtr<IUserService> service;
  ThrowIfFailed(services.GetUserService(service));
  DBUserBaseInfoVector users;
  ThrowIfFailed(service->GetUsers(users));
  return users;
}

std::vector<GroupRecord> ReadGroups(IParamServiceObject& services) {
  CComPtr<IGroupService> service;
  ThrowIfFailed(services.GetGroupService(service));
  CComPtr<IXParam> list;
  ThrowIfFailed(service->GetGroups(list));
  std::vector<GroupRecord> groups;
  ThrowIfFailed(ReadGList(list.get(), groups));
  return groups;
}

void AddGroupPaths(MsgList& hits, const ProgressCallback& setProgress) {
  CComPtr<IParamServiceObject> services;
  ThrowIfFailed(GetParamServiceObject(services));

  std::unordered_map<CString, std::int64_t> groupOfUser;
  for (const DBUserBaseInfo& user : ReadUsers(*services)) groupOfUser[user.uid] = user.groupId;
  setProgress(kUsersRead);
  const std::vector<GroupRecord> groups = ReadGroups(*services);
  setProgress(kGroupsRead);
  std::map<std::int64_t, CString> paths = GroupPaths(groups);
  setProgress(kPathsBuilt);

  for (MsgListRecord& hit : hits) {
    const auto user = groupOfUser.find(hit.uid);
    if (user != groupOfUser.end()) hit.groups = paths[user->second];
  }
}

bool Search(const CComPtr<IMsgStoreTaskService>& store, SearchRequest& request,
            const CEvent& cancel, const ProgressCallback& setProgress, const TextCallback& setText) {
  setText({}, GetResourceString(L"HistoryMananger.Remind_Search"));
  CComPtr<ISearchTask> task;
  ThrowIfFailed(store->CreateSearchTask(task));
  ThrowIfFailed(task->SetQuery(MakeSearchQueryParam(request.query).get()));
  const auto showSearching = [&](unsigned done) { setProgress(std::min(done, kStoreSearched)); };
  if (!RunStoreTask(*task, cancel, showSearching)) return false;

  CIMTextMessageVector messages;
  ThrowIfFailed(task->TakeMessages(messages));
  request.hits = ToMsgList(std::move(messages));
  AddGroupPaths(request.hits, setProgress);
  setProgress(kComplete);
  return true;
}

}  // namespace

bool SearchWorker(const CComPtr<IMsgStoreTaskService>& store, SearchRequest& request,
                  const CEvent& cancel, const ProgressCallback& setProgress,
                  const TextCallback& setText) {
  bool done = false;
  // A failure is told by the window, as for every search that ends without its hits.
  CatchResult([&] { done = Search(store, request, cancel, setProgress, setText); });
  return done;
}

std::map<std::int64_t, CString> GroupPaths(const std::vector<GroupRecord>& groups) {
  std::map<std::int64_t, const GroupRecord*> byId;
  for (const GroupRecord& group : groups) byId[group.groupid] = &group;
  const auto parentOf = [&](const GroupRecord& group) {
    const auto found = group.parentid == kGroupAll ? byId.end() : byId.find(group.parentid);
    return found == byId.end() ? nullptr : found->second;
  };

  std::map<std::int64_t, CString> paths;
  for (const auto& [id, group] : byId) {
    CString& path = paths[id];
    std::vector<const GroupRecord*> met;
    for (auto* link = group; link && std::ranges::count(met, link) == 0; link = parentOf(*link)) {
      if (!met.empty()) path.insert(0, L"|");
      path.insert(0, link->groupname.Replaced(L"\\", L"\\\\").Replaced(L"|", L"\\|"));
      met.push_back(link);
    }
  }
  return paths;
}
