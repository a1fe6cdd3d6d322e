/*
 * Checks how the driver copes with a page that fails it, and how the helper behaves with no view.
 * BrokenPage hands itself out as its own script, so the driver's script calls come back to
 * GetIDsOfNames and Invoke, and a test can change the outcome between calls.
 */
#include <gmock/gmock.h>

#include "rendering/browser_helper.h"
#include "rendering/history_driver.h"
#include "rendering_test.h"

namespace {

// A page that goes wrong in ways that the real one cannot be made to.
class BrokenPage : public ComObject<IHTMLDocument2, IDispatch> {
 public:
  HRESULT get_Script(CComPtr<IDispatch>& script) override {
    if (hasScript) script = this;
    return hasScript ? S_OK : E_FAIL;
  }
  HRESULT GetIDsOfNames(const CString& name, DISPID& id) override {
    // The lookup succeeds even with an unknown id, so the driver has to check the id as well.
    id = name == L"Missing" ? DISPID_UNKNOWN : 1;
    return S_OK;
  }
  // The answer is text whatever was asked, so it is the wrong type for a yes or no.
  HRESULT Invoke(DISPID, std::span<const VARIANT>, VARIANT* result) override {
    if (result) *result = L"a text";
    return outcome;
  }
  HRESULT get_URL(CString&) override { return E_FAIL; }
  HRESULT get_documentElement(CComPtr<IHTMLElement>&) override { return E_FAIL; }
  HRESULT get_body(CComPtr<IHTMLElement>&) override { return E_FAIL; }
  HRESULT write(const CString&) override { return E_FAIL; }

  bool hasScript = true;
  HRESULT outcome = S_OK;
};

TEST(Driver, WithoutAScriptAnswersOnceByDefaultAndThenRaises) {
  const auto page = MakeCom<BrokenPage>();
  page->hasScript = false;
  CMsgHistoryDriver driver(page);
  EXPECT_TRUE(driver.IsContentEmpty());
  page->hasScript = true;
  // The script is back by now, so the first failure has stayed with the driver.
  EXPECT_THROW(driver.IsContentEmpty(), _com_error);
}

TEST(Driver, TakesNoAnswerOfTheWrongTypeAndReportsALostEntry) {
  const auto page = MakeCom<BrokenPage>();
  CMsgHistoryDriver driver(page);
  EXPECT_FALSE(driver.GetMsgById(L"id"));
  EXPECT_TRUE(driver.IsDateAllUp());
  EXPECT_EQ(driver.Invoke(L"Missing", {}, nullptr), E_FAIL);
  page->outcome = E_ABORT;
  EXPECT_THROW(driver.AppendMsg({}), _com_error);
}

TEST_F(RenderingTest, ABuilderWithoutAViewShowsNothingAndExportsNothing) {
  HisBrowserHelper helper(nullptr, nullptr);
  const MsgList records = {{{.msgtype = L"IM"}}};
  helper.ClearContent();
  EXPECT_EQ(helper.ShowMsg(records, {}), S_OK);
  EXPECT_FALSE(helper.IsDateAllUp());
  EXPECT_FALSE(helper.HasSelection());
  EXPECT_TRUE(FAILED(helper.ShowExportPage(records, 0)));
  EXPECT_TRUE(FAILED(helper.RemoveCheckboxAndLink(L"\\tmp\\page.mht")));
}

}  // namespace
