// The contacts that a search box suggests, and the list that shows them.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <vector>

#include <boost/function.hpp>

#include "client/api/contact_views.h"

namespace client {

/// At most `limit` of those whose name, own name or short id holds `typed`, in any case. Those
/// where it stands at the start come first, and each part is sorted by name.
std::vector<ContactInfo> MatchContacts(const ContactInfoMap& contacts, const CString& typed,
                                       std::size_t limit);

/// A list under an edit, which keeps the focus. While it is open the arrow keys move in it, Enter
/// or a click chooses, and Escape or turning elsewhere closes it. Enter without a marked row closes
/// it and goes on to the edit.
class SuggestionList final : public QFrame {
 public:
  /// Called when the list has closed.
  using Chosen = boost::function<void(const ContactInfo& contact)>;

  /// The edit owns the list.
  SuggestionList(QWidget* edit, Chosen chosen);

  /// `place` is on the screen; where a side is `kPopupSideUnset` the list follows the edit.
  void Open(const QString& heading, std::vector<ContactInfo> contacts, const RECT& place);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place(const RECT& place);
  /// True when the key is consumed.
  bool OnKey(int key);
  void Choose(int row);

  Chosen chosen_;
  std::vector<ContactInfo> contacts_;
  QLabel* heading_ = new QLabel(this);
  QListWidget* rows_ = new QListWidget(this);
};

}  // namespace client
