// The menus of the trees' nodes.
#include "foundation/client_windows.h"
#include "foundation/ui_helpers.h"
#include "window/annalex_wnd.h"

namespace {

// A layout file and the id of the menu's root element in it, passed together to ShowPopupMenu.
struct Menu {
  const wchar_t* layout;
  const wchar_t* rootId;
};

// The menus are constants with static lifetime, which lets MenuOf return their addresses.
constexpr Menu kContactMenu{L"\\MsgHistory\\ContactRMenu.xml", L"ID_ANNALEX_CONTACTRMENU"};
constexpr Menu kTribeMenu{L"\\MsgHistory\\TribeRMenu.xml", L"ID_ANNALEX_TRIBERMENU"};
constexpr Menu kLostTribeMenu{L"\\MsgHistory\\NoExistTribeRMenu.xml",
                              L"ID_ANNALEX_NOEXISTTRIBERMENU"};
constexpr Menu kOtherMenu{L"\\MsgHistory\\OtherRMenu.xml", L"ID_ANNALEX_OTHERRMENU"};

// A tribe has to pass both checks. One that exists but is not enabled counts as lost, just like
// one that is gone.
bool IsMemberOf(const CString& tribeId) {
  return IMT_IsTribeEnable(tribeId) && IMT_TribeExist(tribeId);
}

// Null means that the node gets no menu, which is also the answer for kinds not listed here.
const Menu* MenuOf(const ListItemPtr& node) {
  switch (ReadItemKind(node)) {
    case HisNodeType::kContact:
      return &kContactMenu;
    case HisNodeType::kTribe:
      return IsMemberOf(ReadUserNodeArgs(node).uid) ? &kTribeMenu : &kLostTribeMenu;
    case HisNodeType::kMobile:
    case HisNodeType::kMultiChat:
      return &kOtherMenu;
    case HisNodeType::kSpecial: {
      const CString folder = ReadSpecialNodeArgs(node).type;
      // The system and search folders have no menu; other special folders share one with mobile
      // and multi-chat nodes.
      return folder == kSystemFolder || folder == kSearchFolder ? nullptr : &kOtherMenu;
    }
    default:
      return nullptr;
  }
}

}  // namespace

// The menu follows the selected node. The position in the request only places the popup and does
// not decide which node it belongs to.
HRESULT CAnnalexWnd::OnContextMenu(const ContextMenuEvent& request) {
  return Guarded(windowLog, L"CAnnalexWnd::OnContextMenu", [&] {
    if (const Menu* menu = MenuOf(SelectedItem())) {
      // Done only once a menu is certain, so a request on a node without one leaves the hover card
      // alone.
      hoverCard_.Hide();
      ThrowIfFailed(ShowPopupMenu(menu->layout, menu->rootId, request.position, this));
    }
  });
}

// Reads the selection anew when the command runs and does nothing if the node is of another kind.
// Commands can therefore rely on `uid` belonging to `kind`; for a tribe node it is the tribe's id.
// Errors thrown by `action` end up in the result through Guarded.
HRESULT CAnnalexWnd::WithSelected(HisNodeType kind, const wchar_t* operation,
                                  const boost::function<void(const CString& uid)>& action) {
  return Guarded(windowLog, operation, [&] {
    const ListItemPtr node = SelectedItem();
    if (ReadItemKind(node) == kind) action(ReadUserNodeArgs(node).uid);
  });
}

HRESULT CAnnalexWnd::OnContactRCheckAndEditCommand() {
  return WithSelected(HisNodeType::kContact, L"CAnnalexWnd::OnContactRCheckAndEditCommand",
                      [](const CString& uid) { ThrowIfFailed(ShowContactInfo(uid)); });
}

HRESULT CAnnalexWnd::OnContactRInstantMsgCommand() {
  return WithSelected(HisNodeType::kContact, L"CAnnalexWnd::OnContactRInstantMsgCommand",
                      [](const CString& uid) { ThrowIfFailed(SendInstantMsgTo(uid)); });
}

void CAnnalexWnd::OnContactRInstantMsgUpdate(const MenuUpdateEvent& update) {
  WithSelected(HisNodeType::kContact, L"CAnnalexWnd::OnContactRInstantMsgUpdate",
               [&](const CString& uid) {
                 // One entry with this uid in the black group hides the item. A contact that is
                 // missing from the list, or an empty list, leaves it visible.
                 SetCompVisible(update, std::ranges::none_of(HistoryUsers(), [&](const auto& user) {
                                  return user.uid == uid && user.groupId == kGroupBlack;
                                }));
               });
}

HRESULT CAnnalexWnd::OnTribeRCheckAndEditCommand() {
  return WithSelected(HisNodeType::kTribe, L"CAnnalexWnd::OnTribeRCheckAndEditCommand",
                      [this](const CString& tribeId) { ShowTribeInfo(tribeId); });
}

HRESULT CAnnalexWnd::OnTribeRInstantMsgCommand() {
  return WithSelected(HisNodeType::kTribe, L"CAnnalexWnd::OnTribeRInstantMsgCommand",
                      [this](const CString& tribeId) { OpenTribeChat(tribeId); });
}

void CAnnalexWnd::OnTribeRInstantMsgUpdate() {
  WithSelected(HisNodeType::kTribe, L"CAnnalexWnd::OnTribeRInstantMsgUpdate",
               [](const CString&) {});
}

// Membership is asked again when the command runs, because it can change between opening the menu
// and choosing an item. The user is told of a lost tribe here, so callers simply stop on false and
// the command does not count as failed.
bool CAnnalexWnd::ConfirmTribeExists(const CString& tribeId) {
  if (IsMemberOf(tribeId)) return true;
  ShowMessage(ownerHwnd_, L"HistoryMananger.Error_TribeNotExist", L"HistoryMananger.Tessaly_Title",
              MB_OK);
  return false;
}

void CAnnalexWnd::ShowTribeInfo(const CString& tribeId) {
  CComPtr<ITribeService> tribes;
  // Fetched before the membership check, so a missing service ends the command without the message
  // about a lost tribe.
  ThrowIfFailed(GetTribeServiceObject(tribes));
  if (ConfirmTribeExists(tribeId)) ThrowIfFailed(tribes->ShowTribeInfo(tribeId));
}

void CAnnalexWnd::OpenTribeChat(const CString& tribeId) {
  if (ConfirmTribeExists(tribeId)) ThrowIfFailed(SendTribeMsgTo(tribeId));
}
