#pragma once

#include "browsing/tree_tab.h"

/// The types that the whole history of a partner is made of, separated by blanks.
CString GetAllMsgTypes();

/// The types of the history of a partner of `kind`, separated by blanks; `contactTypes` are those
/// that show under a contact's node. A partner of another kind with the same id has none of them.
CString HistoryTypesOf(HisNodeType kind, const CString& contactTypes);

/// The history that checked rows of the start page stand for:
/// - a partner: its messages, within the span of the date group that lists it, if one does;
/// - a group, or a date group within its span: the messages of every partner below it;
/// - a folder under the System folder: every message of its type; a subscriber: its messages.
///
/// Partners of different kinds may share an id; each row leaves the others' messages alone.
class RowDeletion {
 public:
  /// Loads the groups among `rows`, which are children of `parent` in `tree`. `contactTypes` are
  /// the types that show under a contact's node. Throws on failure.
  RowDeletion(ITreeTabItem& tree, const ListItemPtr& parent, const std::vector<ListItemPtr>& rows,
              CString contactTypes);

  /// Deletes; the first failure throws and leaves the rest undone.
  void Run(const CComPtr<IMsgStoreTaskService>& store) const;

 private:
  /// One request to the store.
  struct Step {
    HisNodeType kind;
    CString types;
    /// Nothing for every partner.
    std::optional<PaStringVector> uids;
    TimeRange range;
  };

  /// With `shownTypesOnly`, a partner that is no contact loses only what its node shows.
  void AddPartners(const std::vector<ListItemPtr>& partners, TimeRange range, bool shownTypesOnly);
  void AddFolder(const ListItemPtr& folder);

  CString contactTypes_;
  std::vector<Step> steps_;
};
