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

  /// A partner may be in several date groups. This and the finders prefer the group that held the
  /// selection before the last `Refresh`, so that a refresh does not move the user to another
  /// period.
  HRESULT ExpandItemByUid(const CString& uid) override;

 private:
  ListItemPtr PreferredGroup() const override { return FindDateGroupItem(preferredDateKind_); }
  void ConstructDateNodes();
  void ConstructADateNode(const ListItemPtr& root, int dateKind, const DateGroup& group);
  /// Gives a date group its members and answers their number.
  std::size_t AddDateContact(const ListItemPtr& node, TimeRange range);

  bool dirty_ = true;
  /// 0 for none.
  std::int64_t preferredDateKind_ = 0;
};
