#pragma once

#include "client/api/list_item.h"
#include "platform/windows.h"

struct IContentPage;
class ITreeTabItem;

/// What the window does for its pages and tree tabs, which it outlives. UI thread.
struct IHisPublisher {
  /// Has every page decide whether it is the one for `item`, which is null when nothing is
  /// selected. The first failure ends the round.
  virtual HRESULT SetSubscriberVisibilities(const ListItemPtr& item) = 0;
  virtual HRESULT SetCurrentPage(IContentPage* page) = 0;
  virtual HRESULT SetCurrentTreeTab(ITreeTabItem* tab) = 0;
  /// Always S_FALSE.
  virtual HRESULT ShowPagingControls(bool visible) = 0;

  /// `kTypeListA`, `kTypeListB` and `kStandardTypes` with the plug-ins' kinds, each code preceded
  /// by one blank.
  virtual CString GetTypeListA() const = 0;
  virtual CString GetTypeListB() const = 0;
  virtual CString GetAllKindsList() const = 0;

  /// The tab at `kByGroupTab` or `kByDateTab`; null while there is none.
  virtual ITreeTabItem* GetTreeTab(int index) const = 0;
  /// The owner of a page's message boxes.
  virtual HWND GetOwnerWindow() const = 0;

 protected:
  ~IHisPublisher() = default;
};
