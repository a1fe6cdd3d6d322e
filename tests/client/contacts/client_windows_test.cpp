#include "client/api/client_windows.h"

#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <QPlainTextEdit>

#include "client/core/core_object.h"
#include "client/media/media.h"
#include "fixture.h"
#include "platform/files.h"
#include "tests/support/ui/dialogs.h"

namespace {

using namespace ui_test;
using client::CoreService;
using client::NewCoreObject;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr wchar_t kAnn[] = L"cnvelmarann";
constexpr char kWindow[] = "ID_SUBJECT_WINDOW";
constexpr char kCard[] = "ID_SUBJECT_CARD";

std::vector<std::string> TextsOf(const Control& window) {
  std::vector<std::string> texts;
  if (!IsShown(window)) return texts;
  for (const QLabel* label : window.widget->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty()) continue;
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    texts.push_back(label->text().toStdString());
  }
  return texts;
}

qsizetype OpenWindows() {
  return std::ranges::count_if(QApplication::topLevelWidgets(), &QWidget::isVisible);
}

class ClientWindowsTest : public ContactsTest {
 protected:
  ClientWindowsTest() {
    profile_->AddGroup({.id = 1, .name = L"Friends"});
    profile_->AddContact({.uid = kAnn, .name = L"<b>Ann</b>", .groupId = 1, .signature = L"Hello"});
    profile_->AddTribe({.id = L"4711", .name = L"Anglers", .bulletin = L"Bring bait"});
    profile_->AddMessages({{.uuid = L"1", .msgtype = L"IM", .uid = kAnn, .dtime = 1},
                           {.uuid = L"2", .msgtype = L"IM", .uid = kAnn, .dtime = 2},
                           {.uuid = L"3",
                            .msgtype = L"ACM",
                            .uid = L"cnvelmarbo",
                            .dtime = 3,
                            .content = L"Add me"}});
  }

  static HRESULT ShowContact(const CString& uid) {
    constexpr int kAnywhere = IContactInfoWindow::kNoPosition;
    return NewCoreObject<IContactInfoWindow>()->Show(uid, kAnywhere, kAnywhere);
  }

  static CComPtr<IUIAdapter> ShowCard(const CString& uid) {
    CComPtr<IDuDezo> core;
    GetDuDezo(core);
    CComPtr<IUIAdapter> card;
    ReceiveInterface(card, [&](void** raw) {
      return core->GetNamedInstance(CLSID_WebWindow, L"namecardurl", IUIAdapter::kIid, raw);
    });
    const auto param = CreateXParam();
    param->PutProperty(L"UID", uid);
    for (const auto& [key, value] : std::map<CString, int>{
             {L"Left", 30}, {L"Top", 40}, {L"Width", 282}, {L"Height", 301}, {L"ToolWnd", 1}}) {
      param->PutProperty(key, value);
    }
    card->AttachAdapter();
    for (const wchar_t* command : {L"Initialize", L"CreateDialog", L"Show", L"TempBringToTop"}) {
      EXPECT_EQ(card->InvokeCommand(command, param.get(), nullptr), S_OK);
    }
    return card;
  }

  static int Prompt(const CString& url, boost::function<void(QWidget*)> user) {
    const auto prompt = CUnsafeUrlPromptDlg::Create();
    prompt->SetPromptWithOutCheck(url, {20, 30}, CUnsafeUrlPromptDlg::PromptType::kUnsafe);
    InNextDialog("ID_UNSAFEURLPROMPT_DLG", std::move(user));
    return CDialogHelper(nullptr, L"common\\UnsafeUrlPrompt.xml", L"ID_UNSAFEURLPROMPT_DLG")
        .DoModal(prompt->GetEventPoint());
  }
};

TEST_F(ClientWindowsTest, EachShowsWhatTheProfileKnows) {
  const auto chat = [] {
    UIComponentPtr adapter;
    CoreService<IChatService>()->Open(kAnn, ChatOpenMode::kFromMenu, adapter);
    adapter.As<IChatPeer>()->SetPeer(kAnn);
    return adapter->InvokeMethod(L"ShowChatAdapter");
  };
  const auto tribeChat = [] {
    const auto tribe = NewCoreObject<ITribeId>();
    tribe->SetId(L"4711");
    UIComponentPtr adapter;
    CoreService<ITribeChatService>()->Open(tribe.get(), adapter);
    return adapter->InvokeMethod(L"ShowChatAdapter");
  };
  const std::string sendsNothing = "This client sends no messages. It only keeps your history.";
  const std::pair<boost::function<HRESULT()>, std::vector<std::string>> cases[] = {
      {[] { return ShowContact(kAnn); }, {"<b>Ann</b>", "Hello", "ann", "Friends", "2"}},
      {[] { return ShowContact(L"cnvelmarx"); },
       {"Your profile knows nothing more about this ID."}},
      {[] { return CoreService<ITribeService>()->ShowTribeInfo(L"4711"); },
       {"Anglers", "Bring bait", "4711"}},
      {chat, {"<b>Ann</b>", sendsNothing}},
      {tribeChat, {"Anglers", sendsNothing}},
      {[] { return IMCM_OpenMsgsBoxMgrDlg(2); }, {"Contact requests", "Stored: 1", "Add me"}},
      {[] { return CoreService<IEmotionPlayer>()->Play(nullptr, L"wave"); },
       {"This animation is not stored in your profile."}}};
  for (const auto& [open, texts] : cases) {
    SCOPED_TRACE(texts.front());
    ASSERT_EQ(open(), S_OK);
    ASSERT_EQ(open(), S_OK);
    EXPECT_EQ(OpenWindows(), 1);
    EXPECT_THAT(TextsOf(kWindow), IsSupersetOf(texts));
    Click("ID_SUBJECT_CLOSE_BUTTON");
    Settle();
    EXPECT_FALSE(FindControl(kWindow));
  }
}

