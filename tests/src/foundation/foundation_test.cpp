/*
 * Checks the helpers that the windows build on: turning exceptions into result codes with a log
 * record, checking phone numbers, passing message lists as parameters, calling services that may
 * be absent, and parsing picture addresses. The fixture registers the store services on a fresh
 * core over a temporary profile, and a test can replace or remove one of them to see what the
 * wrapper answers.
 */
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>

#include "client/core/core.h"
#include "client/store/profile.h"
#include "foundation/client_windows.h"
#include "foundation/mobile_number.h"
#include "foundation/param_tree.h"
#include "foundation/pic_url.h"
#include "foundation/records.h"
#include "foundation/services.h"
#include "foundation/texts.h"
#include "tests/support/base/log_capture.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

class FoundationTest : public testing::Test {
 protected:
  FoundationTest() { RegisterStoreServices(core, profile); }

  // Declared first because the profile and the core take its path; members are destroyed in
  // reverse order, so the folder also outlives both.
  TempFolder folder;
  std::shared_ptr<client::Profile> profile = client::Profile::Open(folder.Path());
  client::Core core{folder.Path()};
  LogCapture log;
};

TEST_F(FoundationTest, AFailureEndsItsOperationWithItsCodeAndOneRecord) {
  const auto run = [](auto body) { return Guarded(windowLog, L"CTest::Run", body); };
  // S_FALSE is a success code, so it passes through without a record. That is why the four runs
  // here leave three records.
  EXPECT_EQ(run([] { return ThrowIfFailed(S_FALSE); }), S_FALSE);
  EXPECT_EQ(run([] { ThrowIfFailed(E_FAIL); }), E_FAIL);
  EXPECT_EQ(run([] { CComPtr<IXParam>()->Lock(); }), E_POINTER);
  // A text of the table that asks for more than it is given.
  EXPECT_EQ(run([] { Format(GetResourceString(L"history_filerecord_timetemplate"), 1); }),
            E_INVALIDARG);
  EXPECT_THAT(log.Take(), ElementsAre("[消息管理器] CTest::Run错误: 0x80004005",
                                      "[消息管理器] CTest::Run错误: 0x80004003",
                                      "[消息管理器] CTest::Run错误: 0x80070057"));

  // Nothing of another type gets past the boundary either.
  EXPECT_EQ(run([] { return std::optional<HRESULT>().value(); }), E_FAIL);
  EXPECT_EQ(run([] { std::vector<int>().at(1); }), E_FAIL);
  EXPECT_EQ(run([] { throw std::bad_alloc(); }), E_OUTOFMEMORY);
  EXPECT_EQ(run([] { throw 1; }), E_UNEXPECTED);
  // CatchResult gives the code but writes nothing, so the log below has no fifth record.
  EXPECT_EQ(CatchResult([] { throw std::runtime_error("quiet"); }), E_FAIL);
  EXPECT_THAT(log.Take(), ElementsAre("[消息管理器] CTest::Run错误: 0x80004005",
                                      "[消息管理器] CTest::Run错误: 0x80004005",
                                      "[消息管理器] CTest::Run错误: 0x8007000e",
                                      "[消息管理器] CTest::Run错误: 0x8000ffff"));
}

TEST_F(FoundationTest, MobileNumbersAreCheckedWithTheReasonWhyNot) {
  // The reasons are the ends of text keys, and an empty one means that the number is accepted.
  // Length and first digit matter only to the SMS check. Characters are judged before the format:
  // 2391234567a gives EN, although it also starts with the wrong digit. Folding turns full-width
  // digits into plain ones but cannot help a Chinese character.
  const struct {
    const wchar_t* number;
    bool fold;
    CString smsReason;
    CString charsReason;
  } cases[] = {
      {L"13912345678", false, L"", L""},
      {L"0(21)*123456", false, L"", L""},
      {L"", false, L"Empty", L"Empty"},
      {L"139123456", false, L"Wrong", L""},
      {L"23912345678", false, L"InvalidFormat", L""},
      {L"1391234567a", false, L"EN", L"EN"},
      {L"13912 45678", false, L"Other", L"Other"},
      {L"1391234567中", true, L"CN", L"CN"},
      {L"１３９１２３４５６７８", true, L"", L""},
      {L"１３９１２３４５６７８", false, L"CN", L"CN"},
      {L"2391234567a", false, L"EN", L"EN"},
  };
  const auto text = [](const CString& reason) {
    return reason.empty() ? reason : GetResourceString(L"SMS_Err_MobileNo_" + reason);
  };
  for (const auto& [number, fold, smsReason, charsReason] : cases) {
    SCOPED_TRACE(CString(number).Utf8());
    EXPECT_EQ(CheckSmsMobileNo(number, fold), text(smsReason));
    EXPECT_EQ(CheckMobileNoChars(number, fold), text(charsReason));
  }
}

