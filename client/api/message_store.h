// The stored messages. Every service here may be called on any thread.
//
// A list of types is message-type codes separated by any number of blanks. Times are seconds since
// 1970; a range includes both ends, and 0 to 0 is the whole history.
#pragma once

#include <vector>

#include "client/api/xparam.h"

struct CIMTextMessage {
  CString uuid;
  CString msgtype;
  /// The conversation: a contact, a mobile number, a tribe or a multi-chat.
  CString uid;
  /// The sender's name when the message was stored.
  CString nick;
  /// The member who wrote a group message.
  CString fromuid;
  std::int64_t dtime = 0;
  /// Plain text.
  CString content;
  /// The rich body, or the text form of a file-transfer record.
  CString contentex;
  std::uint8_t contenttype = 0;
  /// True when the partner sent it, false when the user did.
  bool bsend = false;
  /// The kind of chat: 4 tribe, 5 multi-chat.
  std::int32_t flag = 0;

  bool operator==(const CIMTextMessage&) const = default;
};
using CIMTextMessageVector = std::vector<CIMTextMessage>;
using PaStringVector = std::vector<CString>;

/// Selects messages, which come by time and then by arrival.
struct MsgQuery {
  /// Empty for every partner.
  CString uid;
  CString types;
  std::int64_t start = 0;
  std::int64_t stop = 0;
};

/// Work on a thread of its own. When the last reference goes before it has finished, it stops and
/// undoes what it did.
struct IStoreTask : virtual IUnknown {
  virtual HRESULT Run() = 0;
  /// Waits briefly for news. `done` reaches `total` only when the work is safely on the disk, and
  /// `total` is not 0 before then. The task's failure comes back here. A task makes its change
  /// final only within this call, which then waits for the disk, so it must be asked to its end.
  virtual HRESULT GetProgress(std::uint32_t& done, std::uint32_t& total) = 0;
};

struct ISearchTask : IStoreTask {
  /// The root's children are "shortuid" (words, each a whole id or short id; empty for anybody),
  /// "keyword", "msgtype", "startDate" and "endDate".
  virtual HRESULT SetQuery(IXParam* query) = 0;
  /// Hands over the hits of a finished search: each conversation's together, and by time.
  virtual HRESULT TakeMessages(CIMTextMessageVector& hits) = 0;
};

struct IExportTask : IStoreTask {
  /// `uids` is ids separated by blanks, or empty for everybody. The extension of `path` chooses the
  /// format. An export that finds no message fails with E_ABORT and writes nothing.
  virtual HRESULT SetUp(const CString& path, const CString& uids, const CString& types,
                        std::int64_t start, std::int64_t stop, const CString& userId) = 0;
  /// For a ".mht" target the messages, which the caller writes; for any other, none.
  virtual HRESULT TakeMessages(CIMTextMessageVector& messages) = 0;
};

struct IRestoreTask : IStoreTask {
  virtual HRESULT SetSource(const CString& path) = 0;
};

struct IMsgStoreTaskService : virtual IUnknown {
  static constexpr CLSID kClsid{"32903C14-E4C1-403A-8FB3-B9EC9A69E6D5"};
  static constexpr IID kIid{"CE785805-EC1D-4EEA-B247-C7D921DB0669"};

  /// Brings the four lists below up to date with what is stored.
  virtual HRESULT PrepareLists() = 0;
  /// The child groups with history, as "m_HisGroupList" nodes ("m_llGID", "m_strGroupName").
  virtual HRESULT GetGroupList(std::int64_t groupId, CComPtr<IXParam>& list) = 0;
  /// The group's own members with history of those types, as "m_HisUserList" nodes ("m_strUID",
  /// "m_strDispname", "m_strPortrait"). The fixed groups are in `contacts.h`.
  virtual HRESULT GetUserList(const CString& types, std::int64_t groupId,
                              CComPtr<IXParam>& list) = 0;
  /// The ids with history of that type, as the values of "item" nodes; none is blank. The list's
  /// properties "Count" and "First" give their number and the first one far sooner than its tree.
  virtual HRESULT GetIdList(const CString& type, CComPtr<IXParam>& list) = 0;
  virtual HRESULT GetIdListInRange(const CString& types, std::int64_t start, std::int64_t stop,
                                   CComPtr<IXParam>& list) = 0;

