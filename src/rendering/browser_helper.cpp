#include "rendering/browser_helper.h"

#include <algorithm>

#include <boost/make_shared.hpp>

#include "client/api/media.h"
#include "foundation/services.h"
#include "foundation/texts.h"
#include "foundation/ui_helpers.h"
#include "rendering/entries.h"
#include "rendering/page_state.h"
#include "rendering/type_codes.h"

namespace {

constexpr std::int32_t kKeywordBackground = 0xCCFF;

struct TitledRecord {
  const MsgListRecord* record;
  CString title;
};

// The records in the order in which they are shown, each with the title that it stands under.
std::vector<TitledRecord> Arrange(const MsgList& records, const PageOptions& options) {
  const CString dateCaption = GetResourceString(L"HistoryMananger.Resource_Date");
  std::vector<TitledRecord> arranged;
  for (const MsgListRecord& record : records) {
    CString title;
    if (options.byDate) {
      title = dateCaption + FormatDate(record.dtime);
    } else if (options.resultList && !options.contactCondition) {
      const bool samePartner = !arranged.empty() && arranged.back().record->uid == record.uid;
      title = samePartner ? arranged.back().title : NodeTitle(record);
    }
    arranged.push_back({&record, std::move(title)});
  }
  if (options.byDate) std::ranges::stable_sort(arranged, {}, &TitledRecord::title);
  return arranged;
}

// A transfer that could not be read is in the page as a message.
CComPtr<IHTMLElement> EntryOf(const MsgListRecord& record, CMsgHistoryDriver& driver) {
  const auto transfer =
      IsTransferType(record.msgtype) ? driver.GetFileRecordById(record.uuid) : nullptr;
  return transfer ? transfer : driver.GetMsgById(record.uuid);
}

// Nothing for a name that is no emotion's.
std::optional<bool> EmotionIsBuiltIn(const CString& pictureName) {
  CComPtr<IEmotionService> emotions;
  CComPtr<IEmotion> emotion;
  bool builtIn = false;
  if (FAILED(GetEmotionServiceObject(emotions)) ||
      FAILED(emotions->FindByPictureName(pictureName, emotion)) ||
      FAILED(emotion->IsBuiltIn(builtIn))) {
    return std::nullopt;
  }
  return builtIn;
}

}  // namespace

HisBrowserHelper::HisBrowserHelper(UIComponentPtr browser, IDispatch* external)
    : browser_(std::move(browser)) {
  Guarded(fileTabLog, L"HisBrowserHelper::HisBrowserHelper", [&] {
    AskComponent(browser_, UICommand::kBrowserSetExternal, {{L"pExternal", external}});
    driver_ = boost::make_shared<CMsgHistoryDriver>(GetDocument());
  });
}

CComPtr<IHTMLDocument2> HisBrowserHelper::GetDocument() const {
  const auto document =
      AskComponent(browser_, UICommand::kBrowserGetDocument).GetObject<IHTMLDocument2>(L"pDoc");
  if (!document) throw kz::ComErrEx(E_NOINTERFACE);
  return document;
}

void HisBrowserHelper::Tell(const CString& function, std::initializer_list<VARIANT> args) {
  if (driver_) driver_->Tell(function, args);
}

void HisBrowserHelper::SetComponentVisible(bool visible) {
  CUICallHelper(browser_).put_Visible(visible);
}

void HisBrowserHelper::ClearContent() { Tell(L"ClearContent"); }

void HisBrowserHelper::SetHeadInfo(const CString& text, HeadType type) {
  if (!driver_) return;
  driver_->RemoveHeadInfo();
  driver_->AddHeadInfoByType(text, static_cast<int>(type));
}

