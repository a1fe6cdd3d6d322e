/*
 * Finds the contacts that fit a typed text and offers them in a list below an edit that keeps the
 * keyboard focus. Open fills the rows from a vector of contacts, places the window and shows it.
 * While it is visible an application-wide event filter hands the edit's keys to OnKey and watches
 * for clicks and window changes that should close it. A key or a click ends in Choose, which hides
 * the list before it calls back.
 */
#include "client/contacts/suggestion_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "client/contacts/looks.h"
#include "client/contacts/tree_model.h"
#include "client/contacts/tree_row.h"
#include "platform/desktop/qt_bridge.h"

namespace client {
namespace {

constexpr int kVisibleRows = 8;
constexpr int kLeastWidth = 240;

// Gives "Ann (1234)" for a contact with a name, and just "1234" when the name is empty or the same
// as the id. Simplifying turns line breaks in a name into spaces, so the label stays on one line.
QString LabelOf(const ContactInfo& contact) {
  const CString& id = contact.shortUid.empty() ? contact.uid : contact.shortUid;
  const bool named = !contact.dispName.empty() && contact.dispName != id;
  return ToQString(named ? Format(L"%s (%s)", contact.dispName, id) : id).simplified();
}

}  // namespace

std::vector<ContactInfo> MatchContacts(const ContactInfoMap& contacts, const CString& typed,
                                       std::size_t limit) {
  const CString wanted = typed.Lowered();
  std::vector<std::pair<bool, const ContactInfo*>> matches;
  for (const auto& [uid, contact] : contacts) {
    // The earliest hit in the three texts counts. For "an", the name "Dana" gives 1 and the nick
    // "Ann" gives 0, so the contact ranks with those that start with the text. A text without a
    // hit gives npos, which loses to any real position.
    const std::size_t at =
        std::min({contact.dispName.Lowered().find(wanted), contact.nick.Lowered().find(wanted),
                  contact.shortUid.Lowered().find(wanted)});
    if (at != CString::npos) matches.emplace_back(at == 0, &contact);
  }
  // Being stable, the sort leaves contacts with equal names in the order of the map.
  std::ranges::stable_sort(matches, [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first;
    return a.second->dispName.CompareNoCase(b.second->dispName) < 0;
  });
  std::vector<ContactInfo> best;
  for (const auto& match : matches) {
    if (best.size() < limit) best.push_back(*match.second);
  }
  return best;
}

SuggestionList::SuggestionList(QWidget* edit, Chosen chosen)
    : QFrame(edit, Qt::ToolTip), chosen_(std::move(chosen)) {
  setObjectName("suggestions");
  setProperty("role", "suggestions");
  heading_->setProperty("role", "muted");
  heading_->setTextFormat(Qt::PlainText);
  // A click on a row must not take the focus from the edit, or typing there would stop.
  rows_->setFocusPolicy(Qt::NoFocus);
  rows_->setItemDelegate(new TreeRow(this));
  rows_->viewport()->setAttribute(Qt::WA_Hover);
  rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(rows_, &QListWidget::clicked, this, [this](const auto& index) { Choose(index.row()); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(heading_);
  layout->addWidget(rows_);
}

void SuggestionList::Open(const QString& heading, std::vector<ContactInfo> contacts,
                          const RECT& place) {
  contacts_ = std::move(contacts);
  heading_->setText(heading);
  rows_->clear();
  // Row n shows contacts_[n]; Choose relies on this, so the rows must not be sorted or filtered on
  // their own.
  for (const ContactInfo& contact : contacts_) {
    auto* row = new QListWidgetItem(LabelOf(contact), rows_);
    row->setData(Qt::DecorationRole, SquarePicture(contact.portrait, TreeModel::kIconSide));
  }
  // Fits the rows exactly up to 8 and scrolls beyond that.
  rows_->setFixedHeight(std::min(rows_->count(), kVisibleRows) * rows_->sizeHintForRow(0));
  Place(place);
  show();
}

void SuggestionList::Place(const RECT& place) {
  const QWidget* const edit = parentWidget();
  const RECT around = ToRect({edit->mapToGlobal(QPoint()), edit->size()});
  const auto sideOr = [](int side, int own) { return side == kPopupSideUnset ? own : side; };
  // The row height was changed just before, so the layout has to be brought up to date here or
  // minimumSizeHint() would give the height of the previous list.
  ensurePolished();
  layout()->activate();
  const int left = sideOr(place.left, around.left);
  const int top = sideOr(place.top, around.bottom);
  // Under an edit 180 wide the list is still 240 wide.
  const int width = std::max(sideOr(place.right, around.right) - left, kLeastWidth);
  const int height = sideOr(place.bottom, top + minimumSizeHint().height()) - top;
  setGeometry(KeptOnScreen({left, top, width, height}));
}

// The newest filter of the application sees a key before the edit's hooks and its window do.
void SuggestionList::showEvent(QShowEvent*) { qApp->installEventFilter(this); }

// The filter sees the events of the whole application, so it is installed only while the list is
// visible.
void SuggestionList::hideEvent(QHideEvent*) { qApp->removeEventFilter(this); }

bool SuggestionList::eventFilter(QObject* watched, QEvent* event) {
  const auto* const widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return widget == parentWidget() && OnKey(static_cast<QKeyEvent*>(event)->key());
    case QEvent::MouseButtonPress:
      // The click itself goes on to its target; it only closes the list on the way.
      if (widget->window() != this && widget != parentWidget()) hide();
      return false;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
      // The list is a window of its own and would stay behind at the old place when the edit's
      // window moves, changes size or hides.
      if (widget == parentWidget()->window()) hide();
      return false;
    default:
      return false;
  }
}

bool SuggestionList::OnKey(int key) {
  const int row = rows_->currentRow();
  const int count = rows_->count();
  switch (key) {
    case Qt::Key_Down:
      // The marking wraps around at both ends. With no row marked the current row is -1, so Down
      // goes to the first row and Up to the last.
      rows_->setCurrentRow(row + 1 < count ? row + 1 : 0);
      return true;
    case Qt::Key_Up:
      rows_->setCurrentRow(row > 0 ? row - 1 : count - 1);
      return true;
    case Qt::Key_Escape:
      hide();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Choose(row);
      return row >= 0;
    default:
      return false;
  }
}

void SuggestionList::Choose(int row) {
  hide();
  // Passes a copy, because the callback may open the list again and so replace contacts_ while it
  // still uses the contact.
  if (row >= 0) chosen_(ContactInfo(contacts_[row]));
}

}  // namespace client
