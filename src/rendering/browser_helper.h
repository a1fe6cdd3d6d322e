// Fills and steers the history page of a browser view. UI thread.
#pragma once

#include <boost/shared_ptr.hpp>

#include "client/api/ui_component.h"
#include "foundation/records.h"

class CMsgHistoryDriver;
struct MessageHtml;

/// Chooses the commands that the page offers in its head line.
enum class HeadType {
  kPlain = 0,  // found messages, a mobile contact, a multi-chat and most folders
  kChat = 1,
  kTribe = 2,
  kFiles = 3,
  kFileFolder = 4,
  kFoundFiles = 5,
  kContactRequests = 6,
};

/// How one page of records is shown.
struct PageOptions {
  /// Groups the records under their dates, and shows times without the date.
  bool byDate = false;
  /// For how many seconds, from its first message, one sender's messages share a header: 0 for
  /// never, a negative number for ever.
  int mergeSpan = 0;
  CString headText;
  HeadType headType = HeadType::kPlain;
  /// The records are a folder's, and may offer operations on their senders.
  bool operationFlag = false;
  /// The records are the hits of a search.
  bool resultList = false;
  /// Highlighted in each entry, unless `byDate` is set.
  CString keyword;
  /// When it is not empty, the messages of other partners are left out.
  CString uidFilter;
  /// The search was for one contact, so its hits need no titles.
  bool contactCondition = false;
};

/// The page builder of one view; several may share a view. One that could not reach the view's
/// document logs that, and from then on skips every call of the page. An operation that returns a
/// result logs its failure, but for the two of the export; the others throw `_com_error` when the
/// page has no script.
class HisBrowserHelper {
 public:
  /// `external` becomes the object that the page's script calls.
  HisBrowserHelper(UIComponentPtr browser, IDispatch* external);

  const UIComponentPtr& GetBrowser() const { return browser_; }
  void SetComponentVisible(bool visible);

  void ClearContent();
  void SetHeadInfo(const CString& text, HeadType type);
  /// Writes the head line and appends the records to the page, which the caller has cleared. A
  /// record that cannot be shown as its kind is shown as plain text, and the others follow. The
  /// view is hidden meanwhile, and shown again at the end, also after a failure.
  HRESULT ShowMsg(const MsgList& records, const PageOptions& options);
  /// Appends the records without controls or titles, each kind introduced by a separator line. It
  /// hides the view and leaves it hidden, and fails without a document. `goOn`, when given, is told
  /// now and then how many are appended; when it answers false the result is S_FALSE.
  HRESULT ShowExportPage(const MsgList& records, int mergeSpan,
                         const boost::function<bool(std::size_t appended)>& goOn = {});
  /// Saves the page, without its check boxes and links, and goes on showing it as it was. With an
  /// empty `fileName` the view asks for one.
  HRESULT RemoveCheckboxAndLink(const CString& fileName);

  /// Scrolls to a message.
  HRESULT VisibleMsg(const CString& uuid);
  /// Marks a message as the one that was looked for, and the keyword in it.
  HRESULT HighLight(const CString& uuid, const CString& keyword);

  HRESULT NotDisplayImages();
  void ResetImagesStyle();
  void SetImageVisitedStyle(IUnknown* picture);

  /// These four are false without a document. On an empty page all dates count as folded, and as
  /// unfolded.
  bool IsContentEmpty();
  bool HasSelection();
  bool IsDateAllUp();
  bool IsDateAllDown();

  /// Folds, or unfolds, every date.
  void DateAllUp();
  void DateAllDown();

  /// Drops the selection; for use before the page is turned.
  void ClearSelection();

 private:
  struct PageState;

  /// These need a driver. S_FALSE for a record that the filter leaves out; a failure, which is
  /// logged, only when the page does not take the entry or a text is missing. What is wrong with a
  /// record makes its entry plainer.
  HRESULT AppendRecord(PageState& page, const MsgListRecord& record, const CString& title);
  HRESULT AppendMsg(PageState& page, const MsgListRecord& record, const CString& title);
  HRESULT AppendFileRecord(PageState& page, const MsgListRecord& record, const CString& title);
  /// A line that introduces the records of the kind of `first`.
  HRESULT AppendSeparator(PageState& page, const MsgListRecord& first, const CString& captionKey);
  /// The entry of a message or a notice with that body. A failure throws.
  void WriteMessage(PageState& page, const MsgListRecord& record, bool newBlock,
                    const MessageHtml& body, const CString& title);

  CComPtr<IHTMLDocument2> GetDocument() const;
  void Tell(const CString& function, std::initializer_list<VARIANT> args = {});
  HRESULT HighlightIn(const CComPtr<IHTMLElement>& entry, const CString& keyword);

  UIComponentPtr browser_;
  boost::shared_ptr<CMsgHistoryDriver> driver_;
  /// The chat type of the message appended last, on this page or an earlier one.
  std::int32_t lastChatType_ = 0;
};

/// Whether the name in a picture address is that of an emotion which comes with the client.
bool QueryCoreBoolProperty(const CString& pictureName);
/// Whether it is that of an emotion which the user added. Both are false for any other name.
bool IsEmotionFlagClear(const CString& pictureName);

/// The head text of a conversation, which names the partner's site.
CString GetWebResourceText(const CString& uid);

/// The `PageOptions::mergeSpan` that the user's settings ask for. Without a store it is
/// `withoutStore`, or E_POINTER is thrown when that is not given.
int GetMergeSpan(const CComPtr<IMsgStoreTaskService>& store,
                 std::optional<int> withoutStore = std::nullopt);
