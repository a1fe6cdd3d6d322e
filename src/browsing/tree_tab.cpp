#include "browsing/tree_tab.h"

#include "browsing/content_page.h"
#include "foundation/services.h"
#include "foundation/ui_helpers.h"

ITreeTabItem::ITreeTabItem(const wchar_t* className, IHisPublisher& publisher,
                           const UIComponentPtr& tabControl, const UIComponentPtr& page,
                           const CString& caption, int index)
    : publisher_(publisher), index_(index), className_(className) {
  Guard(className, [&] { CheckResult(AddTabPage(tabControl, page, caption, index)); });
}

HRESULT ITreeTabItem::OnTabChanged(const TabChangedEvent& event) {
  return event.index == index_ ? publisher_.SetCurrentTreeTab(this) : S_OK;
}

std::vector<ListItemPtr> ITreeTabItem::GetChildren(const ListItemPtr& parent) const {
  const CContactListViewPtr items = Items();
  std::vector<ListItemPtr> children;
  for (int i = 0, count = items.ItemCount(parent.get()); i < count; ++i) {
    children.push_back(items.GetItem(parent.get(), i));
  }
  return children;
}

HRESULT ITreeTabItem::LoadListItem(const ListItemPtr& item) {
  return Guard(L"LoadListItem", [&] {
    const auto found = members_.find(item);
    if (found == members_.end()) return CanHoldMembers(item) ? S_OK : S_FALSE;
    LoadMembers(item, found->second, found->second.All().size());
    return S_OK;
  });
}

HRESULT ITreeTabItem::CollectPartners(const ListItemPtr& group,
                                      std::vector<ListItemPtr>& partners) {
  return CatchResult([&] {
    CheckResult(LoadListItem(group));
    for (const ListItemPtr& child : GetChildren(group)) {
      const HisNodeType kind = ReadItemKind(child);
      if (IsPartnerKind(kind)) partners.push_back(child);
      if (IsGroupKind(kind)) CheckResult(CollectPartners(child, partners));
    }
  });
}

HRESULT ITreeTabItem::MimicClickNode(const ListItemPtr& item, int state) {
  if (!item) return S_OK;
  return Guard(L"MimicClickNode", [&] {
    for (ListItemPtr above = ReadItemParent(item); above; above = ReadItemParent(above)) {
      // An open group must show every member that its caption counts.
      CheckResult(LoadListItem(above));
      bool expanded = false;
      CheckResult(above->IsExpanded(expanded));
      if (!expanded) CheckResult(above->Expand());
    }
    Items().RecalcLayout();
    return CheckResult(SendCommand(listView_, UICommand::kTreeSetItemState,
                                   {{L"ItemPtr", item}, {L"State", state}, {L"SingleSel", true}}));
  });
}

HRESULT ITreeTabItem::SelectNode(const ListItemPtr& item) {
  const HRESULT result = MimicClickNode(item, 0);
  return FAILED(result) ? result : MimicClickNode(item, kItemSelected);
}

void ITreeTabItem::Attach(UIComponentPtr listView, const TreeItemFactories& factories) {
  listView_ = std::move(listView);
  factories_ = factories;
  ThrowIfFailed(CreateMsgStoreTaskService(store_));
}

void ITreeTabItem::Clear() {
  members_.clear();
  CheckResult(Items().RemoveAllItems());
}

ListItemPtr ITreeTabItem::Add(const ListItemPtr& parent, const ListItemPtr& item) {
  if (item) CheckResult(Items().AddItem(parent.get(), item.get()));
  return item;
}

std::size_t ITreeTabItem::AddMembers(const ListItemPtr& group, std::vector<Partner> members,
                                     bool firstNow) {
  if (members.empty()) return 0;
  Members& entry = members_[group];
  entry = {.partners = std::move(members), .position = Items().ItemCount(group.get())};
  if (firstNow) LoadMembers(group, entry, 1);
  return entry.partners.size();
}

void ITreeTabItem::AddMembers(const ListItemPtr& group, Partner first, MemberReader readAll) {
  AddMembers(group, {std::move(first)});
  members_[group].readAll = std::move(readAll);
}

const std::vector<Partner>& ITreeTabItem::Members::All() {
  if (readAll) partners = readAll();
  readAll.clear();
  return partners;
}

void ITreeTabItem::LoadMembers(const ListItemPtr& group, Members& members, std::size_t count) {
  for (; members.loaded < count; ++members.loaded) {
    const ListItemPtr node = CreatePartnerNode(factories_, members.partners[members.loaded]);
    if (!node) continue;
    OnMemberCreated(node);
    CheckResult(Items().InsertItem(group.get(), node.get(), members.position));
    ++members.position;
  }
}

void ITreeTabItem::AppendCount(const ListItemPtr& group, std::size_t count) {
  CheckResult(group->SetName(Format(L"%s(%d)", ReadItemName(group), count)));
}

void ITreeTabItem::RefreshListView() {
  Items().RecalcLayout();
  CUICallHelper(listView_).Update();
}
