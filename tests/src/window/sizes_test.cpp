/*
 * Resizes the main window and several dialogs from outside and then measures the controls in them.
 * LayoutFaults walks the visible controls and returns one text per problem, so an empty list is a
 * pass and a failed expectation prints what is wrong. Both tests ask for less than the minimum
 * size and expect to end up at exactly that minimum. A dialog's handler is set before the click
 * that opens it, because that click returns only when the modal dialog has closed.
 */
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeView>
#include <QWindow>

#include "client/store/profile.h"
#include "fixture.h"

inline void PrintTo(const QSize& size, std::ostream* out) {
  *out << size.width() << 'x' << size.height();
}

namespace {

using namespace ui_test;
using testing::IsEmpty;

/// The text that `edit` shows while it is empty fits, and so does the width that its layout gives.
int WidthNeededBy(const QLineEdit& edit) {
  const QFontMetrics metrics(edit.font());
  // The size hint is 17 'x' wide, plus the frame and the padding.
  const int padding = edit.sizeHint().width() - 17 * metrics.horizontalAdvance('x');
  // With an 'x' 7 wide and a hint of 131, the padding is 131 - 119 = 12, so a placeholder 150 wide
  // needs 162.
  return std::max({edit.minimumSizeHint().width(), edit.minimumWidth(),
                   padding + metrics.horizontalAdvance(edit.placeholderText())});
}

/// What is cut or covered among the controls that show in `window`: a text that does not fit, a
/// control that reaches out of its box, two that overlap.
QStringList LayoutFaults(QWidget* window) {
  QStringList faults;
  QWidgetList controls;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    // Controls on a hidden page do not count. Child windows turn up in findChildren too, but they
    // have a layout and coordinates of their own.
    if (!control->isVisibleTo(window) || control->window() != window) continue;
    auto* edit = qobject_cast<QLineEdit*>(control);
    // The edit inside a spin box is measured as part of the spin box.
    if (edit && qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) continue;
    auto* label = qobject_cast<QLabel*>(control);
    const bool hasText = qobject_cast<QAbstractButton*>(control) || label ||
                         qobject_cast<QComboBox*>(control) || qobject_cast<QTabBar*>(control) ||
                         qobject_cast<QAbstractSpinBox*>(control);
    if (!hasText && !edit) continue;
    controls << control;

    const QString name = control->objectName().isEmpty() ? control->metaObject()->className()
                                                         : control->objectName();
    const bool wraps = label && label->wordWrap();
    // A wrapping label has no width of its own to ask for; its height follows from the width that
    // it was given.
    const QSize need(
        edit    ? WidthNeededBy(*edit)
        : wraps ? 0
                : control->sizeHint().width(),
        wraps ? label->heightForWidth(control->width()) : control->sizeHint().height());
    if (control->width() < need.width() || control->height() < need.height()) {
      faults << QString("%1 is %2x%3 of %4x%5")
                    .arg(name)
                    .arg(control->width())
                    .arg(control->height())
                    .arg(need.width())
                    .arg(need.height());
    }
    // Climbs to the window, because a box that holds the control whole may itself be cut by its
    // parent. Both rectangles are in the parent's coordinates. The first fault ends the climb.
    for (const QWidget* part = control; part != window; part = part->parentWidget()) {
      if (!part->parentWidget()->rect().contains(part->geometry())) {
        faults << name + " reaches out of " + part->parentWidget()->objectName();
        break;
      }
    }
  }
  // The trees elide a label that does not fit.
  for (const QTreeView* tree : window->findChildren<QTreeView*>()) {
    if (!tree->isVisibleTo(window)) continue;
    // Goes through the rows that are expanded; an empty tree gives an invalid index at once.
    for (QModelIndex row = tree->model()->index(0, 0); row.isValid(); row = tree->indexBelow(row)) {
      // The left edge includes the row's indentation: a label 130 wide that starts at 40 ends at
      // 170, and is cut in a viewport 160 wide.
      const int right = tree->visualRect(row).left() + tree->sizeHintForIndex(row).width();
      if (right > tree->viewport()->width()) {
        faults << tree->objectName() + " cuts " + row.data().toString();
      }
    }
  }
  // Controls with different parents can be compared only in the window's coordinates.
  const auto placeOf = [&](const QWidget* control) {
    return QRect(control->mapTo(window, QPoint()), control->size());
  };
  for (qsizetype i = 0; i < controls.size(); ++i) {
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      const QWidget* one = controls[i];
      const QWidget* other = controls[j];
      // A control inside another one overlaps it by design.
      if (one->isAncestorOf(other) || other->isAncestorOf(one)) continue;
      // Neighbours that merely touch are fine: one 50 wide at 0 ends at 49, and the next may start
      // at 50.
      if (placeOf(one).intersects(placeOf(other))) {
        faults << one->objectName() + " covers " + other->objectName();
      }
    }
  }
  return faults;
}

