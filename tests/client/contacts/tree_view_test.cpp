#include "client/contacts/tree_view.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>

#include "client/api/contact_views.h"
#include "client/contacts/tree_row.h"
#include "fixture.h"
#include "platform/library.h"

namespace {

using namespace ui_test;
using client::TreeItem;
using testing::ElementsAre;
using testing::IsEmpty;

CString NameOf(const ListItemPtr& item) {
  CString name = L"(none)";
  if (item) item->GetName(name);
  return name;
}

// Keeps the texts that are drawn on it, in the order of drawing.
class TextRecorder final : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  QString Drawn() const { return engine_.drawn.join('|'); }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return 600;
      case PdmHeight:
        return 40;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatioScaled:
        return devicePixelRatioFScale();
      case PdmDevicePixelRatio:
        return 1;
      default:
        return 96;
    }
  }

 private:
  struct Engine final : QPaintEngine {
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { drawn << item.text(); }
    Type type() const override { return User; }
    QStringList drawn;
  };
  mutable Engine engine_;
};

class TreeViewTest : public ContactsTest {
 protected:
  TreeViewTest() {
    Listen({UIEventId::kItemChanged, UIEventId::kListViewNotice, UIEventId::kContextMenu},
           [this](const UIEvent& event) { OnEvent(event); });
    tree_->resize(window_.size());
    window_.show();
  }

  ListItemPtr Add(const ListItemPtr& parent, const CString& name) {
    const ListItemPtr item = MakeCom<TreeItem>();
    item->SetName(name);
    EXPECT_EQ(list_.AddItem(parent.get(), item.get()), S_OK);
    return item;
  }

  HRESULT SetState(const ListItemPtr& item, int state) {
    const auto param = CreateXParam();
    param->PutProperty(L"ItemPtr", item);
    param->PutProperty(L"State", state);
    return component_->Command(UICommand::kTreeSetItemState, param.get());
  }

  QRect RowOf(const QString& text) const {
    const auto* model = tree_->model();
    return tree_->visualRect(
        model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchRecursive).value(0));
  }
  QPoint ArrowOf(const QString& text) const {
    return {RowOf(text).left() - tree_->indentation() / 2, RowOf(text).center().y()};
  }

  std::vector<CString> TakeEvents() { return std::exchange(events_, {}); }

  CComPtr<panelkit::Component> component_ = client::TreeView::Create(&window_);
  QTreeView* tree_ = client::TreeView::Of(component_.get());
  CContactListViewPtr list_{component_};
  /// Runs inside each event, with the event's description.
  boost::function<void(const CString& event)> react_;
  RECT portrait_;
  POINT menuPosition_;

 private:
  void OnEvent(const UIEvent& event) {
    CString text;
    if (const auto* change = event.As<ItemChangedEvent>()) {
      text = (change->BecameSelected() ? L"select " : L"leave ") + NameOf(change->item);
    } else if (const auto* menu = event.As<ContextMenuEvent>()) {
      text = L"menu " + NameOf(list_.GetSingleSelectedItem());
      menuPosition_ = menu->position;
    } else if (const auto* notice = event.As<ListViewNotice>()) {
      const bool hover = notice->name == ListViewNotice::kPortraitHover;
      text = (hover ? L"hover " : notice->expanded ? L"open " : L"shut ") + NameOf(notice->item);
      portrait_ = notice->rect;
    }
    events_.push_back(text);
    if (react_) react_(text);
  }

  std::vector<CString> events_;
};

TEST_F(TreeViewTest, TheLibraryMakesItemsThatOutliveIt) {
  for (const char* kind :
       {"Group", "Contact", "Mobile", "Tribe", "MultiChat", "Special", "DateGroup"}) {
    ISuperListItem* item = nullptr;
    {
      const CLibrary library(L"DERURevur.dll");
      const std::string name = std::string("CreateHis") + kind + "Item";
      const auto factory = library.GetProcAddress<ListItemFactory>(name.c_str());
      ASSERT_TRUE(factory) << name;
      item = factory();
    }
    EXPECT_TRUE(QueryAs<ISuperListItemDataExt>(item));
    EXPECT_EQ(item->Release(), 0u);
  }
}

