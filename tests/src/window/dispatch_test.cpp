/*
 * Calls the window the way a script does, by method name or id with VARIANT arguments, and checks
 * the HRESULTs, the answers and the effect on the page. Call looks up the id and invokes it,
 * leaving the result in answer_ for the test to read before the next call. The ids are also
 * compared with the interface description, so that callers bound to either agree.
 */
#include <fstream>
#include <regex>

#include "fixture.h"

namespace {

using namespace ui_test;
using testing::ElementsAre;

class DispatchTest : public HistoryTest {
 protected:
  HRESULT Call(const CString& name, std::vector<VARIANT> args = {}) {
    DISPID id = 0;
    const HRESULT found = Window()->GetIDsOfNames(name, id);
    // A failed lookup returns before the call, and answer_ keeps its earlier value.
    return FAILED(found) ? found : Window()->Invoke(id, args, &answer_);
  }

  VARIANT answer_;
};

TEST_F(DispatchTest, AgreesWithTheInterfaceDescription) {
  std::ifstream description(ANNALEX_IDL);
  const std::regex declaration(R"(\[id\((\w+)\)\] HRESULT (\w+))");
  int methods = 0;
  for (std::string line; std::getline(description, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, declaration)) continue;
    DISPID id = 0;
    EXPECT_EQ(Window()->GetIDsOfNames(CString::FromUtf8(match.str(2)), id), S_OK) << line;
    // Base 0 lets stoi read the hexadecimal ids by their 0x prefix.
    EXPECT_EQ(id, std::stoi(match[1], nullptr, 0)) << line;
    ++methods;
  }
  // Without this count, a description that cannot be opened or no longer fits the pattern would
  // pass with nothing compared.
  EXPECT_EQ(methods, 19);
}

TEST_F(DispatchTest, CallsByNameInAnyCaseAndById) {
  EXPECT_EQ(Call(L"GetHistorySlot"), S_FALSE);
  Open();
  EXPECT_EQ(Call(L"GetHistorySlot"), S_OK);
  EXPECT_TRUE(answer_.ToObject<IHistorySlotHolder>()->GetSlot()->GetToolbarSlot());
  // With nothing selected this is an error, whereas a selected mobile number below gives success
  // with an empty answer.
  EXPECT_EQ(Call(L"JS_GetCurContactId"), E_UNEXPECTED);

  // The text "1" is converted to the number of the file tab, so just the file of this contact is
  // shown.
  EXPECT_EQ(Call(L"mimicclickcontactnode", {kAlice, L"1"}), S_OK);
  EXPECT_THAT(ShownIds(), ElementsAre("alice-file"));
  EXPECT_EQ(Call(L"JS_GetCurContactId"), S_OK);
  EXPECT_EQ(answer_.ToString(), kAlice);

  // A number is converted to the text that the tribe's id needs, and the caller may pass null for
  // the result.
  const VARIANT tribe[] = {1001};
  EXPECT_EQ(Window()->Invoke(0x60020004, tribe, nullptr), S_OK);
  EXPECT_THAT(ShownIds(), ElementsAre("hikers"));

  Call(L"MimicClickMobileNode", {kNumber});
  EXPECT_EQ(Call(L"JS_GetCurContactId"), S_OK);
  EXPECT_TRUE(answer_.IsEmpty());

  EXPECT_EQ(Call(L"JS_TellWhichSite", {kAlice}), S_OK);
  EXPECT_EQ(answer_.ToString(), L"Velmar");
}

TEST_F(DispatchTest, RefusesWhatDoesNotFit) {
  Open();
  const VARIANT object = Window();
  EXPECT_EQ(Call(L"JS_Nothing"), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(Window()->Invoke(123, {}, nullptr), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call(L"MimicClickContactNode", {kAlice}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(L"MimicClickContactNode", {kAlice, L"files"}), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Call(L"MimicClickTribeNode", {object}), DISP_E_TYPEMISMATCH);
  // Unlike the tribe call above, these do not convert a number to text. 0x80020005 is
  // DISP_E_TYPEMISMATCH, and taking the log in each round ties the entry to its method.
  for (const wchar_t* method : {L"JS_CheckContactInfo", L"JS_SendInstantMsg", L"JS_CheckTribeInfo",
                                L"JS_SendTribeMsg", L"JS_GetMessageContext", L"JS_DeleteMsgItem"}) {
    EXPECT_EQ(Call(method, {1001}), DISP_E_TYPEMISMATCH) << CString(method).Utf8();
    EXPECT_THAT(log->Take(),
                ElementsAre(testing::HasSubstr(CString(method).Utf8() + "错误: 0x80020005")));
  }

  // Called directly, since Call passes the address of answer_ and so cannot hand over a null
  // pointer.
  EXPECT_EQ(Window()->JS_GetCurContactId(nullptr), E_POINTER);
  EXPECT_EQ(Window()->JS_TellWhichSite(kAlice, nullptr), E_POINTER);
  EXPECT_EQ(Window()->JS_RecalLayout(nullptr), E_POINTER);

  const auto errors = Window().As<ISupportErrorInfo>();
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IAnnalexWnd::kIid), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IUIAdapter::kIid), S_FALSE);
}

TEST_F(DispatchTest, ThePagesButtonsOpenTheClientsWindows) {
  Open();
  const std::tuple<const char*, QString, const char*> cases[] = {
      {"All contacts/Friends/Bob", "contact-details", "Bob"},
      {"All contacts/Friends/Alice", "contact-chat", "Alice"},
      {"Tribes/Hikers", "tribe-details", "Hikers"},
      {"Tribes/Hikers", "tribe-chat", "Hikers"},
      {"System messages/Contact requests", "requests", "request"},
  };
  for (const auto& [node, action, text] : cases) {
    SelectNode(node);
    ClickInPage(".bar [data-action=" + action + "]");
    EXPECT_TRUE(TakeClientWindow().join(' ').contains(text)) << action.toStdString();
  }
}

TEST_F(DispatchTest, BringToTopRestoresAMinimisedWindow) {
  Open();
  FindControl(kRoot)->showMinimized();
  Call(L"BringToTop");
  // The window system may restore the window some time after the call, so the state is awaited.
  EXPECT_TRUE(WaitFor([] { return !FindControl(kRoot)->isMinimized(); }));
}

}  // namespace
