#include "client/core/core.h"

#include <fstream>

#include <gmock/gmock.h>

#include "client/api/ui_page.h"
#include "tests/support/base/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class CoreTest : public testing::Test {
 protected:
  CComPtr<IDuDezo> Api() {
    CComPtr<IDuDezo> api;
    GetDuDezo(api);
    return api;
  }

  TempFolder folder;
  std::optional<client::Core> core{folder.Path()};
};

class Listener : public IMsgHandler, public CUIObjectImpl {
 public:
  explicit Listener(std::vector<CString>& heard) : heard_(heard) {}
  HRESULT OnMsg(const CString& topic, IXParam*, bool&) override {
    heard_.push_back(IsUiThread() ? topic : L"wrong thread");
    return S_OK;
  }

 private:
  std::vector<CString>& heard_;
};

TEST_F(CoreTest, NamedInstancesAreSharedUntilReleasedOrReplaced) {
  const auto named = [&](const wchar_t* name) {
    CComPtr<IMessageBus> bus;
    ReceiveInterface(bus, [&](void** raw) {
      return Api()->GetNamedInstance(IMessageBus::kClsid, name, IMessageBus::kIid, raw);
    });
    return bus;
  };
  const auto first = named(L"a");
  ASSERT_TRUE(first);
  EXPECT_EQ(named(L"a"), first);
  EXPECT_NE(named(L"b"), first);
  EXPECT_EQ(Api()->ReleaseNamedInstance(IMessageBus::kClsid, L"a"), S_OK);
  EXPECT_NE(named(L"a"), first);

  core->Register(IMessageBus::kClsid, {});
  EXPECT_FALSE(named(L"a"));
  core.reset();
  EXPECT_FALSE(Api());
}

TEST_F(CoreTest, TheBusDeliversOnTheUiThreadToThoseWhoAreStillThere) {
  CComPtr<IMessageBus> bus;
  Api()->GetDefaultBus(bus);
  std::vector<CString> heard;
  auto listener = MakeCom<Listener>(heard);
  for (const wchar_t* topic : {L"sent", L"sent", L"posted"}) bus->Subscribe(topic, listener.get());

  CWorkerThread worker;
  worker.Start([&] {
    bus->Post(L"posted", nullptr);
    bus->Send(L"sent", nullptr);
    bus->Send(L"other", nullptr);
  });
  worker.Wait();
  ServeUiCalls();
  EXPECT_THAT(heard, ElementsAre(L"sent", L"posted"));

  bus->Post(L"posted", nullptr);
  listener = nullptr;
  ServeUiCalls();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(CoreTest, TimersFireOnceOrUntilTheirHandleGoes) {
  constexpr int kHour = 3'600'000;
  std::atomic<int> once = 0;
  std::atomic<int> repeated = 0;
  queue_timer_task([&] { queue_timer_task([&] { ++once; }, kHour); }, kHour);
  TimerTaskHandle handle = queue_timerex_task([&] { CallOnUiThread([&] { ++repeated; }); }, kHour);

  core->AdvanceTimers(90min);
  EXPECT_EQ(once, 0);
  core->AdvanceTimers(2h);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);
  handle = nullptr;
  core->AdvanceTimers(5h);
  EXPECT_EQ(once + repeated, 4);
}

TEST_F(CoreTest, SettingsOutliveTheRunAndAnEditedValueBeatsTheDefault) {
  IMCU_SetConfig(L"name", L"a=消息");
  core->GetParamService()->RegisterInt(L"size", 50);
  int size = 0;
  core->GetParamService()->GetInt(L"size", size);
  EXPECT_EQ(size, 50);
  core.reset();

  std::ofstream(folder.Path() / "settings.ini", std::ios::app) << "size = 7\r\n";
  core.emplace(folder.Path());
  core->GetParamService()->RegisterInt(L"size", 50);
  core->GetParamService()->Persist(L"size");
  core->GetParamService()->GetInt(L"size", size);
  EXPECT_EQ(size, 7);
  EXPECT_EQ(IMCU_GetConfig(L"name"), L"a=消息");
}

TEST(ParameterTree, TheTextFormRoundTripsAndDamagedTextChangesNothing) {
  const auto tree = CreateXParam();
  tree->Root().Append(L"path", CString(L"C:\\a \"b\" {c}=\n"));
  tree->Root().Append(L"list").Append(L"", std::int64_t(INT64_MIN));
  const CString text = tree->SaveText();

  const auto copy = CreateXParam();
  ASSERT_EQ(copy->LoadText(text), S_OK);
  CString nested;
  for (int depth = 0; depth < 100'000; ++depth) nested += L"\"\"{";
  EXPECT_EQ(copy->LoadText(nested), E_INVALIDARG);
  EXPECT_EQ(copy->LoadText(text + L"x"), E_INVALIDARG);
  EXPECT_EQ(copy->LoadText(text.substr(0, text.size() - 1)), E_INVALIDARG);
  EXPECT_EQ(copy->LoadText(L"\"\\"), E_INVALIDARG);
  EXPECT_TRUE(copy->Root() == tree->Root());
}

}  // namespace
