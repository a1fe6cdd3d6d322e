// The part of `HisBrowserHelper` that makes and saves web archives.

#include <map>

#include "browsing/vocabulary.h"
#include "foundation/errors.h"
#include "foundation/ui_helpers.h"
#include "platform/com_server.h"
#include "rendering/browser_helper.h"
#include "rendering/history_driver.h"
#include "rendering/page_state.h"

namespace {

// Progress is reported after every 50 records and at the end: 120 records give reports at 50, 100
// and 120.
constexpr std::size_t kRecordsBetweenReports = 50;

// The text keys of the separators, by message type.
std::map<CString, const wchar_t*> SeparatorKeys() {
  // Whole type codes are the keys, so a record of an unlisted type gets no separator.
  return {
      {L"IM", L"HistoryMananger.ID_ANNALEX_INSTANTMSG_MENUITEM"},
      {kTypeFile, L"HistoryMananger.ID_ANNALEX_FILERECORD_MENUITEM"},
      {kTypeMobile, L"HistoryMananger.ID_ANNALEX_MOBILE_MENUITEM"},
      {kTypeTribe, L"HistoryMananger.ID_ANNALEX_TRIBE_MENUITEM"},
      {kTypeMultiChat, L"HistoryMananger.ID_ANNALEX_MULTICHAT_MENUITEM"},
      {kTypeSystem, L"HistoryMananger.ID_ANNALEX_SYSMSG_MENUITEM"},
      {kTypeGarbage, L"HistoryMananger.ID_ANNALEX_GARBAGEMSG_MENUITEM"},
      {kTypeAddContact, L"HistoryMananger.GroupName_ShowByGroup_System_AddContact"},
      {kTypeOffline, L"HistoryMananger.GroupName_ShowByGroup_Offline"},
      {kTypeReport, L"HistoryMananger.GroupName_ShowByGroup_Report"},
      {kTypeSubscription, IsKemChnUser(GetCurrentUser())
                              ? L"HistoryMananger.GroupName_ShowByGroup_TradeMessage"
                              : L"HistoryMananger.GroupName_ShowByGroup_Subscriber"},
  };
}

// Serialises the document as it stands now and writes that markup into a new HTML document, so
// that later changes to one leave the other alone.
CComPtr<IHTMLDocument2> CopyOf(const CComPtr<IHTMLDocument2>& document) {
  CComPtr<IHTMLElement> root;
  CString snapshot;
  ThrowIfFailed(document->get_documentElement(root));
  ThrowIfFailed(root->get_outerHTML(snapshot));

  CComPtr<IUnknown> object;
  ThrowIfFailed(CoCreateInstance(CLSID_HTMLDocument, object));
  const auto copy = object.As<IHTMLDocument2>();
  ThrowIfFailed(copy->write(snapshot));
  return copy;
}

CComPtr<IHTMLElement> BodyOf(const CComPtr<IHTMLDocument2>& document) {
  CComPtr<IHTMLElement> body;
  ThrowIfFailed(document->get_body(body));
  return body;
}

CString InnerHtmlOf(const CComPtr<IHTMLElement>& element) {
  CString html;
  ThrowIfFailed(element->get_innerHTML(html));
  return html;
}

}  // namespace

HRESULT HisBrowserHelper::ShowExportPage(const MsgList& records, int mergeSpan,
                                         const boost::function<bool(std::size_t)>& goOn) {
  return CatchResult([&] {
    SetHeadInfo({}, HeadType::kPlain);
    SetComponentVisible(false);
    // Saving the page without its records would pass for a backup.
    if (!driver_) throw kz::ComErrEx(E_POINTER);

    const PageOptions options{.mergeSpan = mergeSpan};
    // `page` refers to `options` and `lastChatType_` instead of copying them, so `options` must
    // outlive it.
    PageState page{.options = options, .lastChatType = lastChatType_, .forExport = true};
    auto separators = SeparatorKeys();
    std::size_t appended = 0;
    for (const MsgListRecord& record : records) {
      // `extract` takes the key out of the map, so a type gets its separator only before its first
      // record: IM, file, IM gives two separators, not three.
      if (const auto separator = separators.extract(record.msgtype)) {
        CheckResult(AppendSeparator(page, record, separator.mapped()));
      }
      CheckResult(AppendRecord(page, record, {}));
      const bool due = ++appended % kRecordsBetweenReports == 0 || appended == records.size();
      // An empty `goOn` means that nobody wants reports. A refusal ends the export with S_FALSE,
      // even after the last record, and what was appended stays on the page.
      if (due && goOn && !goOn(appended)) return S_FALSE;
    }
    return S_OK;
  });
}

HRESULT HisBrowserHelper::RemoveCheckboxAndLink(const CString& fileName) {
  return CatchResult([&] {
    // All that is needed to put the page back is in hand before the page is changed.
    const auto live = GetDocument();
    CString url;
    ThrowIfFailed(live->get_URL(url));
    const auto copy = CopyOf(live);
    const auto liveBody = BodyOf(live);
    const auto copyBody = BodyOf(copy);
    // Taken from the copy, which the script call below does not touch.
    const CString withControls = InnerHtmlOf(copyBody);

    // The page's own script changes the live document; the two bodies are then exchanged, so that
    // the copy holds the changed markup and the user keeps the page as it was.
    Tell(L"RemoveCheckboxAndLink");
    const CString withoutControls = InnerHtmlOf(liveBody);
    // The live page is restored before the copy is filled and saved, so a failure in those steps
    // no longer affects it. Its body now has new elements; references taken earlier point to ones
    // outside the page.
    ThrowIfFailed(liveBody->put_innerHTML(withControls));
    ThrowIfFailed(copyBody->put_innerHTML(withoutControls));
    return SendCommand(browser_, UICommand::kBrowserSaveAs,
                       {{L"pHtmlDoc", copy}, {L"bstrURL", url}, {L"bstrFileName", fileName}});
  });
}
