// The lists, pages and deletions of the message store.
#include "client/store/message_reader.h"
#include "client/store/message_types.h"
#include "client/store/message_writer.h"
#include "client/store/services.h"
#include "platform/threads.h"

namespace client {
namespace {

// Lists and page counts start from the current catalogue, pages are read in a transaction, and
// every deletion goes through `Delete`.
class MessageStore : public ComObject<IMsgStoreTaskService> {
 public:
  explicit MessageStore(ProfilePtr profile)
      : profile_(std::move(profile)), database_(profile_->GetDatabase()) {}

  HRESULT PrepareLists() override {
    return Answer([&] { CurrentCatalogue(database_); });
  }

  HRESULT GetGroupList(std::int64_t groupId, CComPtr<IXParam>& list) override {
    return MakeList(list, [&](const Catalogue& catalogue, XParamNode& root) {
      for (const GroupEntry* group : catalogue.List().ChildrenOf(groupId)) {
        if (!catalogue.HasHistory(group->id)) continue;
        XParamNode& node = root.Append(L"m_HisGroupList");
        node.Append(L"m_llGID", group->id);
        node.Append(L"m_strGroupName", group->name);
      }
    });
  }

  HRESULT GetUserList(const CString& types, std::int64_t groupId, CComPtr<IXParam>& list) override {
    return MakeList(list, [&](const Catalogue& catalogue, XParamNode& root) {
      for (const Partner* member : catalogue.MembersOf(groupId, types)) {
        XParamNode& node = root.Append(L"m_HisUserList");
        node.Append(L"m_strUID", member->entry.uid);
        node.Append(L"m_strDispname", member->entry.name);
        node.Append(L"m_strPortrait", PortraitPath(*profile_, member->entry.portrait));
      }
    });
  }

  HRESULT GetIdList(const CString& type, CComPtr<IXParam>& list) override {
    return GetIdListInRange(type, 0, 0, list);
  }

  HRESULT GetIdListInRange(const CString& types, std::int64_t start, std::int64_t stop,
                           CComPtr<IXParam>& list) override {
    return Answer([&] {
      const auto catalogue = CurrentCatalogue(database_);
      const auto partners = catalogue->ActiveIn(Words(types), TimeRange::Of(start, stop));
      // The partners last as long as their catalogue.
      list = CreateXParam([catalogue, partners](XParamNode& root) {
        for (const Partner* partner : partners) root.Append(L"item", partner->entry.uid);
      });
      // Both values come from the partners, not from the nodes. `First` stays unset when there are
      // none, as `front()` needs a vector that is not empty.
      list->PutProperty(L"Count", int(partners.size()));
      if (!partners.empty()) list->PutProperty(L"First", partners.front()->entry.uid);
    });
  }

  HRESULT GetPageCount(const MsgQuery& query, int pageSize, int& pageCount) override {
    if (pageSize < 1) return E_INVALIDARG;
    return Answer([&] {
      const Selection selection = Selection::Of(query);
      const auto catalogue = CurrentCatalogue(database_);
      const std::int64_t count = CountMessages(catalogue->Select(selection), selection.range);
      // Rounds up, so that a last page that is not full counts: 41 messages at 20 a page give (41
      // + 19) / 20 = 3, 40 give 59 / 20 = 2, and none give 0.
      pageCount = int((count + pageSize - 1) / pageSize);
    });
  }

  HRESULT GetPage(const MsgQuery& query, int pageSize, int page,
                  CIMTextMessageVector& messages) override {
    if (pageSize < 1 || page < 1) return E_INVALIDARG;
    return Answer([&] {
      Transaction reading(database_);
      // Page 1 skips nothing, and page 3 of 20 skips 40. The page is widened before the
      // multiplication, since the product could overflow an int.
      messages =
          ReadMessages(reading, Selection::Of(query), std::int64_t(page - 1) * pageSize, pageSize);
    });
  }

  HRESULT GetPageIndexOfMessage(const CString& uuid, const MsgQuery& query, int pageSize,
                                int& pageIndex) override {
    if (pageSize < 1) return E_INVALIDARG;
    return Answer([&] {
      Transaction reading(database_);
      const std::optional<std::int64_t> before = CountBefore(reading, Selection::Of(query), uuid);
      // Unlike the page that `GetPage` takes, the index counts from 0: 45 messages before at 20 a
      // page give 2. Without a count it is 0 too, and only S_FALSE tells that from the first page.
      pageIndex = int(before.value_or(0) / pageSize);
      return before ? S_OK : S_FALSE;
    });
  }