TEST_F(TreeViewTest, ShowsItemsThatWereBuiltOutsideAndChangedInside) {
  const QAbstractItemModelTester tester(tree_->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
  const ListItemPtr group = MakeCom<TreeItem>();
  const ListItemPtr member = Add(group, L"uid");
  group->Expand();
  list_.AddItem(nullptr, group.get());
  EXPECT_FALSE(RowOf("uid").isEmpty());

  // What the user does to a group shows in the item too.
  bool expanded = false;
  EXPECT_TRUE(SUCCEEDED(group->IsExpanded(expanded)) && expanded);
  tree_->collapse(tree_->model()->index(0, 0));
  EXPECT_TRUE(SUCCEEDED(group->IsExpanded(expanded)) && !expanded);
  tree_->expand(tree_->model()->index(0, 0));
  TakeEvents();

  member.As<ISuperListItemDataExt>()->SetText(L"Ann");
  member.As<ISuperListItemDataExt>()->SetIcon(L"contactlist\\deftribeportrait_small");
  const QModelIndex row = tree_->indexAt(RowOf("Ann").center());
  EXPECT_FALSE(row.data(Qt::DecorationRole).value<QPixmap>().isNull());

  ListItemPtr parent;
  group->GetParent(parent);
  EXPECT_FALSE(parent);
  member->GetParent(parent);
  EXPECT_EQ(parent, group);
  EXPECT_EQ(list_.AddItem(nullptr, member.get()), E_INVALIDARG);

  list_.RemoveAllItems();
  EXPECT_EQ(member->AddChild(group.get()), E_INVALIDARG);
  EXPECT_EQ(list_.GetItem(group.get(), 0), member);
  EXPECT_EQ(SetState(member, kItemSelected), E_INVALIDARG);
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(TreeViewTest, DrawsANameOnItsOwnSoThatItsDirectionMarksStopAtItsEnd) {
  Add(nullptr, L"before \u202Egpj.exe after (3)");
  Add(nullptr, L"\u2069\u202Eboth\u2068 ends");
  const auto drawn = [&](int row) {
    TextRecorder recorder;
    QPainter painter(&recorder);
    QStyleOptionViewItem option;
    option.initFrom(tree_);
    option.rect = {0, 0, 600, 30};
    tree_->itemDelegate()->paint(&painter, option, tree_->model()->index(row, 0));
    return recorder.Drawn();
  };
  // The recorder gets the runs of each text in the order in which they are shown.
  const QString counted = drawn(0);
  EXPECT_TRUE(counted.startsWith(QChar(0x2068))) << counted.toStdString();
  EXPECT_TRUE(counted.endsWith(QString(QChar(0x2069)) + "|(3)")) << counted.toStdString();
  // A name's own isolate is closed inside it, and an end that it did not open is left out.
  const QString unbalanced = drawn(1);
  EXPECT_TRUE(unbalanced.startsWith(QChar(0x2068))) << unbalanced.toStdString();
  EXPECT_EQ(unbalanced.count(QChar(0x2068)), 2);
  EXPECT_EQ(unbalanced.count(QChar(0x2069)), 2);
  // What the tree holds, and so what is found and copied, is the name as it was given.
  EXPECT_FALSE(RowOf(QString::fromStdWString(L"before \u202Egpj.exe after (3)")).isEmpty());
  // The tooltip that shows a long label whole sets the name apart in the same way.
  EXPECT_EQ(client::TreeRow::WholeLabel(QString::fromStdWString(L"before \u202Egpj.exe after (3)")),
            QString::fromStdWString(L"\u2068before \u202Egpj.exe after\u2069 (3)"));
  // An end of paragraph would end every isolate around it, so it is drawn as a space.
  Add(nullptr, L"Eve\x1C\u202Eabc (4)");
  EXPECT_EQ(drawn(2).remove('|'), QString::fromStdWString(L"\u2068Eve \u202Eabc\u2069(4)"));
}

TEST_F(TreeViewTest, OnlyClicksAndKeysSelect) {
  Add(nullptr, L"a");
  Add(nullptr, L"b");
  auto* edit = new QLineEdit(&window_);
  edit->move(0, 250);
  edit->show();
  Focus(edit);
  PressKey(edit, Qt::Key_Tab);
  ASSERT_TRUE(tree_->hasFocus());
  EXPECT_THAT(TakeEvents(), IsEmpty());

  Click(tree_, RowOf("a").center());
  Click(tree_, RowOf("a").center());
  QTest::mouseClick(tree_->viewport(), Qt::LeftButton, Qt::ControlModifier, RowOf("a").center());
  Click(tree_, {100, 200});
  PressKey(tree_, Qt::Key_Down);
  EXPECT_THAT(TakeEvents(), ElementsAre(L"select a", L"leave a", L"select b"));
}

TEST_F(TreeViewTest, TheCommandSelectsAfreshAndBringsTheItemIntoView) {
  const ListItemPtr group = Add(nullptr, L"group");
  ListItemPtr last;
  for (int number = 1; number <= 2000; ++number) last = Add(group, std::to_wstring(number));

  SetState(last, kItemSelected);
  EXPECT_TRUE(tree_->viewport()->rect().contains(RowOf("2000").center()));
  SetState(group, 0);
  SetState(last, kItemSelected);
  SetState(last, 0);
  EXPECT_FALSE(list_.GetSingleSelectedItem());
  SetState(last, kItemSelected);
  EXPECT_THAT(TakeEvents(), ElementsAre(L"select 2000", L"leave 2000", L"select 2000"));
}

TEST_F(TreeViewTest, RemovingTheSelectedItemSelectsNoOther) {
  const ListItemPtr group = Add(nullptr, L"group");
  Add(nullptr, L"next");
  SetState(Add(group, L"member"), kItemSelected);
  TakeEvents();

  group->RemoveAllChildren();
  Settle();
  EXPECT_FALSE(list_.GetSingleSelectedItem());
  EXPECT_FALSE(tree_->selectionModel()->hasSelection());
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(TreeViewTest, AGroupMayBeFilledWhileTheUserOpensIt) {
  const ListItemPtr group = Add(nullptr, L"group");
  Add(group, L"placeholder");
  react_ = [&](const CString& event) {
    if (event != L"open group") return;
    group->RemoveAllChildren();
    Add(group, L"first");
    Add(group, L"second");
  };

  Click(tree_, ArrowOf("group"));
  EXPECT_FALSE(RowOf("second").isEmpty());
  DoubleClick(tree_, RowOf("group").center());
  PressKey(tree_, Qt::Key_Right);
  PressKey(tree_, Qt::Key_Down);
  EXPECT_THAT(TakeEvents(), ElementsAre(L"open group", L"select group", L"shut group",
                                        L"open group", L"leave group", L"select first"));
}

TEST_F(TreeViewTest, AHandlerMayRebuildEverythingAndSelectAgain) {
  for (const CString trigger : {L"select old", L"open old", L"leave before"}) {
    SCOPED_TRACE(trigger.Utf8());
    react_.clear();
    list_.RemoveAllItems();
    SetState(Add(nullptr, L"before"), kItemSelected);
    Add(Add(nullptr, L"old"), L"child");
    react_ = [&](const CString& event) {
      if (event != trigger) return;
      TakeEvents();
      list_.RemoveAllItems();
      SetState(Add(nullptr, L"new"), kItemSelected);
    };

    Click(tree_, trigger == L"open old" ? ArrowOf("old") : RowOf("old").center());
    EXPECT_THAT(TakeEvents(), ElementsAre(L"select new"));
    EXPECT_EQ(tree_->selectionModel()->selectedIndexes().value(0).data().toString(), "new");
  }
}

TEST_F(TreeViewTest, AHandlerMayDestroyTheView) {
  const ListItemPtr item = Add(nullptr, L"a");
  react_ = [&](const CString&) { component_->Destroy(); };
  Click(tree_, RowOf("a").center());
  Settle();
  EXPECT_EQ(list_.ItemCount(nullptr), 0);
  EXPECT_TRUE(FAILED(list_.RemoveAllItems()));
  EXPECT_EQ(item->SetName(L"still usable"), S_OK);
}

TEST_F(TreeViewTest, AMenuIsForTheNodeUnderThePointerOrTheCurrentOne) {
  Add(nullptr, L"a");
  Add(nullptr, L"b");
  RightClick(tree_, RowOf("b").center());
  RightClick(tree_, {100, 200});
  EXPECT_THAT(TakeEvents(), ElementsAre(L"select b", L"menu b"));

  QContextMenuEvent byKey(QContextMenuEvent::Keyboard, {}, {});
  QApplication::sendEvent(tree_, &byKey);
  EXPECT_THAT(TakeEvents(), ElementsAre(L"menu b"));
  EXPECT_TRUE(RowOf("b").contains(
      tree_->viewport()->mapFromGlobal(QPoint(menuPosition_.x, menuPosition_.y))));
}

TEST_F(TreeViewTest, ReportsThePortraitOnWhichThePointerRests) {
  Add(nullptr, L"a");
  Add(nullptr, L"b").As<ISuperListItemDataExt>()->SetIcon(L"logo\\tess_logo.png");
  const QPoint point(RowOf("b").left() + 12, RowOf("b").center().y());
  const QPoint onScreen = tree_->viewport()->mapToGlobal(point);
  QMouseEvent move(QEvent::MouseMove, point, onScreen, Qt::NoButton, {}, {});
  QApplication::sendEvent(tree_->viewport(), &move);

  ASSERT_TRUE(WaitFor([&] { return portrait_.Width() > 0; }));
  EXPECT_THAT(TakeEvents(), ElementsAre(L"hover b"));
  EXPECT_TRUE(portrait_.Contains({onScreen.x(), onScreen.y()}));
  EXPECT_LT(portrait_.Width(), 2 * client::TreeModel::kIconSide);
}

TEST_F(TreeViewTest, GroupsTakeTheContactListsOrderBeforeTheMembers) {
  const ListItemPtr parent = Add(nullptr, L"parent");
  Add(parent, L"member");
  for (const int order : {2, 1, 4, 3}) {
    const int id = 10 - order;
    profile_->AddGroup({.id = id, .name = L"group", .order = order});
    CComPtr<IContactGroup> group;
    ASSERT_EQ(IMContactManager_GetGroup(id, group), S_OK);
    const ListItemPtr item = MakeCom<TreeItem>();
    item->SetName(std::to_wstring(order));
    item->SetGroupId(id);
    const CContactListViewHelper helper(component_);
    list_.InsertItem(parent.get(), item.get(), helper.FindGroupPosition(parent.get(), group.get()));
  }
  std::vector<CString> names;
  for (int row = 0; row < list_.ItemCount(parent.get()); ++row) {
    names.push_back(NameOf(list_.GetItem(parent.get(), row)));
  }
  EXPECT_THAT(names, ElementsAre(L"1", L"2", L"3", L"4", L"member"));
}

}  // namespace
