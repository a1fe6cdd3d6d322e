#pragma once

#include <map>
#include <vector>

#include "browsing/vocabulary.h"
#include "client/api/ui_component.h"

/// The rows of the start page, each of which holds a reference to its tree item. Failures throw.
class StartList {
 public:
  explicit StartList(UIComponentPtr view) : view_(std::move(view)) {}

  /// Replaces the rows with one for each of `items`, unchecked. `withDetails` adds the columns for
  /// a partner's login id and site.
  void Show(const std::vector<ListItemPtr>& items, bool withDetails);

  int RowCount() const;
  /// Null for a row that does not exist.
  ListItemPtr ItemAt(int row) const;
  std::vector<ListItemPtr> CheckedItems() const;
  void CheckAll(bool checked);

  /// True during `Show` and `CheckAll`, when the view reports each row in turn.
  bool IsChanging() const { return changing_; }

 private:
  void AddColumns(bool withDetails);
  void InsertItemHelper(const std::vector<ListItemPtr>& items);
  void AddPartnerRow(int row, const ListItemPtr& item, const std::vector<CString>& sites);
  void AddRow(int row, const ListItemPtr& item, const CString& text, int image);
  /// The picture's place in the view's image list, to which it is added once.
  int ImageOf(const CString& path);

  UIComponentPtr view_;
  std::map<CString, int> images_;
  bool changing_ = false;
};
