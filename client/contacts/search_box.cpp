#include <QLineEdit>
#include <QPointer>

#include "client/api/contact_views.h"
#include "client/api/ui_framework.h"
#include "client/contacts/suggestion_list.h"
#include "client/panelkit/resources.h"
#include "platform/desktop/qt_bridge.h"

namespace {

constexpr std::size_t kMostSuggestions = 50;

/// A number, a tribe and a multi-chat have no short id, and the contact list cannot name them.
/// Their text is their id, by which the owner tells them from a contact.
ContactSuggestion SuggestionOf(const ContactInfo& contact) {
  return {contact.shortUid == contact.uid ? contact.uid : contact.dispName, contact.uid};
}

}  // namespace

CString ISearchContacts::GetTipText() {
  return ToCString(panelkit::TableText("SearchContactsWndNew.tip"));
}

class SearchContactsUtils::Box {
 public:
  ~Box() { delete list; }

  /// Both are null before `Init`, and once the edit is destroyed.
  QPointer<QLineEdit> edit;
  QPointer<client::SuggestionList> list;
  ISearchContacts* owner = nullptr;
  CString notFound;
};

SearchContactsUtils::SearchContactsUtils() : box_(std::make_unique<Box>()) {}

SearchContactsUtils::~SearchContactsUtils() = default;

HRESULT SearchContactsUtils::Init(IUIComponent* edit, ISearchContacts* owner, const CString& hint,
                                  const CString& tip) {
  if (!edit || !owner) return E_POINTER;
  auto* const line = qobject_cast<QLineEdit*>(WidgetOf(edit->GetHwnd()));
  if (!line) return E_INVALIDARG;

  line->setPlaceholderText(ToQString(hint));
  if (!tip.empty()) TipForCtrl::Show(edit->GetHwnd(), tip);
  delete box_->list;
  box_->edit = line;
  box_->owner = owner;
  box_->list = new client::SuggestionList(
      line, [owner](const ContactInfo& contact) { owner->OnSelectItem(SuggestionOf(contact)); });
  return S_OK;
}

void SearchContactsUtils::SetNotFoundString(const CString& text) { box_->notFound = text; }

void SearchContactsUtils::HandleEditCmd(const CommandEvent& command) {
  if (command.code == CommandEvent::Code::kKillFocus) DestroyExtraWnds();
  if (command.code != CommandEvent::Code::kChange || !box_->edit) return;

  const CString typed = GetCaption().Trimmed();
  // A text that the program has set does not count as modified.
  if (!box_->edit->isModified() || typed.empty()) return DestroyExtraWnds();
  const ContactInfoMap* const contacts = box_->owner->GetContactMap();
  if (!contacts) return DestroyExtraWnds();

  auto matches = client::MatchContacts(*contacts, typed, kMostSuggestions);
  const CString heading = matches.empty() ? box_->notFound : box_->owner->GetTipText();
  if (matches.empty() && heading.empty()) return DestroyExtraWnds();
  box_->list->Open(ToQString(heading), std::move(matches), box_->owner->GetContactPopupRect());
}

CString SearchContactsUtils::GetCaption() const {
  return box_->edit ? ToCString(box_->edit->text()) : CString();
}

void SearchContactsUtils::SetCaption(const CString& caption) {
  DestroyExtraWnds();
  if (!box_->edit) return;
  box_->edit->setText(ToQString(caption));
  // Of a long name the start says most.
  if (box_->edit) box_->edit->setCursorPosition(0);
}

void SearchContactsUtils::DestroyExtraWnds() {
  if (box_->list) box_->list->hide();
}
