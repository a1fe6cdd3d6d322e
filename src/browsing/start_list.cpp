#include "browsing/start_list.h"

#include "browsing/node_builders.h"
#include "foundation/mobile_number.h"
#include "foundation/services.h"
#include "foundation/texts.h"
#include "foundation/ui_helpers.h"

namespace {

constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 2;

constexpr const wchar_t* kHeadingKeys[] = {L"HistoryMananger.Resource_Name",
                                           L"HistoryMananger.Resource_LoginID",
                                           L"HistoryMananger.Resource_Web1"};

/// The picture that is first in the image list, and stands in for one that cannot be loaded.
CString FolderImage() { return MakeAbsoluteResPath(L"Annalex\\folder.png"); }

struct PartnerDetails {
  CString portrait;
  CString loginId;
  CString site;
};

PartnerDetails DetailsOf(HisNodeType kind, const CString& uid, const std::vector<CString>& sites) {
  if (kind == HisNodeType::kTribe) {
    return {IMT_GetPortrait(uid), uid,
            GetResourceString(L"HistoryMananger.FromWhichSite.VantoroTribe")};
  }
  if (kind == HisNodeType::kMultiChat) {
    return {MultiChatPortrait(), IMM_GetMultiChatName(uid),
            GetResourceString(L"HistoryMananger.FromWhichSite.VantoroTempTribe")};
  }
  if (CheckMobileNoChars(uid).empty()) return {MakeAbsoluteResPath(L"logo\\tess_logo.png"), uid};
  return {IMCM_GetPortraitEx(uid), ShortUidAmongSites(uid, sites), GetSiteNameOfUid(uid)};
}

/// Keeps a flag set for a scope.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

void StartList::Show(const std::vector<ListItemPtr>& items, bool withDetails) {
  const FlagScope changing(changing_);
  CheckResult(view_.As<IUIListView>()->Clear());
  CheckResult(SendCommand(view_, UICommand::kListClearImages));
  images_.clear();
  ImageOf(FolderImage());
  AddColumns(withDetails);
  InsertItemHelper(items);
}

void StartList::InsertItemHelper(const std::vector<ListItemPtr>& items) {
  std::vector<CString> sites;
  CatchResult([&] { sites = GetSiteService().GetSiteList(L"\n"); });
  for (int row = 0; const ListItemPtr& item : items) {
    if (IsPartnerKind(ReadItemKind(item))) {
      AddPartnerRow(row++, item, sites);
    } else {
      AddRow(row++, item, ReadItemTitle(item), 0);
    }
  }
}

void StartList::AddColumns(bool withDetails) {
  const int count = withDetails ? int(std::size(kHeadingKeys)) : 1;
  const int width = CUICallHelper(view_).get_Width() / count;
  for (int column = 0; column < count; ++column) {
    AskComponent(view_, UICommand::kListInsertColumn,
                 {{L"Col", column},
                  {L"Fmt", column == 0 ? kAlignCentre : kAlignLeft},
                  {L"Width", width},
                  {L"ColumnHeading", GetResourceString(kHeadingKeys[column])}});
  }
}

void StartList::AddPartnerRow(int row, const ListItemPtr& item, const std::vector<CString>& sites) {
  const UserNodeArgs partner = ReadUserNodeArgs(item);
  const PartnerDetails details = DetailsOf(ReadItemKind(item), partner.uid, sites);
  AddRow(row, item, partner.dispName, ImageOf(details.portrait));
  for (int column = 1; const CString& text : {details.loginId, details.site}) {
    AskComponent(view_, UICommand::kListSetItemText,
                 {{L"Item", row}, {L"SubItem", column++}, {L"Text", text}});
  }
}

void StartList::AddRow(int row, const ListItemPtr& item, const CString& text, int image) {
  AskComponent(view_, UICommand::kListInsertImageItem,
               {{L"Item", row}, {L"String", text}, {L"Image", image}});
  CheckResult(view_.As<IUIListView>()->SetItemData(row, item.get()));
}

int StartList::ImageOf(const CString& path) {
  const auto [image, isNew] = images_.try_emplace(path, 0);
  if (isNew && SUCCEEDED(SendCommand(view_, UICommand::kListAddImage, {{L"Image", path}}))) {
    image->second = AskComponent(view_, UICommand::kListGetImageCount).GetInt(L"Count") - 1;
  }
  return image->second;
}

int StartList::RowCount() const {
  return AskComponent(view_, UICommand::kListGetItemCount).GetInt(L"Result");
}

ListItemPtr StartList::ItemAt(int row) const {
  return view_.As<IUIListView>()->GetItemData(row).As<ISuperListItem>();
}

std::vector<ListItemPtr> StartList::CheckedItems() const {
  std::vector<ListItemPtr> items;
  for (int row = 0, count = RowCount(); row < count; ++row) {
    const XParamPtr reply = AskComponent(view_, UICommand::kListGetCheck, {{L"Index", row}});
    if (reply.GetInt(L"Result") != 0) items.push_back(ItemAt(row));
  }
  return items;
}

void StartList::CheckAll(bool checked) {
  const FlagScope changing(changing_);
  for (int row = 0, count = RowCount(); row < count; ++row) {
    AskComponent(view_, UICommand::kListSetCheck, {{L"Index", row}, {L"Check", int(checked)}});
  }
}
