#pragma once

#include "browsing/message_page.h"

/// The one-conversation page: the messages of a mobile number, a tribe, a multi-chat, or a folder
/// that holds messages, in a browser view of its own.
class CLonelyContentPage final : public CMessagePage {
 public:
  CLonelyContentPage(IHisPublisher& publisher, IDispatch* external, UIComponentPtr browser);

  HRESULT OnItemChanged(const ItemChangedEvent& event) override;
  HRESULT SetVisibility(const ListItemPtr& item) override;
  HRESULT GetMessageContext(const CString&, MessageContext&) override { return S_OK; }
};
