#pragma once

#include "browsing/plain_page.h"

/// Shows while no node is selected.
class CEmptyContentPage final : public CPlainPage {
 public:
  CEmptyContentPage(IHisPublisher& publisher, UIComponentPtr page);

  HRESULT OnItemChanged(const ItemChangedEvent& event) override;
  HRESULT SetVisibility(const ListItemPtr& item) override;
  HRESULT Report() override;

 private:
  UIComponentPtr page_;
};
