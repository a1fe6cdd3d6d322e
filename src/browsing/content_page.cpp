#include "browsing/content_page.h"

#include "foundation/ui_helpers.h"

HRESULT AddTabPage(const UIComponentPtr& tabControl, const UIComponentPtr& page,
                   const CString& caption, int index) {
  constexpr int kTabWidth = 70;
  if (!tabControl || !page) return E_FAIL;
  return SendCommand(
      tabControl, UICommand::kTabAddPage,
      {{L"szItem", caption}, {L"Item", index}, {L"ItemWidth", kTabWidth}, {L"pTabPage", page}});
}