/// As a desktop does that ignores the window's size hints.
void ResizeFromOutside(QWidget* window, QSize size) {
  // QWidget::resize would apply the minimum size itself, so this goes to the native window's
  // handle, which exists only once the window has been created.
  window->windowHandle()->resize(size);
  Settle();
}

class SizesTest : public HistoryTest {};

TEST_F(SizesTest, TheWindowStaysAtLeastAsLargeAsShowsEveryControlWhole) {
  AddMany(L"IM", kBob, L"bob", 5000);
  Add(L"IM", kBob, L"needle");
  Open();
  QWidget* root = FindControl(kRoot);
  const QSize least = root->minimumSize();
  // The states run in this order on one window, so each starts from what the one before it left.
  // The first is the window as it opens.
  const boost::function<void()> states[] = {
      [] {},
      [] { SelectNode("All contacts/Friends/Bob"); },
      [] { SelectNode("All contacts/Friends"); },
      [] { SelectNode("System messages/Notices"); },
      [] {
        Type(kKeywordEdit, "needle");
        Click("ID_ANNALEX_SEARCH_BUTTON");
      },
      [] {
        ShowDateTree();
        for (const QString& group : ChildLabels("All dates")) ChildLabels("All dates/" + group);
      },
  };
  for (const auto& enter : states) {
    enter();
    SCOPED_TRACE(SelectedNode().toStdString());
    ResizeFromOutside(root, {500, 300});
    // This equality also needs a minimum of at least 500 by 300; a smaller one would let the
    // window keep the size that was asked for.
    EXPECT_EQ(root->size(), least);
    EXPECT_THAT(LayoutFaults(root), IsEmpty());
    ResizeFromOutside(root, {1600, 1000});
    EXPECT_EQ(root->size(), QSize(1600, 1000));
    EXPECT_THAT(LayoutFaults(root), IsEmpty());
  }
}

TEST_F(SizesTest, EachDialogShowsEveryControlWholeAndKeepsItsSize) {
  CIMTextMessage link = Message(L"IM", kBob, L"link");
  link.contentex = L"\\Tsee https://example.org/a now";
  GetProfile().AddMessages({link});
  Open();
  const auto check = [](QWidget* dialog) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    const QSize least = dialog->minimumSize();
    ResizeFromOutside(dialog, {200, 100});
    EXPECT_EQ(dialog->size(), least);
    EXPECT_THAT(LayoutFaults(dialog), IsEmpty());
  };
  // Closing the dialog ends its modal loop, which lets the click that opened it return.
  const auto checkAndClose = [&](QWidget* dialog) {
    check(dialog);
    dialog->close();
  };

  InNextDialog("ID_ADVSEARCH_DLG", checkAndClose);
  Click("ID_ANNALEX_ADVSEARCH_BUTTON");
  // Without and with the list of kinds.
  for (const char* node : {"All contacts/Friends/Bob", "Junk"}) {
    SelectNode(node);
    InNextDialog("ID_BACKUPMSG_DLG", checkAndClose);
    Click("ID_ANNALEX_BACKUP_BUTTON");
  }
  SelectNode("All contacts/Friends/Bob");
  InNextDialog("ID_REPORTMSG_DLG", checkAndClose);
  Click("ID_ANNALEX_REPORT_BUTTON");

  // The prompt may open after ClickInPage has returned, so the test waits for this flag, which is
  // set once the checks are done.
  bool prompted = false;
  InNextDialog("ID_UNSAFEURLPROMPT_DLG", [&](QWidget* dialog) {
    checkAndClose(dialog);
    prompted = true;
  });
  ClickInPage(Entry("link") + " .body a");
  ASSERT_TRUE(WaitFor([&] { return prompted; }));

  // One click leads through all three dialogs, so their handlers must be in place before it.
  InNextDialog("ID_BACKUPMSG_DLG", [](QWidget*) { Click("ID_BACKUPMSG_OK_BUTTON"); });
  AnswerFileDialog(files.Path() / "history.wmd");
  InNextDialog("ID_PROGRESS_DLG", [&](QWidget* dialog) {
    // Waits for the button first, so that the check measures it too.
    ASSERT_TRUE(WaitFor([] { return IsShown("ID_PROGRESS_DLG_OK_BUTTON"); }));
    check(dialog);
    Click("ID_PROGRESS_DLG_OK_BUTTON");
  });
  Click("ID_ANNALEX_BACKUP_BUTTON");
}

}  // namespace
