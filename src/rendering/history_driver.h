// The script bridge: the one place where the history page's functions are called. UI thread.
#pragma once

#include <vector>

#include "platform/html.h"

/// A message, or a system notice, as the page takes it.
struct MessageEntry {
  CString uuid;
  CString senderId;
  /// Empty when the message continues the block before it.
  CString senderName;
  CString time;
  bool fromPartner = false;
  CString html;
  /// False for a separator line of the export page.
  bool appendFlag = true;
  CString title;
};

struct TransferEntry {
  CString uuid;
  CString contactId;
  CString contactName;
  CString time;
  bool sent = false;
  CString folderPath;
  CString fullPath;
  CString size;
  CString duration;
  CString title;
  bool offline = false;
  /// How the transfer of a folder ended; nothing for a file.
  std::optional<CString> folderState;
};

/// The links in the head line of an entry.
struct HeadOperation {
  /// The contact on whom the links act; empty for nobody.
  CString uid;
  bool show = false;
  CString siteName;
  CString siteAddress;
  bool resultList = false;

  bool operator==(const HeadOperation&) const = default;
};

/// When the document has no script object, the first operation does nothing and gives its default
/// answer; every later one raises E_POINTER.
class CMsgHistoryDriver {
 public:
  using Element = CComPtr<IHTMLElement>;

  explicit CMsgHistoryDriver(CComPtr<IHTMLDocument2> document) : document_(std::move(document)) {}

  /// Asks the document for its script object, once.
  HRESULT GetScript();
  /// E_FAIL for a function that the page lacks. Without a `result` nobody waits for the page.
  HRESULT Invoke(const CString& function, std::span<const VARIANT> args, VARIANT* result);
  /// Calls a function whose answer nobody reads.
  void Tell(const CString& function, std::initializer_list<VARIANT> args = {});

  /// Each throws when the page fails to take the entry, and gives the entry's element. The links of
  /// a message are marked with their safety.
  Element AppendMsg(const MessageEntry& entry);
  Element AppendHisSysNotify(const MessageEntry& entry);
  Element AppendTransfer(const TransferEntry& entry);

  void ShowMsgHeadOperation(const Element& entry, const CString& uuid, const HeadOperation& head);
  void AddHeadInfoByType(const CString& text, int type);
  void RemoveHeadInfo();
  void InsertSafeUrlImage(int level, const Element& anchor);
  void EnsureMsgVisible(const CString& uuid);

  /// Null when the page finds none.
  CComPtr<IHTMLElementCollection> GetImages(const Element& entry);
  Element GetMsgById(const CString& uuid);
  Element GetFileRecordById(const CString& uuid);

  /// True unless the page answers false.
  bool IsContentEmpty() { return AskYesOrNo(L"IsContentEmpty"); }
  bool IsDateAllUp() { return AskYesOrNo(L"IsDateAllUp"); }
  bool IsDateAllDown() { return AskYesOrNo(L"IsDateAllDown"); }

 private:
  /// Empty when the call fails.
  VARIANT Ask(const CString& function, std::initializer_list<VARIANT> args);
  bool AskYesOrNo(const CString& function);
  Element Append(const CString& function, const std::vector<VARIANT>& args);

  bool fetched_ = false;
  CComPtr<IHTMLDocument2> document_;
  CComPtr<IDispatch> script_;
};
