#pragma once

#include <optional>

#include <boost/shared_ptr.hpp>

#include "browsing/content_page.h"
#include "browsing/paging.h"
#include "browsing/publisher.h"
#include "foundation/errors.h"
#include "platform/dispatch.h"

/// The base of the pages that show messages in a browser view, a page at a time.
class CMessagePage : public virtual IContentPage {
 public:
  HRESULT SetPageControls(const PageControls& controls) override;
  HRESULT UpdatePageUI() override;
  HRESULT OnFirstPage() override;
  HRESULT OnPreviousPage() override;
  HRESULT OnNextPage() override;
  HRESULT OnLastPage() override;
  HRESULT OnJumpToPage(int page) override;

  HRESULT NotifyStatus(bool groupByDate) override;
  HRESULT Report() override;
  HRESULT PrepareForExport() override;
  HRESULT DeleteSelMsgs(const CString& uuid) override;
  HRESULT RecalLayout(bool toLastPage) override;
  HRESULT LocateMsg(const CString& uuid, int page, const CString& keyword) override;

  int IsGroupByDate() override { return groupByDate_; }
  bool IsContentEmpty() override;
  bool HasSelection() override;
  bool IsDateAllUp() override;
  bool IsDateAllDown() override;
  void DateAllUp() override;
  void DateAllDown() override;
  HRESULT CopySelection() override;
  void SelectAll() override;
  void PrepareForPaging() override;
  bool IsEmotionFlagSet(const CString& pictureName) override;
  bool IsEmotionFlagClear(const CString& pictureName) override;

 protected:
  /// How a kind of page appears in the log.
  struct LogNames {
    const Logger& logger;
    const wchar_t* className;
    /// What `Report` writes before "YES" or "NO".
    const wchar_t* report;
  };

  /// `external` is what the page's script calls back.
  CMessagePage(const LogNames& names, IHisPublisher& publisher, IDispatch* external,
               UIComponentPtr browser);

  /// Shows the last page of a node's messages and lets every page decide on its visibility. When
  /// the messages cannot be shown the failure is logged and the empty page shows, so that no other
  /// node's messages pass for this one's; the node is selected all the same.
  void Open(const ListItemPtr& node, const PageSource& source, const PageOptions& options);
  /// Shows the browser view and takes over the paging bar.
  void BecomeCurrent();
  /// Called before the pages are counted.
  virtual void OnLayout() {}

  template <class Body>
  HRESULT Guard(const wchar_t* method, Body&& body) const {
    return Guarded(names_.logger, Format(L"%s::%s", names_.className, method), body);
  }

  IHisPublisher& publisher_;
  UIComponentPtr browser_;
  CComPtr<IMsgStoreTaskService> store_;
  /// Nothing until a node has been opened.
  std::optional<PageSource> source_;

 private:
  /// Loads a page, and logs a failure. After a failure the paging bar goes on telling the page
  /// before, which is still on show.
  HRESULT JumpToPage(PagePosition position);
  /// Loads a page of the count in hand, and then updates the paging bar; answers the update's
  /// result.
  HRESULT TurnTo(int page);
  bool ShowsHits() const { return source_ && source_->hits; }

  LogNames names_;
  boost::shared_ptr<HisBrowserHelper> helper_;
  PageControls controls_;
  PageOptions options_;
  PagePosition position_;
  bool groupByDate_ = true;
  MsgList pageRecords_;
};
