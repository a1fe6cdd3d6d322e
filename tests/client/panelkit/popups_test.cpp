/*
 * Checks modal dialogs, message boxes and menus, including how they end and who hears their
 * events. Calls that open a dialog or a box return only when it has ended, so what happens inside
 * is arranged beforehand with InNextDialog or AnswerMessageBox. Dialog events go to page_, while
 * menu events go to the window.
 */
#include <QApplication>

#include "fixture.h"
#include "platform/threads.h"

namespace {

constexpr char kDialog[] = R"(
  <widget class="QDialog" name="ID_DIALOG">
    <property name="geometry"><rect><width>300</width><height>300</height></rect></property>
    <widget class="QDateEdit" name="ID_DATE"/>
    <widget class="QPushButton" name="ID_OK">
      <property name="geometry">
        <rect><x>200</x><y>250</y><width>80</width><height>30</height></rect>
      </property>
      <property name="default"><bool>true</bool></property>
    </widget>
  </widget>)";

class Dialog : public Panelkit {
 protected:
  // Blocks until the dialog ends and returns its code. The page needs no layout of its own, since
  // DoModal connects it to the dialog's controls. It can be run again with the same page.
  int Run() {
    Show();
    const CString layout = WriteLayout(kDialog);
    return CDialogHelper(window_->GetUIComponent(), layout, L"ID_DIALOG").DoModal(page_.get());
  }
  void End(int code) { CDialogHelper::EndDialog(page_->Child(L"ID_OK").get(), code); }

  CComPtr<Page> page_ = MakeCom<Page>(L"", L"");
};

TEST_F(Dialog, IsReshapedBeforeItOpensAndEndsWithItsCode) {
  page_->onCreated = [&] {
    const CUICallHelper root(page_->GetUIComponent());
    const CUICallHelper ok(page_->Child(L"ID_OK"));
    // Taking 110 off both values keeps the button at the same distance from the lower edge: the
    // height goes from 300 to 190 and the button's top from 250 to 140.
    root.put_Height(root.get_Height() - 110);
    ok.put_Top(ok.get_Top() - 110);
  };
  page_->onEvent = [&](const UIEvent& event) {
    if (event.id == UIEventId::kCommand) End(7);
    return false;
  };
  InNextDialog("ID_DIALOG", [&](QWidget* dialog) {
    EXPECT_EQ(dialog->size(), QSize(300, 190));
    EXPECT_EQ(FindControl("ID_OK")->y(), 140);

    const auto picker = page_->Child(L"ID_DATE");
    Send(picker, UICommand::kDateSet, {{L"Year", 2024}, {L"Month", 2}, {L"Day", 29}});
    const auto noDay = ParamOf({{L"Year", 2023}, {L"Month", 2}, {L"Day", 29}});
    // 2023 has no 29 February. The refused date must leave the earlier one in place, which the
    // year read next shows.
    EXPECT_EQ(picker->Command(UICommand::kDateSet, noDay.get()), E_INVALIDARG);
    EXPECT_EQ(Send(picker, UICommand::kDateGet)->GetProperty(L"Year").ToInt(), 2024);
    // Return in the date field presses the default button, whose kCommand makes the handler end
    // the dialog with 7.
    PressKey("ID_DATE", Qt::Key_Return);
  });
  EXPECT_EQ(Run(), 7);
  EXPECT_EQ(window_->Count(UIEventId::kCommand), 0);
  EXPECT_EQ(window_->Count(UIEventId::kDestroy), 0);
  EXPECT_FALSE(page_->GetUIComponent());
}

