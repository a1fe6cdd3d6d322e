/*
 * Drives a check box, a tab strip, a list, a label and a balloon both as client code and as a user
 * would, and checks the state and the events that result. Commands and properties go in through
 * the component, clicks and keys through a widget's object name, and the window's page records
 * what comes back. Show() empties that record, so the events a test lists after calling it are
 * those raised since then.
 */
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTreeWidget>

#include "fixture.h"

namespace {

// Setting Check by program raises no event: three sets and three clicks leave three reports. A
// click takes 2 (mixed) to 1, 0 to 1 and 1 to 0, so a user can leave the mixed state but not enter
// it.
TEST_F(Panelkit, AClickNeverMakesACheckBoxMixed) {
  Show();
  const auto box = window_->Child(L"ID_ANNALEX_SELALL_CHECKBOX");
  std::vector<int> reported;
  window_->onEvent = [&](const UIEvent&) {
    reported.push_back(IntProperty(box, L"Check"));
    return true;
  };
  for (const int before : {2, 0, 1}) {
    CUICallHelper(box).SetProperty(L"Check", before);
    EXPECT_EQ(IntProperty(box, L"Check"), before);
    Click("ID_ANNALEX_SELALL_CHECKBOX");
  }
  EXPECT_THAT(reported, ElementsAre(1, 1, 0));
}

TEST_F(Panelkit, TabsMayShareAPageWhichFollowsTheirStrip) {
  const auto shared = LoadPage(L"ChatMsgPage", L"ID_ANNALEX_CHATMSG_PAGE");
  const auto other = LoadPage(L"InitPage", L"ID_ANNALEX_GROUP_LISTVIEW");
  const auto strip = window_->Child(L"ID_ANNALEX_HISMSG_TAB");
  int index = 0;
  // Tabs 0 and 1 get the same page, so moving between them must leave that page visible, although
  // it belongs to the tab being left as well.
  for (const auto& page : {shared, shared, other}) {
    Send(strip, UICommand::kTabAddPage,
         {{L"szItem", L"Tab"}, {L"Item", index++}, {L"pTabPage", page->GetUIComponent()}});
  }
  const auto visible = [&] {
    return std::pair(shared->IsUIComponentVisible(), other->IsUIComponentVisible());
  };
  EXPECT_EQ(window_->Count(UIEventId::kTabChanged), 0);
  CUICallHelper(strip).put_Visible(false);
  EXPECT_EQ(visible(), std::pair(false, false));
  CUICallHelper(strip).put_Visible(true);
  Show();

  Send(strip, UICommand::kSelectItem, {{L"Item", 0}});
  ClickTab("ID_ANNALEX_HISMSG_TAB", 1);
  EXPECT_EQ(visible(), std::pair(true, false));
  Send(strip, UICommand::kSelectItem, {{L"Item", 2}});
  EXPECT_EQ(visible(), std::pair(false, true));
  Send(strip, UICommand::kTabRemove, {{L"Item", 2}});
  EXPECT_EQ(visible(), std::pair(true, false));
  EXPECT_EQ(strip->Command(UICommand::kSelectItem, ParamOf({{L"Item", 2}}).get()), E_INVALIDARG);
  Send(strip, UICommand::kTabRemoveAll);

  std::vector<std::int64_t> announced;
  for (const auto& change : window_->Seen<TabChangedEvent>()) {
    EXPECT_EQ(change.tabControl, strip.get());
    announced.push_back(change.index);
  }
  // Selecting by command is announced just as a click is: 0 by command, 1 by click, 2 by command.
  // The last 1 comes from removing the selected tab 2, which selects its neighbour. The refused
  // selection and kTabRemoveAll add nothing.
  EXPECT_THAT(announced, ElementsAre(0, 1, 2, 1));

  const int width = IntProperty(strip, L"Width");
  CUICallHelper(strip).SetProperty(L"Width", width + 60);
  Resize(1300, 700);
  EXPECT_EQ(IntProperty(strip, L"Width"), width + 60);
}

TEST_F(Panelkit, AListReportsChecksAndActivationsAndHoldsItsRowsData) {
  const auto page = LoadPage(L"InitPage", L"ID_ANNALEX_GROUP_LISTVIEW");
  const auto list = page->GetUIComponent();
  Show();
  for (const int column : {0, 1}) {
    Send(list, UICommand::kListInsertColumn, {{L"Col", column}, {L"Width", 100}});
  }
  for (const int row : {0, 1, 2}) {
    // A position beyond the end appends: 0, 5 and 10 become rows 0, 1 and 2. Result tells the real
    // row, which the later commands need.
    const auto reply = Send(list, UICommand::kListInsertImageItem, {{L"Item", 5 * row}});
    EXPECT_EQ(reply->GetProperty(L"Result").ToInt(), row);
    Send(list, UICommand::kListSetItemText, {{L"Item", row}, {L"SubItem", 1}, {L"Text", row}});
  }
  EXPECT_THAT(ColumnTexts("ID_ANNALEX_GROUP_LISTVIEW", 1), ElementsAre("0", "1", "2"));
  Resize(1400, 700);
  // Both columns were inserted with width 100, so after a resize they share the list evenly: the
  // widths act as proportions, not as pixels.
  EXPECT_EQ(Find<QTreeWidget>("ID_ANNALEX_GROUP_LISTVIEW")->columnWidth(0),
            RectOf(list).Width() / 2);

  Send(list, UICommand::kListSetCheck, {{L"Index", 0}, {L"Check", std::int16_t(-1)}});
  ClickRowCheck("ID_ANNALEX_GROUP_LISTVIEW", 1);
  DoubleClickRow("ID_ANNALEX_GROUP_LISTVIEW", 2);
  // Keys act on the current row. The double click left row 2 current, Up moves to row 1, Space
  // unchecks the box that the click had checked, and Return opens that row.
  PressKey("ID_ANNALEX_GROUP_LISTVIEW", Qt::Key_Up);
  PressKey("ID_ANNALEX_GROUP_LISTVIEW", Qt::Key_Space);
  PressKey("ID_ANNALEX_GROUP_LISTVIEW", Qt::Key_Return);
  std::vector<std::string> told;
  for (const NotifyEvent& notice : window_->Seen<NotifyEvent>()) {
    const bool opens = notice.code == NotifyEvent::Code::kListItemActivate;
    told.push_back((opens ? "open " : "check ") + std::to_string(notice.row));
  }
  EXPECT_THAT(told, ElementsAre("check 0", "check 1", "open 2", "check 1", "open 1"));
  for (const auto& [row, check] : {std::pair(0, -1), std::pair(1, 0)}) {
    const auto reply = Send(list, UICommand::kListGetCheck, {{L"Index", row}});
    EXPECT_EQ(reply->GetProperty(L"Result").ToInt(), check);
  }

  // Opening a row replaces the rows, in the middle of the click.
  const auto rows = list.As<IUIListView>();
  auto data = MakeCom<Page>(L"", L"");
  const WeakPtr<IUIEventPoint> weakData(data.get());
  EXPECT_EQ(rows->SetItemData(3, data.get()), E_INVALIDARG);
  rows->SetItemData(0, data.get());
  data = nullptr;
  EXPECT_TRUE(weakData.Lock());
  // The list raises its events to its own page first, so this handler empties the list while the
  // double click is still being handled. The rows must let go of their data then: after data was
  // set to null, the list held the last reference.
  page->onEvent = [&](const UIEvent&) { return SUCCEEDED(rows->Clear()); };
  DoubleClickRow("ID_ANNALEX_GROUP_LISTVIEW", 0);
  EXPECT_FALSE(weakData.Lock());
}

TEST_F(Panelkit, AListShowsANamesEndOfParagraphAsASpaceAndKeepsTheName) {
  const auto page = LoadPage(L"InitPage", L"ID_ANNALEX_GROUP_LISTVIEW");
  const auto list = page->GetUIComponent();
  Send(list, UICommand::kListInsertColumn, {{L"Col", 0}, {L"Width", 100}});
  const CString name = L"Tomas\x85\u202ELindqvist";
  Send(list, UICommand::kListInsertImageItem, {{L"Item", 0}, {L"String", name}});
  const auto* widget = Find<QTreeWidget>("ID_ANNALEX_GROUP_LISTVIEW");
  const auto* looks = dynamic_cast<const QStyledItemDelegate*>(widget->itemDelegate());
  ASSERT_TRUE(looks);
  const QVariant text = widget->topLevelItem(0)->data(0, Qt::DisplayRole);
  EXPECT_EQ(ToCString(text.toString()), name);
  // The model keeps the raw name, and the delegate changes it for display alone. The next-line
  // character \x85 becomes a space, and the isolates U+2068 and U+2069 confine the right-to-left
  // override U+202E to the name.
  EXPECT_EQ(ToCString(looks->displayText(text, {})), L"\u2068Tomas \u202ELindqvist\u2069");
}

TEST_F(Panelkit, MarkupInACaptionOrATipStaysText) {
  const CString markup = L"<b>bold</b> <img src=x>";
  const CUICallHelper label(window_->Child(L"ID_ANNALEX_PAGEINDEX_LABEL"));
  label.put_Caption(markup);
  TipForCtrl::Show(label.get_Hwnd(), markup);

  const auto* widget = Find<QLabel>("ID_ANNALEX_PAGEINDEX_LABEL");
  // Read as rich text, the caption would lose its tags and need less room than the literal string
  // does.
  EXPECT_GE(widget->sizeHint().width(), GetTextWidth(label.get_Hwnd(), markup));
  QTextDocument tip;
  tip.setHtml(widget->toolTip());
  EXPECT_EQ(ToCString(tip.toPlainText()), markup);
}

TEST_F(Panelkit, ABalloonStaysInsideItsOwnerAndGoesByClickOrTime) {
  CSimpleToolTip tip(L"balloon", window_->GetUIComponent()->GetHwnd());
  tip.SetClickDestroyFlag(true);
  tip.ShowTip(L"Long enough to be wrapped at the given width, more than once.", 1040, 30, 200);
  Show();
  EXPECT_TRUE(FindControl("ID_ANNALEX_DLG")->rect().contains(FindControl("balloon")->geometry()));
  Click("balloon");
  EXPECT_FALSE(tip.IsShow());

  tip.EnableAutoDestroy(true);
  tip.SetAutoDestroyTime(1);
  tip.ShowTip(L"Again", 10, 30, 200);
  EXPECT_TRUE(tip.IsShow());
  EXPECT_TRUE(WaitFor([&] { return !tip.IsShow(); }));

  // The tip keeps an owner handle that is no longer valid, so ShowTip must show nothing.
  window_->DestroyUIComponent();
  tip.ShowTip(L"Too late", 10, 30, 200);
  EXPECT_FALSE(tip.IsShow());
}

}  // namespace
