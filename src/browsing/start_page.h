#pragma once

#include "browsing/plain_page.h"
#include "browsing/start_list.h"

/// Lists the children of the selected group, date group or folder of folders, each with a check box
/// for deleting its history.
class CInitContentPage final : public CPlainPage {
 public:
  CInitContentPage(IHisPublisher& publisher, UIComponentPtr listView, UIComponentPtr selectAllBox,
                   UIComponentPtr deleteButton);

  HRESULT OnItemChanged(const ItemChangedEvent& event) override;
  HRESULT SetVisibility(const ListItemPtr& item) override;
  HRESULT Report() override;
  HRESULT PrepareForExport() override { return S_FALSE; }

  /// To be given every notification of the list view.
  HRESULT OnNotify(const NotifyEvent& event);
  /// The user has clicked the select-all box.
  HRESULT OnSelAllCheckBox();
  /// Asks, and deletes the history of the checked rows. S_FALSE when nothing is checked or the user
  /// declines; else the result of the last call made. After a failure, what was deleted before it
  /// stays deleted.
  HRESULT OnDelLabelCommand();

 private:
  /// Lists partners and sub-groups, with the columns for a partner's details.
  void ConstructNormalGroupLV(const std::vector<ListItemPtr>& children);
  /// Lists groups or folders by their names alone.
  void ConstructTopGroupLV(const std::vector<ListItemPtr>& children);
  /// Whether a row, or the listed node itself, is a date group or in one.
  bool IsByDate(const ListItemPtr& item) const;
  /// The tab that loads and selects it.
  ITreeTabItem& TreeOf(const ListItemPtr& item) const;
  /// Makes the select-all box and the delete button agree with the rows.
  void ShowCheckState();

  UIComponentPtr listView_;
  UIComponentPtr selectAllBox_;
  UIComponentPtr deleteButton_;
  StartList list_;
  /// The node whose children are listed.
  ListItemPtr currentItem_;
};
