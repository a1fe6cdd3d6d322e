/*
 * Gives the browsing tests their common ground: names of partners, ids of controls, and a fixture
 * that knows the usual partners but leaves opening the window to the test. Settings and plug-ins
 * can thus be put in place before the window is built.
 */
#pragma once

#include "browsing/paging.h"
#include "client/api/plugin_sdk.h"
#include "tests/support/window/window_test.h"

inline constexpr wchar_t kAlice[] = L"cnvelmaralice";
inline constexpr wchar_t kBob[] = L"cnvelmarbob";
inline constexpr wchar_t kNumber[] = L"13900000001";

inline constexpr char kContentTabs[] = "ID_ANNALEX_HISMSG_TAB";
inline constexpr char kStartList[] = "ID_ANNALEX_GROUP_LISTVIEW";

/// A window on the usual partners.
class BrowsingTest : public WindowTest {
 protected:
  BrowsingTest() { AddPartners(); }

  void SetPageSize(const CString& size) { GetCore().GetSettings().Set(kPageSizeSetting, size); }

  /// Opens the window with a plug-in that adds a content tab and a tree group of those types.
  void OpenWithPlugin(const std::wstring& tabType, const std::wstring& groupType) {
    const CLibrary sdk(L"qvsdk.dll");
    const auto events =
        sdk.GetProcAddress<QVSDK::CreateAppRootFn>("CreateAppRoot")()->GetPublisher()->GetEvents();
    // The handler runs when the window announces its tab slots, and adds one item to the content
    // tabs and one to the tree.
    const int subscription =
        events->Subscribe(L"ims.history.contenttabslot.created", [&](QVSDK::IParams* params) {
          const auto add = [&](const wchar_t* key, const wchar_t* caption, std::wstring type) {
            const auto slot = params->GetObject(key);
            const QVSDK::Ptr<QVSDK::IHistoryStandardSlotItem> item(
                dynamic_cast<QVSDK::IHistoryStandardSlot&>(*slot).AddItem(
                    {.Caption = caption, .MsgType = type}),
                false);
          };
          add(L"History_ContentTabSlot", L"Notes", tabType);
          add(L"History_TreeSlot", L"Orders", groupType);
        });
    // The window must open while the subscription is in force. It ends right afterwards, as the
    // handler refers to parameters of this function.
    Open();
    events->Unsubscribe(subscription);
  }
};
