/*
 * Finds a fixed special folder's caption key, type codes and icon by its identifier, and joins the
 * chat types into one string. The table is constant and lives as long as the library, so the
 * pointer handed out needs no release.
 */
#include "browsing/vocabulary.h"

#include "foundation/strings.h"

namespace {

using enum SpecialIconKind;

// The System row covers the two rows after it, SM and ACM. Its literal " SM ACM" has a blank
// before each code, the same form that `GetChatMsgTypes` gives.
constexpr SpecialFolder kSpecialFolderTable[] = {
    {kOfflineFolder, L"HistoryMananger.GroupName_ShowByGroup_Offline", kTypeOffline, kMessage},
    {kFileFolder, L"HistoryMananger.GroupName_ShowByGroup_File", kTypeFile, kMessage},
    {kSystemFolder, L"HistoryMananger.GroupName_ShowByGroup_System", L" SM ACM", kSystem},
    {kSystemNormalFolder, L"HistoryMananger.GroupName_ShowByGroup_System_Normal", kTypeSystem,
     kMessage},
    {kAddContactFolder, L"HistoryMananger.GroupName_ShowByGroup_System_AddContact", kTypeAddContact,
     kMessage},
    {kSubscriberFolder, L"HistoryMananger.GroupName_ShowByGroup_Subscriber", kTypeSubscription,
     kMessage},
    {kReportFolder, L"HistoryMananger.GroupName_ShowByGroup_Report", kTypeReport, kMessage},
    {kGarbageFolder, L"HistoryMananger.GroupName_ShowByGroup_Garbage", kTypeGarbage, kMessage},
    {kSearchFolder, L"HistoryMananger.GroupName_ShowByGroup_Search", L"", kSearch},
};

}  // namespace

CString GetChatMsgTypes() { return JoinWithSpace(ToTypeList(kChatTypes)); }

const SpecialFolder* FindSpecialFolder(const CString& identifier) {
  for (const SpecialFolder& folder : kSpecialFolderTable) {
    if (identifier == folder.identifier) return &folder;
  }
  return nullptr;
}