TEST_F(ClientWindowsTest, PlaysAnEmotionThatTheProfileHolds) {
  const QByteArray twoFrames = QByteArray::fromBase64(
      "R0lGODlhCAAIAPAAAP8AAAAAACH5BAACAAAAIf8LTkVUU0NBUEUyLjADAQAAACwAAAAACAAIAAACB4SP"
      "qcvtXQAAIfkEAAIAAAAsAAAAAAgACACAAAD/AAAAAgeEj6nL7V0AADs=");
  const auto folder = folder_.Path() / "emotions/DefCusEmotions";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(WriteFileAtomically(folder / "wave.gif", twoFrames.toStdString()));
  profile_->AddEmotion({.fileName = L"wave.gif", .name = L"Waving"});
  client::RegisterMediaServices(*core_, profile_);

  ASSERT_EQ(CoreService<IEmotionPlayer>()->Play(nullptr, L"wave"), S_OK);
  EXPECT_THAT(TextsOf(kWindow), ElementsAre("Waving"));
  const auto* movie = FindControl(kWindow)->findChild<QMovie*>();
  ASSERT_TRUE(movie);
  EXPECT_TRUE(WaitFor([&] { return movie->currentFrameNumber() == 1; }));
}

TEST_F(ClientWindowsTest, TheCardFollowsItsCommands) {
  ShowCard(L"cnvelmarbo");
  const CComPtr<IUIAdapter> card = ShowCard(kAnn);
  EXPECT_EQ(OpenWindows(), 1);
  EXPECT_THAT(TextsOf(kCard), Contains("<b>Ann</b>"));

  CComPtr<IXParam> rect;
  ASSERT_EQ(card->InvokeCommand(L"GetRect", nullptr, &rect), S_OK);
  std::vector<int> sides;
  for (const wchar_t* side : {L"Left", L"Top", L"Right", L"Bottom"}) {
    sides.push_back(*rect->GetProperty(side).ToInt());
  }
  EXPECT_THAT(sides, ElementsAre(30, 40, 312, 341));
  EXPECT_EQ(card->InvokeCommand(L"Hide", nullptr, nullptr), S_OK);
  EXPECT_FALSE(IsShown(kCard));
}

TEST_F(ClientWindowsTest, NoneOutlivesTheCoreOrKeepsTheProgramRunning) {
  const auto service = CoreService<ITribeService>();
  service->ShowTribeInfo(L"4711");
  const CComPtr<IUIAdapter> card = ShowCard(kAnn);
  EXPECT_FALSE(FindControl(kWindow)->testAttribute(Qt::WA_QuitOnClose));

  core_.reset();
  EXPECT_EQ(OpenWindows(), 0);
  EXPECT_EQ(service->ShowTribeInfo(L"4711"), E_UNEXPECTED);
  EXPECT_EQ(card->InvokeCommand(L"CreateDialog", nullptr, nullptr), E_UNEXPECTED);
}

TEST_F(ClientWindowsTest, ALinkOpensOnlyWhenTheUserSaysSo) {
  const QString url = "https://example.org/a?b=%3Cc%3E&d";
  const CString address = url.toStdWString();
  Prompt(address, [](QWidget*) { Click("ID_UNSAFEURLPROMPT_CANCEL_BUTTON"); });
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    Prompt(address, [key](QWidget* dialog) { PressKey(dialog->focusWidget(), key); });
  }
  Prompt(L"file:///bin/sh", [](QWidget* dialog) {
    EXPECT_THAT(TextsOf(dialog), Contains(HasSubstr("cannot be opened")));
    EXPECT_FALSE(IsEnabled("ID_UNSAFEURLPROMPT_OPEN_BUTTON"));
    dialog->close();
  });
  EXPECT_THAT(ShellOpened(), IsEmpty());

  const int code = Prompt(address, [&](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QPlainTextEdit*>()->toPlainText(), url);
    EXPECT_THAT(TextsOf(dialog), Contains("This link may be unsafe"));
    Click("ID_UNSAFEURLPROMPT_OPEN_BUTTON");
  });
  EXPECT_EQ(code, IDOK);
  EXPECT_THAT(ShellOpened(), ElementsAre(url));
}

}  // namespace