TEST_F(FoundationTest, AMessageListTravelsWithEveryFieldAndMissingKeysKeepTheirDefaults) {
  // The values are chosen to be easily damaged on the way: 1LL << 40 does not fit in 32 bits, and
  // others hold a backslash, a bar or a negative number.
  const MsgList sent = {
      {{L"id", L"TM", L"uid", L"nick", L"from", 1LL << 40, L"text", L"\\Trich", 200, true, -4},
       L"a|b"},
      {}};
  const auto param = MakeMsgListParam(L"item", sent);
  // A node of another name must be skipped, and an item with nothing but a uid must read as
  // defaults elsewhere.
  param->Root().Append(L"other");
  param->Root().Append(L"item").Append(L"uid", CString(L"only"));

  MsgList read;
  ASSERT_EQ(ReadMsgListParam(param.get(), L"item", read), S_OK);
  EXPECT_TRUE((read == MsgList{sent[0], sent[1], {{.uid = L"only"}}}));
  EXPECT_EQ(ReadMsgListParam(nullptr, L"item", read), E_POINTER);
  EXPECT_EQ(ReadMsgListParam(MakeCom<ComObject<>>().get(), L"item", read), E_NOINTERFACE);
}

TEST_F(FoundationTest, WrappersAnswerForAServiceThatIsMissingOrGivesNothing) {
  // Reports success but leaves the component pointer unset, which the wrapper has to turn into a
  // failure of its own.
  struct SilentChats : ComObject<IChatService> {
    HRESULT Open(const CString&, ChatOpenMode, UIComponentPtr&) override { return S_OK; }
  };
  EXPECT_EQ(SendInstantMsgTo(L"cnvelmarbob"), E_UNEXPECTED);
  core.Register(IChatService::kClsid, MakeCom<SilentChats>);
  EXPECT_EQ(SendInstantMsgTo(L"cnvelmarbob"), E_FAIL);
  EXPECT_EQ(SendTribeMsgTo(L"404"), E_INVALIDARG);

  EXPECT_EQ(GetSiteNameOfUid(L"cnvelmarbob"), L"Velmar");
  EXPECT_EQ(GetSiteNameOfUid(L"bob"), L"");
  // Registering an empty factory takes the service away again.
  core.Register(ISiteService::kClsid, {});
  EXPECT_EQ(GetSiteNameOfUid(L"cnvelmarbob"), L"");

  EXPECT_EQ(AddRecordMessage(L"Report", L"text", 5, L"RM", L"id"), S_OK);
  EXPECT_TRUE(
      (profile->AllMessages() == CIMTextMessageVector{{L"id", L"RM", L"Report", L"Report", L"", 5,
                                                       L"text", L"text", 0, true}}));
  core.Register(IReportRecordStore::kClsid, {});
  EXPECT_EQ(AddRecordMessage(L"Report", L"text", 5, L"RM", L""), E_FAIL);
}

TEST(PictureAddress, IsFoundAnywhereAndUnescaped) {
  PicUrl url;
  // Keys are matched without regard to case: h=20 replaces the value of H=5, while the spelling H
  // stays. The text before "pic:" is skipped, and an empty value is kept.
  ASSERT_TRUE(ParsePicUrl(L"see pic:custom|a%20b?w=10&x=&H=5&h=20", url));
  EXPECT_EQ(url.kind, L"custom");
  EXPECT_EQ(url.name, L"a b");
  EXPECT_THAT(url.params, ElementsAre(Pair(L"H", L"20"), Pair(L"w", L"10"), Pair(L"x", L"")));

  // Without a question mark the rest is all name, and the parameters of the previous call must be
  // gone.
  ASSERT_TRUE(ParsePicUrl(L"pic:emotion|1=2", url));
  EXPECT_EQ(url.name, L"1=2");
  EXPECT_TRUE(url.params.empty());
  // The bar has to come after "pic:", so a|pic:b is refused. A refusal also clears the name that
  // the last success left in url.
  for (const wchar_t* text : {L"", L"a|pic:b", L"http://x|y"}) {
    EXPECT_FALSE(ParsePicUrl(text, url));
    EXPECT_EQ(url.name, L"");
  }
}

}  // namespace