HRESULT HisBrowserHelper::ShowMsg(const MsgList& records, const PageOptions& options) {
  const HRESULT result = Guarded(fileTabLog, L"HisBrowserHelper::ShowMsg", [&] {
    SetHeadInfo(options.headText, options.headType);
    SetComponentVisible(false);
    if (!driver_) return;

    PageState page{options, lastChatType_};
    const bool highlight = !options.byDate && !options.keyword.empty();
    for (const auto& [record, title] : Arrange(records, options)) {
      const bool appended = CheckResult(AppendRecord(page, *record, title)) == S_OK;
      if (appended && highlight) HighlightIn(EntryOf(*record, *driver_), options.keyword);
    }
  });
  // Also after a failure: when the page's renderer has died, the page that is loaded again tells
  // the user so, and offers to show the messages again.
  SetComponentVisible(true);
  return result;
}

HRESULT HisBrowserHelper::HighlightIn(const CComPtr<IHTMLElement>& entry, const CString& keyword) {
  return CheckResult(SendCommand(
      browser_, UICommand::kBrowserHighlight,
      {{L"bszKey", keyword}, {L"BackgroundColor", kKeywordBackground}, {L"pElement", entry}}));
}

HRESULT HisBrowserHelper::VisibleMsg(const CString& uuid) {
  return Guarded(fileTabLog, L"HisBrowserHelper::VisibleMsg", [&] {
    if (driver_) driver_->EnsureMsgVisible(uuid);
  });
}

HRESULT HisBrowserHelper::HighLight(const CString& uuid, const CString& keyword) {
  return Guarded(fileTabLog, L"HisBrowserHelper::HighLight", [&] {
    const auto entry = driver_ ? driver_->GetMsgById(uuid) : nullptr;
    const HRESULT result = HighlightIn(entry, keyword);
    Tell(L"SetSearchResultBackGroud", {entry});
    return result;
  });
}

HRESULT HisBrowserHelper::NotDisplayImages() {
  return Guarded(fileTabLog, L"HisBrowserHelper::NotDisplayImages",
                 [&] { Tell(L"NotDisplayImages", {CComPtr<IUnknown>()}); });
}

void HisBrowserHelper::ResetImagesStyle() { Tell(L"ResetImagesStyle", {CComPtr<IUnknown>()}); }

void HisBrowserHelper::SetImageVisitedStyle(IUnknown* picture) {
  Tell(L"SetImageVisitedStyle", {picture});
}

bool HisBrowserHelper::IsContentEmpty() { return driver_ && driver_->IsContentEmpty(); }

bool HisBrowserHelper::HasSelection() {
  if (!driver_ || driver_->IsContentEmpty()) return false;
  const XParamPtr reply = CreateXParamPtr();
  browser_->Command(UICommand::kBrowserGetSelection, reply.get());
  const auto selection = reply.GetObject<IHTMLTxtRange>(L"pVal");
  CString text;
  return selection && SUCCEEDED(selection->get_text(text)) && !text.empty();
}

bool HisBrowserHelper::IsDateAllUp() {
  return driver_ && (driver_->IsContentEmpty() || driver_->IsDateAllUp());
}

bool HisBrowserHelper::IsDateAllDown() {
  return driver_ && (driver_->IsContentEmpty() || driver_->IsDateAllDown());
}

void HisBrowserHelper::DateAllUp() { Tell(L"DateAllUp"); }

void HisBrowserHelper::DateAllDown() { Tell(L"DateAllDown"); }

void HisBrowserHelper::ClearSelection() {
  SendCommand(browser_, UICommand::kBrowserClearSelection);
}

bool QueryCoreBoolProperty(const CString& pictureName) {
  return EmotionIsBuiltIn(pictureName) == true;
}

bool IsEmotionFlagClear(const CString& pictureName) {
  return EmotionIsBuiltIn(pictureName) == false;
}

CString GetWebResourceText(const CString& uid) {
  return GetResourceString(L"HistoryMananger.Resource_Web") + GetSiteNameOfUid(uid);
}

int GetMergeSpan(const CComPtr<IMsgStoreTaskService>& store, std::optional<int> withoutStore) {
  if (!store && !withoutStore) throw kz::ComErrEx(E_POINTER);
  if (IMCU_GetConfig(L"IM_CombineHistory") == L"0") return 0;
  if (!store) return *withoutStore;
  CString span = L"0";
  store->GetSetting(L"historymergetimespan", span);
  return _wtoi(span.c_str());
}
