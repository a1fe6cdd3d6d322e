#pragma once

#include "browsing/tree_tab.h"

struct DateGroup {
  const wchar_t* captionKey;
  TimeRange range;
};

/// The date groups at the moment `now`, from today back to the beginning of time and without gaps.
/// A group's date kind is its position, counted from 1. Throws for a moment beyond the calendar.
std::vector<DateGroup> DateGroupsAt(std::int64_t now);

/// The partners by how long ago there were messages with them.
class CShowByDateTabItem final : public ITreeTabItem {
 public:
  CShowByDateTabItem(IHisPublisher& publisher, const UIComponentPtr& tabControl,
                     const UIComponentPtr& page, const CString& caption, int index);

  /// The tree stays empty until the tab is first shown or refreshed.
  HRESULT Init(UIComponentPtr listView, const TreeItemFactories& factories);
  HRESULT Refresh() override;
  /// Has the tree built anew when the tab is next shown.
  void MarkDirty() { dirty_ = true; }
  HRESULT OnTabChanged(const TabChangedEvent& event) override;

  /// A partner may be in several date groups: this loads the first whose caption, count included,
  /// sorts first among those that list the partner as a contact or a number, else as a tribe, else
  /// as a multi-chat. S_OK also when none does.
  HRESULT ExpandItemByUid(const CString& uid) override;
  /// Loads and opens the date group of that caption; S_FALSE when there is none.
  HRESULT ExpandItemByGid(const CString& caption);
  /// The date group whose caption, count included, is `caption`.
  ListItemPtr FindItemByGid(const CString& caption) const;

 private:
  /// The root and the date groups.
  bool CanHoldMembers(const ListItemPtr& item) const override {
    return !ReadItemParent(item) || ReadItemKind(item) == HisNodeType::kDateGroup;
  }
  void ConstructDateNodes();
  void ConstructADateNode(const ListItemPtr& root, int dateKind, const DateGroup& group);
  /// Gives a date group its members and answers their number.
  std::size_t AddDateContact(const ListItemPtr& node, TimeRange range);

  bool dirty_ = true;
};
