#pragma once

#include "browsing/tree_tab.h"

/// The types that a ticked partner's history is made of, separated by blanks.
CString GetAllMsgTypes();

/// A tribe and a multi-chat may have the same id, and a message of either kind is told from the
/// other's only by its type. These are the types of the partners of other kinds than `kind` that
/// may have the id of a partner of `kind`: that partner's history has none of them.
std::vector<CString> NamesakeTypesOf(HisNodeType kind);

/// `types` without those in `left`, separated by blanks.
CString TypesWithout(const std::vector<CString>& types, const std::vector<CString>& left);

/// The history that checked rows of the start page stand for:
/// - a partner: its messages, within the span of the date group that lists it, if one does;
/// - a group, or a date group within its span: the messages of every partner below it;
/// - a folder under the System folder: every message of its type; a subscriber: its messages.
///
/// Partners of different kinds may share an id; each row leaves the others' messages alone.
class RowDeletion {
 public:
  /// Loads the groups among `rows`, which are children of `parent` in `tree`. Throws on failure.
  RowDeletion(ITreeTabItem& tree, const ListItemPtr& parent, const std::vector<ListItemPtr>& rows);

  /// Deletes, and answers the result of the last call to the store, or of the last notice that
  /// went before one; S_OK when there was none. The first failure of those throws and leaves the
  /// rest undone. The client hears of a checked partner before its history goes, and of the
  /// partners below a group only once theirs has gone; a failure to tell them is logged and ends
  /// nothing.
  HRESULT Run(const CComPtr<IMsgStoreTaskService>& store) const;

 private:
  /// One request to the store.
  struct Step {
    HisNodeType kind;
    CString types;
    /// Nothing for every partner.
    std::optional<PaStringVector> uids;
    TimeRange range;
    /// Whether the client hears of the partners before their history goes, rather than after.
    bool tellFirst = false;
  };

  /// With `shownTypesOnly`, a partner that is no contact loses only what its node shows.
  void AddPartners(const std::vector<ListItemPtr>& partners, TimeRange range, bool shownTypesOnly,
                   bool tellFirst);
  void AddFolder(const ListItemPtr& folder);

  std::vector<Step> steps_;
};
