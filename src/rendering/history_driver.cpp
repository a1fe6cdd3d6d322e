/*
 * Turns method calls into calls of named functions in the page's script. Each operation goes
 * through `Tell`, `Ask` or `Append`, which fetch the script object on first use and then call
 * `Invoke`. The three differ in what they do with a failure code: `Tell` drops it, `Ask` gives an
 * empty answer, and `Append` throws. Arguments are passed by position, so their order and number
 * must agree with the page's functions.
 */
#include "rendering/history_driver.h"

#include "foundation/errors.h"
#include "rendering/entry_checks.h"

namespace {

// Adding and removing head information must pass the same tag.
constexpr wchar_t kHeadTag[] = L"HISMSG";
constexpr wchar_t kEntryIdPrefix[] = L"Msg_";

}  // namespace

HRESULT CMsgHistoryDriver::GetScript() {
  if (fetched_) return S_OK;
  const HRESULT result = document_->get_Script(script_);
  // Set even after a failure, so the document is asked once and only the first caller sees the
  // error code.
  fetched_ = true;
  return result;
}

// `GetScript` must have run before. The name is looked up on each call, and an unknown id counts
// as a failure even if the lookup reports success.
HRESULT CMsgHistoryDriver::Invoke(const CString& function, std::span<const VARIANT> args,
                                  VARIANT* result) {
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(script_->GetIDsOfNames(function, id)) || id == DISPID_UNKNOWN) return E_FAIL;
  return script_->Invoke(id, args, result);
}

void CMsgHistoryDriver::Tell(const CString& function, std::initializer_list<VARIANT> args) {
  if (SUCCEEDED(GetScript())) Invoke(function, args, nullptr);
}

VARIANT CMsgHistoryDriver::Ask(const CString& function, std::initializer_list<VARIANT> args) {
  VARIANT answer;
  // A failure returns a fresh empty value, not whatever the call may have left in `answer`.
  if (FAILED(GetScript()) || FAILED(Invoke(function, args, &answer))) return {};
  return answer;
}

bool CMsgHistoryDriver::AskYesOrNo(const CString& function) {
  const VARIANT answer = Ask(function, {});
  const bool* yes = answer.GetIf<bool>();
  // An empty answer, as after a failed call, or one that is not a bool counts as yes.
  return !yes || *yes;
}

CMsgHistoryDriver::Element CMsgHistoryDriver::Append(const CString& function,
                                                     const std::vector<VARIANT>& args) {
  ThrowIfFailed(GetScript());
  VARIANT entry;
  ThrowIfFailed(Invoke(function, args, &entry));
  // The call can succeed without giving an element, so callers check for null.
  return entry.ToObject<IHTMLElement>();
}

CMsgHistoryDriver::Element CMsgHistoryDriver::AppendMsg(const MessageEntry& entry) {
  Element element = Append(L"AppendMsg", {entry.uuid, entry.senderId, entry.senderName, L"",
                                          entry.time, std::int32_t{entry.fromPartner}, entry.html,
                                          entry.appendFlag, 0, entry.title});
  // Must follow the append, because the links become elements only when the page has built the
  // entry.
  if (element) CheckSafeLinks(element, *this);
  return element;
}

CMsgHistoryDriver::Element CMsgHistoryDriver::AppendHisSysNotify(const MessageEntry& entry) {
  return Append(L"AppendHisSysNotify",
                {entry.uuid, entry.senderName, entry.time, entry.html, 0, entry.title});
}

CMsgHistoryDriver::Element CMsgHistoryDriver::AppendTransfer(const TransferEntry& entry) {
  std::vector<VARIANT> args = {
      entry.uuid,     entry.contactId, entry.contactName, entry.time, entry.sent, entry.folderPath,
      entry.fullPath, entry.size,      entry.duration,    true,       0,          entry.title,
      entry.offline};
  if (!entry.folderState) return Append(L"AppendFileTransfers", args);
  // Both functions take the same 13 arguments; the folder's state is the fourteenth. An empty
  // state still means a folder, because only a missing one means a file.
  args.emplace_back(*entry.folderState);
  return Append(L"AppendFolderTransfers", args);
}

void CMsgHistoryDriver::ShowMsgHeadOperation(const Element& entry, const CString& uuid,
                                             const HeadOperation& head) {
  Tell(L"ShowMsgHeadOperation",
       {entry, uuid, head.uid, head.show, head.siteName, head.siteAddress, head.resultList});
}

void CMsgHistoryDriver::AddHeadInfoByType(const CString& text, int type) {
  Tell(L"AddHeadInfoByType", {kHeadTag, text, type, false});
}

void CMsgHistoryDriver::RemoveHeadInfo() { Tell(L"RemoveHeadInfo", {kHeadTag}); }

void CMsgHistoryDriver::InsertSafeUrlImage(int level, const Element& anchor) {
  Tell(L"InsertSafeUrlImage", {level, anchor, true});
}

void CMsgHistoryDriver::EnsureMsgVisible(const CString& uuid) {
  Tell(L"EnsureMsgVisible", {uuid, kEntryIdPrefix});
}

CComPtr<IHTMLElementCollection> CMsgHistoryDriver::GetImages(const Element& entry) {
  return Ask(L"GetImages", {entry}).ToObject<IHTMLElementCollection>();
}

CMsgHistoryDriver::Element CMsgHistoryDriver::GetMsgById(const CString& uuid) {
  return Ask(L"GetMsgById", {uuid}).ToObject<IHTMLElement>();
}

CMsgHistoryDriver::Element CMsgHistoryDriver::GetFileRecordById(const CString& uuid) {
  return Ask(L"GetFileRecordById", {uuid}).ToObject<IHTMLElement>();
}