  HRESULT DeleteMessages(const CIMTextMessageVector& messages) override {
    return Delete([&](Transaction& writing) {
      std::vector<std::int64_t> ids;
      for (const CIMTextMessage& message : messages) {
        // A message is known by its uuid alone, and one that is not stored is passed over. The
        // lookup shares the transaction of the removal, so each id still exists then, as
        // `MessageWriter::Remove` requires.
        if (const auto id = FindId(writing.Sql(), message.uuid)) ids.push_back(*id);
      }
      return ids;
    });
  }

  HRESULT DeleteHistory(const CString& type, const CString& uid, std::int64_t start,
                        std::int64_t stop) override {
    Selection selection = Selection::Of({uid, type, start, stop});
    // Without a type, only the uid narrows the deletion, so a blank one is refused. With a uid,
    // the empty list is replaced by no list, which selects every type.
    if (selection.types->empty()) {
      if (uid.Trimmed().empty()) return E_INVALIDARG;
      selection.types.reset();
    }
    return DeleteSelection(selection);
  }

  HRESULT DeleteByRange(const CString& types, const PaStringVector& uids, std::int64_t start,
                        std::int64_t stop) override {
    // An empty list of types is passed on as it is, neither refused nor widened to every type as
    // in `DeleteHistory`.
    return DeleteSelection({uids, Words(types), TimeRange::Of(start, stop)});
  }

  // There is no uid to fall back on, so a `type` that names none is answered with E_INVALIDARG.
  HRESULT DeleteByType(const CString& type) override { return DeleteHistory(type, {}, 0, 0); }

  HRESULT GetSetting(const CString& key, CString& value) override {
    const CString stored = IMCU_GetConfig(key);
    // A setting stored as empty text counts as not set, and `value` keeps what it held.
    if (stored.empty()) return S_FALSE;
    value = stored;
    return S_OK;
  }

  HRESULT CreateSearchTask(CComPtr<ISearchTask>& task) override {
    return Answer([&] { task = MakeSearchTask(profile_); });
  }
  HRESULT CreateExportTask(CComPtr<IExportTask>& task) override {
    return Answer([&] { task = MakeExportTask(profile_); });
  }
  HRESULT CreateRestoreTask(CComPtr<IRestoreTask>& task) override {
    return Answer([&] { task = MakeRestoreTask(profile_); });
  }

 private:
  HRESULT MakeList(CComPtr<IXParam>& list, auto&& fill) {
    return Answer([&] {
      // Filled before the caller gets it, so that an exception from `fill` leaves `list` as it
      // was.
      const CComPtr<IXParam> made = CreateXParam();
      fill(*CurrentCatalogue(database_), made->Root());
      list = made;
    });
  }

  // A large deletion takes seconds, during which the windows of the caller go on painting.
  template <class FindIds>
  HRESULT Delete(FindIds&& findIds) {
    return Answer([&] {
      // The work uses references to this call's variables, so it has to be over when `RunAside`
      // returns. Finding and removing share one write transaction; when nothing is found or
      // something throws, it ends without `Commit` and is undone.
      RunAside([&] {
        MessageWriter writer(database_);
        std::vector<std::int64_t> ids = findIds(writer.GetTransaction());
        if (ids.empty()) return;
        writer.Remove(std::move(ids));
        writer.Commit();
      });
    });
  }

  HRESULT DeleteSelection(const Selection& selection) {
    return Delete([&](Transaction& writing) { return FindIds(writing, selection); });
  }

  // Has to stay before `database_`, which is initialised from it and refers to what the profile
  // owns.
  ProfilePtr profile_;
  Database& database_;
};

// Nothing is kept about a conversation apart from its messages, whose deletion sees to the rest.
// The notice is one more occasion to clear deleted text out of the log.
class HistoryDeleteService : public ComObject<IHistoryDeleteService> {
 public:
  explicit HistoryDeleteService(ProfilePtr profile) : profile_(std::move(profile)) {}

  HRESULT OnConversationDeleted(const CString&) override {
    return Answer([&] { profile_->GetDatabase().EmptyLog(); });
  }
  HRESULT OnMobileConversationDeleted(const CString& number) override {
    return OnConversationDeleted(number);
  }

 private:
  ProfilePtr profile_;
};

}  // namespace

CComPtr<IUnknown> MakeMessageStore(ProfilePtr profile) {
  return MakeCom<MessageStore>(std::move(profile));
}

CComPtr<IUnknown> MakeHistoryDeleteService(ProfilePtr profile) {
  return MakeCom<HistoryDeleteService>(std::move(profile));
}

}  // namespace client

// All three have to hold: a "TM" message without `fromuid` does not count while `bsend` is false.
bool IsIMTextSysMessage(const CIMTextMessage& message) {
  return client::IsGroupChatType(message.msgtype.Utf8()) && message.fromuid.empty() &&
         message.bsend;
}
