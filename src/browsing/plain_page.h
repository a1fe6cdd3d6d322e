#pragma once

#include "browsing/content_page.h"
#include "browsing/publisher.h"

/// The base of the pages that show no messages: it hides the paging bar, answers every question as
/// an empty page would, and does nothing when asked to act.
class CPlainPage : public IContentPage {
 public:
  HRESULT UpdatePageUI() override {
    publisher_.ShowPagingControls(false);
    return S_OK;
  }
  HRESULT SetPageControls(const PageControls&) override { return S_OK; }
  HRESULT OnFirstPage() override { return S_OK; }
  HRESULT OnPreviousPage() override { return S_OK; }
  HRESULT OnNextPage() override { return S_OK; }
  HRESULT OnLastPage() override { return S_OK; }
  HRESULT OnJumpToPage(int) override { return S_OK; }

  HRESULT NotifyStatus(bool) override { return S_OK; }
  HRESULT PrepareForExport() override { return S_OK; }
  HRESULT DeleteSelMsgs(const CString&) override { return S_OK; }
  HRESULT RecalLayout(bool) override { return S_OK; }
  HRESULT GetMessageContext(const CString&, MessageContext&) override { return S_OK; }
  HRESULT LocateMsg(const CString&, int, const CString&) override { return S_OK; }
  int IsGroupByDate() override { return -1; }
  bool IsContentEmpty() override { return true; }
  bool HasSelection() override { return false; }
  bool IsDateAllUp() override { return true; }
  bool IsDateAllDown() override { return true; }
  void DateAllUp() override {}
  void DateAllDown() override {}
  HRESULT CopySelection() override { return S_FALSE; }
  void SelectAll() override {}
  void PrepareForPaging() override {}
  bool IsEmotionFlagSet(const CString&) override { return false; }
  bool IsEmotionFlagClear(const CString&) override { return false; }

 protected:
  explicit CPlainPage(IHisPublisher& publisher) : publisher_(publisher) {}

  IHisPublisher& publisher_;
};
