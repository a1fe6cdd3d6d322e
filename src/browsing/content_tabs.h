// The tabs that show a contact's messages of some kinds, or the hits of a search. They all draw
// into the one browser view of the chat page, so only the current tab draws.
#pragma once

#include "browsing/message_page.h"
#include "browsing/node_records.h"

/// The chat tab, the mobile tab and the tab of each plug-in.
class CChatMsgTabItem : public CMessagePage, public IContentTabItem {
 public:
  /// Adds `page`, which holds `browser`, to `tabControl` as the tab at `index`.
  CChatMsgTabItem(IHisPublisher& publisher, IDispatch* external, UIComponentPtr tabControl,
                  const UIComponentPtr& page, UIComponentPtr browser, const CString& caption,
                  int index, CString types);

  HRESULT OnItemChanged(const ItemChangedEvent& event) override;
  HRESULT SetVisibility(const ListItemPtr& item) override;
  HRESULT GetMessageContext(const CString& uuid, MessageContext& context) override;

  HRESULT OnTabChanged(const TabChangedEvent& event) override;
  void SetSearchResult(MsgList hits, const CString& keyword, bool contactGiven) override;
  void OnMessageDeleted(const CString& uuid) override;
  void OnHistoryDeleted() override { hitsInDoubt_ = true; }
  void SetIndex(int index) override { index_ = index; }

 protected:
  /// What sets one kind of tab apart.
  struct Flavour {
    LogNames names;
    HeadType conversationHead;
    HeadType resultHead;
  };

  CChatMsgTabItem(const Flavour& flavour, IHisPublisher& publisher, IDispatch* external,
                  UIComponentPtr tabControl, const UIComponentPtr& page, UIComponentPtr browser,
                  const CString& caption, int index, CString types);

 private:
  bool IsCurrentTab() const;
  /// Hiding the tabs hides their browser view too.
  void SetTabVisible(bool show);
  /// S_FALSE when the node is none for the tabs.
  HRESULT OpenNode();
  void OnLayout() override;
  void ShowFindResultLabel(std::size_t count);
  void HideFindResultLabel() { UncoverLabel(false); }
  /// Moves the browser view off the find-result label, or back over it.
  void UncoverLabel(bool uncover);

  Flavour flavour_;
  UIComponentPtr tabControl_;
  UIComponentPtr findResultLabel_;
  int index_;
  CString types_;

  /// The node that is selected, whether or not this tab is the current one.
  ListItemPtr node_;
  MsgList hits_;
  /// Some of the hits may have left the store.
  bool hitsInDoubt_ = false;
  CString keyword_;
  bool contactGiven_ = false;
};

class CFileRecordTabItem final : public CChatMsgTabItem {
 public:
  CFileRecordTabItem(IHisPublisher& publisher, IDispatch* external, UIComponentPtr tabControl,
                     const UIComponentPtr& page, UIComponentPtr browser, const CString& caption,
                     int index);

  void SetSearchResult(MsgList hits, const CString& keyword, bool contactGiven) override;
  bool IsEmotionFlagSet(const CString&) override { return false; }
  bool IsEmotionFlagClear(const CString&) override { return false; }
};