TEST_F(Dialog, MayRefuseEscape) {
  // The current event is already counted. The first Escape gives 1, which is below 2, so the close
  // is handled and the dialog stays; the second gives 2 and is let through.
  page_->onEvent = [&](const UIEvent&) { return page_->Count(UIEventId::kClose) < 2; };
  InNextDialog("ID_DIALOG", [](QWidget* dialog) {
    PressKey(dialog, Qt::Key_Escape);
    EXPECT_TRUE(IsShown(dialog));
    PressKey(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(Dialog, EndsBeforeItOpensOrFromAWorkerOrWithItsOwner) {
  page_->onCreated = [&] { End(3); };
  EXPECT_EQ(Run(), 3);

  CWorkerThread worker;
  // The worker is joined only after Run(), because the UI thread has to be running the dialog for
  // End to take effect.
  page_->onCreated = [&] { worker.Start([&] { End(4); }); };
  EXPECT_EQ(Run(), 4);
  worker.Wait();

  // Posted, so that the owner is destroyed once the dialog's own loop runs and not while the
  // dialog is being built.
  page_->onCreated = [&] { PostToUiThread([&] { window_->DestroyUIComponent(); }); };
  EXPECT_EQ(Run(), IDCANCEL);
  Settle();
  EXPECT_THAT(QApplication::allWidgets(), IsEmpty());
}

TEST_F(Panelkit, AMessageBoxTellsWhichButtonWasPressed) {
  for (const int button : {IDOK, IDCANCEL}) {
    AnswerMessageBox(button);
    EXPECT_EQ(CUICallHelper::UIMessageBox(nullptr, L"Sure?", L"Title", MB_OKCANCEL | MB_ICONERROR),
              button);
  }
  EXPECT_EQ(MessageBoxes().at(1).flags, MB_OKCANCEL | MB_ICONERROR);
}

TEST_F(Panelkit, AMenuAsksForUpdatesTellsTheChoiceAndGoes) {
  window_->onEvent = [](const UIEvent& event) {
    if (const auto* update = event.As<MenuUpdateEvent>()) {
      const CUICallHelper item(update->item);
      item.put_Visible(!update->id.Contains(L"INSTANTMSG"));
      item.put_Enable(!update->id.Contains(L"CHECKEDITINFO"));
    } else if (event.id == UIEventId::kCommand) {
      CUICallHelper::UIMessageBox(nullptr, L"The menu must outlive this box", L"", MB_OK);
    }
    return true;
  };
  const auto open = [&] {
    // The loaded menu is held by a temporary alone, so after this statement it must keep itself
    // alive until a choice or a close. EventPointPtr names who receives its events.
    Send(CUIHelper::LoadUIComponent2(L"\\MsgHistory\\ContactRMenu.xml", L"ID_ANNALEX_CONTACTRMENU",
                                     nullptr, nullptr),
         UICommand::kMenuTrack, {{L"x", 10}, {L"y", 10}, {L"EventPointPtr", window_}});
    Settle();
  };
  const auto gone = [] { return !FindControl("ID_ANNALEX_CONTACTRMENU"); };

  open();
  EXPECT_THAT(MenuItems(), ElementsAre("(ID_ANNALEX_CONTACTRMENU_CHECKEDITINFO_MENUITEM)",
                                       "ID_ANNALEX_CLEARHISMSG_MENUITEM"));
  CloseMenu();
  EXPECT_TRUE(WaitFor(gone));

  open();
  // The handler of the choice opens a message box, so the menu's code is still on the stack while
  // the box waits for this answer.
  AnswerMessageBox();
  ChooseMenuItem("ID_ANNALEX_CLEARHISMSG_MENUITEM");
  EXPECT_THAT(window_->Senders(CommandEvent::Code::kClicked),
              ElementsAre(L"ID_ANNALEX_CLEARHISMSG_MENUITEM"));
  EXPECT_TRUE(WaitFor(gone));
}

TEST_F(Panelkit, ADroppedMenuSpeaksToTheWindowOfItsButton) {
  Show();
  for (const int time : {1, 2}) {
    Click("ID_ANNALEX_KINDS_BUTTON");
    // Also the ten items that are hidden.
    EXPECT_EQ(window_->Count(UIEventId::kMenuUpdate), 17 * time);
    ChooseMenuItem("ID_ANNALEX_MENUITEM_SYSMSG");
  }
  EXPECT_THAT(window_->Senders(CommandEvent::Code::kClicked),
              testing::Contains(L"ID_ANNALEX_MENUITEM_SYSMSG").Times(2));
}

}  // namespace
