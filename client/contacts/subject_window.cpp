/*
 * Shows a Subject as a small window or card, and keeps one window for each key. SetSubject
 * rebuilds the whole content from labels, while the frame, the stretch and the close button from
 * the constructor stay. A closed window deletes itself, so SubjectWindows holds QPointers and
 * Prepare makes a new window where the old one is gone or closed. Prepare does not show anything:
 * the caller may still move the window, and then calls Present or shows it by other means.
 */
#include "client/contacts/subject_window.h"

#include <QApplication>
#include <QFormLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

#include "client/contacts/looks.h"
#include "client/panelkit/resources.h"

namespace client {
namespace {

constexpr int kWindowWidth = 380;
constexpr int kMargin = 20;
constexpr int kSpacing = 14;
constexpr int kPictureSide = 56;
constexpr int kLongestText = 200;
constexpr int kLongestOnCard = 40;
constexpr int kLongestWord = 16;
// 380 less two margins of 20 leaves 340 for the width.
constexpr QSize kLargestAnimation{kWindowWidth - 2 * kMargin, 300};

QString Shortened(const QString& text, int length) {
  // The ellipsis comes on top, so the result can be one character longer than `length`.
  return text.size() > length ? text.left(length).trimmed() + u'…' : text;
}

/// `text`, able to wrap inside a long id or address.
QString Wrappable(const QString& text) {
  constexpr QChar kBreak(0x200B);
  QString wrappable;
  int word = 0;
  for (const QChar character : text) {
    // Counts visible ASCII characters in a row. A space or any character outside ASCII starts the
    // count again.
    word = character > ' ' && character <= '~' ? word + 1 : 0;
    // A run of 20 letters gets a zero-width space before the 17th, which then counts as the first
    // of the next run.
    if (word > kLongestWord) {
      wrappable += kBreak;
      word = 1;
    }
    wrappable += character;
  }
  return wrappable;
}

QLabel* NewLabel(const QString& text, const char* role = nullptr) {
  auto* label = new QLabel;
  // Names and mottos can contain angle brackets, which Qt would otherwise try to detect as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  // Cut first, so the added break characters do not count towards the limit.
  label->setText(Wrappable(Shortened(text, kLongestText)));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setProperty("role", role);
  return label;
}

QLayout* NewHead(const Subject& subject, int longest) {
  auto* picture = new QLabel;
  picture->setPixmap(SquarePicture(subject.picture, kPictureSide));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addStretch();
  texts->addWidget(NewLabel(Shortened(subject.name, longest), "heading"));
  if (!subject.motto.isEmpty())
    texts->addWidget(NewLabel(Shortened(subject.motto.simplified(), longest), "muted"));
  texts->addStretch();

  auto* head = new QHBoxLayout;
  head->addWidget(picture, 0, Qt::AlignTop);
  head->addLayout(texts, 1);
  return head;
}

QLayout* NewFacts(const Subject& subject) {
  auto* facts = new QFormLayout;
  facts->setHorizontalSpacing(kSpacing);
  facts->setVerticalSpacing(kSpacing / 2);
  for (const auto& [label, value] : subject.facts) {
    if (value.isEmpty()) continue;
    QLabel* const name = NewLabel(label, "muted");
    // The names of the facts stay on one line; only the values wrap.
    name->setWordWrap(false);
    facts->addRow(name, NewLabel(value));
  }
  return facts;
}

QWidget* NewAnimation(const QString& file) {
  auto* screen = new QLabel;
  screen->setAlignment(Qt::AlignCenter);
  auto* movie = new QMovie(file, {}, screen);
  const QSize size = QImageReader(file).size();
  // The inner call gives the largest size that fits, and boundedTo keeps small pictures from
  // growing: 680 by 400 becomes 340 by 200, while 100 by 80 stays as it is.
  movie->setScaledSize(size.boundedTo(size.scaled(kLargestAnimation, Qt::KeepAspectRatio)));
  screen->setMovie(movie);
  movie->start();
  return screen;
}

}  // namespace

SubjectWindow::SubjectWindow(Form form)
    : QFrame(nullptr, form == Form::kCard ? Qt::ToolTip : Qt::Dialog), form_(form) {
  setObjectName(form == Form::kCard ? "ID_SUBJECT_CARD" : "ID_SUBJECT_WINDOW");
  // Closing destroys the window, so whoever keeps it needs a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_QuitOnClose, false);
  setProperty("role", form == Form::kCard ? "card" : "sheet");

  auto* layout = new QVBoxLayout(this);
  // The layout must not impose its own size: SetSubject fixes that of a window, and the caller
  // chooses that of a card.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kSpacing);
  // SetSubject inserts the content above this stretch, which takes up spare height and keeps the
  // button at the bottom.
  layout->addStretch(1);
  if (form == Form::kCard) return;

  setWindowIcon(panelkit::LoadIcon(kLogoPicture));
  auto* button = new QPushButton(panelkit::TableText("ClientWindow.Close"));
  button->setObjectName("ID_SUBJECT_CLOSE_BUTTON");
  connect(button, &QPushButton::clicked, this, &QWidget::close);
  layout->addWidget(button, 0, Qt::AlignRight);
}

void SubjectWindow::SetSubject(const Subject& subject) {
  setWindowTitle(subject.title);
  // Deleting the old content also takes it out of the layout and destroys its labels and any
  // running animation.
  delete std::exchange(content_, new QWidget(this));
  auto* content = new QVBoxLayout(content_);
  content->setContentsMargins({});
  content->setSpacing(kSpacing);
  content->addLayout(NewHead(subject, form_ == Form::kCard ? kLongestOnCard : kLongestText));
  if (!subject.animation.isEmpty()) content->addWidget(NewAnimation(subject.animation));
  content->addLayout(NewFacts(subject));
  if (!subject.note.isEmpty()) content->addWidget(NewLabel(subject.note, "note"));
  static_cast<QBoxLayout*>(layout())->insertWidget(0, content_);
  // A child added to a window that is already visible stays hidden until it is shown.
  content_->show();

  if (form_ == Form::kCard) return;
  setFixedSize(kWindowWidth, HeightAt(kWindowWidth));
}

int SubjectWindow::HeightAt(int width) const {
  // Fonts and margins from the style apply only after polishing. Measured earlier, the height
  // could be wrong for a window that was never shown.
  ensurePolished();
  return layout()->totalHeightForWidth(width);
}

void SubjectWindow::Present() {
  const QWidget* const active = QApplication::activeWindow();
  // Centres on the active window only when this one is hidden and nobody has placed it: move()
  // sets WA_Moved, so a position chosen by the caller stays.
  if (active && isHidden() && !testAttribute(Qt::WA_Moved)) {
    move(KeptOnScreen({active->geometry().center() - rect().center(), size()}).topLeft());
  }
  // Also restores a minimised window, which raise() alone would not do.
  showNormal();
  raise();
  // A card leaves the keyboard focus where it was.
  if (form_ == Form::kWindow) activateWindow();
}

void SubjectWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) close();
}

SubjectWindows::~SubjectWindows() {
  // Entries of windows that have closed are null, and deleting null does nothing.
  for (const auto& [key, window] : windows_) delete window;
}

SubjectWindow& SubjectWindows::Prepare(const CString& key, const Subject& subject,
                                       SubjectWindow::Form form) {
  // Adds a null entry for a new key. Entries stay after their window is gone and are filled again
  // later.
  QPointer<SubjectWindow>& window = windows_[key];
  // One that was closed is only waiting to be deleted.
  if (!window || (window->isHidden() && form == SubjectWindow::Form::kWindow)) {
    // Deleting at once also drops the deletion still pending. A window that was prepared but never
    // shown is replaced in the same way, while a hidden card is used again.
    delete window;
    window = new SubjectWindow(form);
  }
  // A window that is kept also keeps the form it was made with; `form` shapes only a new one.
  window->SetSubject(subject);
  return *window;
}

}  // namespace client