  virtual HRESULT GetPageCount(const MsgQuery& query, int pageSize, int& pageCount) = 0;
  /// Page 1 is the oldest; only the last page may be short.
  virtual HRESULT GetPage(const MsgQuery& query, int pageSize, int page,
                          CIMTextMessageVector& messages) = 0;
  /// The page that holds the message, counted from 0; S_FALSE and 0 when the query lacks it.
  virtual HRESULT GetPageIndexOfMessage(const CString& uuid, const MsgQuery& query, int pageSize,
                                        int& pageIndex) = 0;

  /// Each deletion is all or nothing, and answers S_OK also when nothing matched.
  /// Messages are named by their `uuid`.
  virtual HRESULT DeleteMessages(const CIMTextMessageVector& messages) = 0;
  /// An empty key does not narrow; with both empty the request is refused with E_INVALIDARG.
  virtual HRESULT DeleteHistory(const CString& type, const CString& uid, std::int64_t start,
                                std::int64_t stop) = 0;
  /// Deletes nothing when `uids` is empty.
  virtual HRESULT DeleteByRange(const CString& types, const PaStringVector& uids,
                                std::int64_t start, std::int64_t stop) = 0;
  virtual HRESULT DeleteByType(const CString& type) = 0;

  /// Leaves `value` as it is, with S_FALSE, when the setting is not set.
  virtual HRESULT GetSetting(const CString& key, CString& value) = 0;

  virtual HRESULT CreateSearchTask(CComPtr<ISearchTask>& task) = 0;
  virtual HRESULT CreateExportTask(CComPtr<IExportTask>& task) = 0;
  virtual HRESULT CreateRestoreTask(CComPtr<IRestoreTask>& task) = 0;
};

enum class ImportStage { kMessages = 0, kPictures = 1, kComplete = 2, kRepair = 3, kRefresh = 4 };

/// Made anew for each import, and a task like an `IStoreTask`: dropping it early undoes its work.
struct IImportService : virtual IUnknown {
  virtual HRESULT Start(const CString& userId, const CString& path) = 0;
  /// Waits briefly for news; `total` is not 0 before the stage is kComplete.
  virtual HRESULT GetProgress(std::uint32_t& done, std::uint32_t& total, ImportStage& stage) = 0;
};

/// Restores a zip of a profile's folder, with its pictures.
struct IArchiveImportService : IImportService {
  static constexpr CLSID kClsid{"6CD91E88-C9AB-468A-A35D-92A3182C82A8"};
  static constexpr IID kIid{"D0E314D9-8E12-4686-9426-5757C8DE231A"};
};

/// Restores a copy of a profile's database, with its contacts and groups.
struct IDatabaseImportService : IImportService {
  static constexpr CLSID kClsid{"00F3B9EB-3726-45B3-B4D9-F1564BB778F3"};
  static constexpr IID kIid{"17EB660B-7714-4FD5-818A-1062AE337CCA"};
};

/// What an `IDatabaseImportService` fails with for a file that is no copy of a profile's database
/// at all, such as a backup, which the restore task may still take. Any other failure refuses the
/// file as it is.
inline constexpr HRESULT kNoProfileDatabase = HRESULT(0x80040201);

/// Is told about a conversation from which messages are deleted. It never removes messages.
struct IHistoryDeleteService : virtual IUnknown {
  static constexpr CLSID kClsid{"8E3FC093-3990-49CA-B26A-DE9ACE213E60"};
  static constexpr IID kIid{"46BA42F8-BE7F-4262-A54F-4FAE5A489855"};

  virtual HRESULT OnConversationDeleted(const CString& uid) = 0;
  virtual HRESULT OnMobileConversationDeleted(const CString& number) = 0;
};

struct IReportRecordStore : virtual IUnknown {
  static constexpr CLSID kClsid{"DC882B2D-9B62-4A27-A8B5-97E8C2E21CC1"};
  static constexpr IID kIid{"481155A5-10F2-4991-BCC6-1646BF079BDF"};

  /// A message without an id is given one.
  virtual HRESULT Save(const CIMTextMessageVector& messages) = 0;
};

struct IMessageLookupService : virtual IUnknown {
  /// The stored messages among `uuids`, in that order.
  virtual HRESULT GetMessages(const PaStringVector& uuids, CIMTextMessageVector& messages) = 0;
};

/// Whether a tribe or multi-chat message is a notice ("... has joined") that no member wrote.
bool IsIMTextSysMessage(const CIMTextMessage& message);
