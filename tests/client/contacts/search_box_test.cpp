#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "client/api/contact_views.h"
#include "fixture.h"

namespace {

using namespace ui_test;
using testing::ElementsAre;
using testing::IsEmpty;

class SearchBoxTest : public ContactsTest, public ISearchContacts {
 protected:
  SearchBoxTest() {
    Know(L"cnvelmarjo", L"jo", L"Joanna");
    Know(L"cnvelmarann", L"ann", L"Ann");
    Know(L"cnvelmarwei", L"wei", L"王伟");
    Know(L"4711", L"4711", L"Anglers");

    const auto component = panelkit::ComponentOf(edit_);
    component->RegisterEvent(InputMessage::kKeyDown, [this](const MSG& message) {
      if (message.key != VirtualKey::kOther) ++keysLetThrough_;
      return false;
    });
    Listen({UIEventId::kCommand},
           [this](const UIEvent& event) { box_.HandleEditCmd(*event.As<CommandEvent>()); });
    EXPECT_EQ(box_.Init(component.get(), this, L"hint", L"tip"), S_OK);
    box_.SetNotFoundString(L"Nobody");
    other_->move(0, 100);
    window_.show();
  }
  ~SearchBoxTest() override { filter_.SetTarget(nullptr); }

  void Know(const CString& uid, const CString& shortUid, const CString& name) {
    contacts_[uid] = {.shortUid = shortUid, .dispName = name, .uid = uid};
  }

  RECT GetContactPopupRect() override { return {40, 50, 340, kPopupSideUnset}; }
  const ContactInfoMap* GetContactMap() override { return &contacts_; }
  void OnSelectItem(const ContactSuggestion& item) override {
    chosen_.push_back(item.text + L"/" + item.uid);
    edit_->setText(QString::fromStdWString(item.text));
  }

  QListWidget* Rows() const { return edit_->findChild<QListWidget*>(); }
  bool IsOpen() const { return Rows()->window()->isVisible(); }
  /// The heading and the rows; empty while the list is closed.
  QStringList Shown() const {
    if (!IsOpen()) return {};
    QStringList texts{edit_->findChild<QLabel*>()->text()};
    for (int row = 0; row < Rows()->count(); ++row) texts << Rows()->item(row)->text();
    return texts;
  }

  QLineEdit* edit_ = new QLineEdit(&window_);
  QLineEdit* other_ = new QLineEdit(&window_);
  ContactInfoMap contacts_;
  SearchContactsUtils box_;
  std::vector<CString> chosen_;
  int keysLetThrough_ = 0;
};

TEST_F(SearchBoxTest, SuggestsByNameOrShortIdWithTheBestFirst) {
  const QString tip = "Choose a contact";
  const std::pair<QString, QStringList> cases[] = {
      {"AN", {tip, "Anglers (4711)", "Ann (ann)", "Joanna (jo)"}},
      {"wei", {tip, "王伟 (wei)"}},
      {"伟", {tip, "王伟 (wei)"}},
      {"velmar", {"Nobody"}},
      {" ", {}}};
  for (const auto& [typed, expected] : cases) {
    Type(edit_, typed);
    EXPECT_EQ(Shown(), expected) << typed.toStdString();
  }
}

TEST_F(SearchBoxTest, ATextFromTheProgramOpensNothing) {
  EXPECT_EQ(box_.GetCaption(), L"");
  Type(edit_, "jo");
  EXPECT_EQ(Rows()->window()->geometry().topLeft(), QPoint(40, 50));
  box_.SetCaption(L"Ann");
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(box_.GetCaption(), L"Ann");
}

TEST_F(SearchBoxTest, KeysAndClicksChooseAndClose) {
  Type(edit_, "an");
  PressKey(edit_, Qt::Key_Up);
  PressKey(edit_, Qt::Key_Return);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(keysLetThrough_, 0);

  Type(edit_, "an");
  Click(Rows(), Rows()->visualItemRect(Rows()->item(0)).center());
  EXPECT_FALSE(IsOpen());
  EXPECT_THAT(chosen_, ElementsAre(L"Joanna/cnvelmarjo", L"4711/4711"));
}

TEST_F(SearchBoxTest, ClosesWithoutChoosing) {
  const std::pair<const char*, boost::function<void()>> ways[] = {
      {"escape", [&] { PressKey(edit_, Qt::Key_Escape); }},
      {"enter", [&] { PressKey(edit_, Qt::Key_Return); }},
      {"focus", [&] { Focus(other_); }},
      {"click",
       [&] {
         Click(&window_, {250, 250});
       }},
      {"move", [&] { window_.move(window_.pos() + QPoint(9, 9)); }},
      {"owner", [&] { box_.DestroyExtraWnds(); }}};
  for (const auto& [name, way] : ways) {
    Type(edit_, "an");
    ASSERT_TRUE(IsOpen()) << name;
    way();
    EXPECT_FALSE(IsOpen()) << name;
  }
  EXPECT_THAT(chosen_, IsEmpty());
  EXPECT_EQ(keysLetThrough_, 1) << "only Enter goes on, to start the search";
}

TEST_F(SearchBoxTest, OutlivesItsEdit) {
  Type(edit_, "an");
  delete edit_;
  box_.SetCaption(L"Ann");
  box_.HandleEditCmd({.code = CommandEvent::Code::kChange});
  EXPECT_EQ(box_.GetCaption(), L"");
}

}  // namespace
