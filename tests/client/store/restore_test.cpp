/*
 * Exercises three ways into a profile's history: restoring a backup, importing a database and
 * importing a zip. The fixture stores one message first, builds sources with raw SQL, byte edits
 * and libzip, and polls an import while noting its stages. Tests of refused sources then compare
 * history, contacts or folders with their earlier state, because a source is taken whole or leaves
 * nothing. The later ones cover limits on what a zip unpacks to, databases with a write-ahead log,
 * dropped tasks, and readers beside a running import.
 */
#include <cerrno>
#include <random>
#include <set>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "client/store/message_row.h"
#include "fixture.h"
#include "tests/support/base/log_capture.h"

namespace {

using enum ImportStage;
using namespace std::string_literals;
using Entries = std::vector<std::pair<std::string, std::string>>;

// The columns have no types or constraints, so SQLite keeps each value in the class in which it
// was inserted, NULL included. The user_version of 1 is needed: files with 0 or 2 are refused
// below.
constexpr char kLooseTable[] =
    "PRAGMA user_version = 1; CREATE TABLE messages(flag, bsend, contenttype, contentex, content, "
    "dtime, fromuid, nick, uid, msgtype, uuid, extra);";

class RestoreTest : public StoreTest {
 protected:
  // own_ is initialised before this body runs, so tests start with exactly that message in the
  // history.
  RestoreTest() { profile_->AddMessages(own_); }

  // Polls until the import ends, or drops it on seeing the stage `until`.
  template <class Service>
  HRESULT Import(const fs::path& source, ImportStage until = kComplete) {
    // Held only by this call, so returning at `until` lets go of the service while its import is
    // unfinished. That is how the tests drop a task.
    const auto service = client::NewCoreObject<Service>();
    EXPECT_EQ(service->Start(L"cnvelmarme", FromNativePath(source)), S_OK);
    stages_.clear();
    // stages_ starts empty, so there is at least one poll. The stage seen last stays in stages_
    // for the caller to check.
    while (stages_.empty() || stages_.back() != until) {
      std::uint32_t done = 0, total = 0;
      ImportStage stage;
      if (const HRESULT result = service->GetProgress(done, total, stage); FAILED(result)) {
        return result;
      }
      // Progress must stay below its total until the stage is kComplete, and reach it then.
      EXPECT_EQ(done >= total, stage == kComplete);
      if (stages_.empty() || stages_.back() != stage) stages_.push_back(stage);
    }
    return S_OK;
  }

  // An entry named "link" becomes a symbolic link.
  fs::path Zip(const Entries& entries) {
    // One fixed path, so a second call replaces the zip of the first. Use Deflated where several
    // zips must exist side by side.
    const fs::path path = files_.Path() / "profile.atb";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : entries) {
      // The source only points at the bytes, and libzip reads them in zip_close. The loop
      // therefore binds references into `entries`; a copy made per turn would be gone by then.
      const auto index = zip_file_add(archive, name.c_str(),
                                      zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
      // Stored without compression, so a test can find a picture's bytes in the file and change
      // them.
      zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
      if (name.ends_with("link")) {
        // The upper 16 bits of the attributes hold the Unix mode, and S_IFLNK in it marks a
        // symbolic link. The entry's bytes are then the link's target.
        zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(S_IFLNK) << 16);
      }
    }
    zip_close(archive);
    return path;
  }

  // Packed as a zip does by default.
  fs::path Deflated(const Entries& entries) {
    const fs::path path = files_.Path() / ("deflated" + std::to_string(++zips_) + ".atb");
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : entries) {
      zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0),
                   0);
    }
    zip_close(archive);
    return path;
  }

  // An entry of a zip's central directory.
  struct Record {
    // Reads four bytes, lowest first, so `at` + 3 must lie within `bytes`. For a field of two
    // bytes the caller masks the result with 0xffff.
    std::uint32_t Get(std::size_t at) const {
      std::uint32_t value = 0;
      for (int index = 3; index >= 0; --index) value = value << 8 | std::uint8_t(bytes[at + index]);
      return value;
    }
    // Writes the lowest byte first and leaves the rest alone: Put(8, 17, 2) changes two bytes, to
    // 11 and 00 in hex.
    void Put(std::size_t at, std::uint32_t value, int size = 4) {
      for (int index = 0; index < size; ++index) bytes[at + index] = char(value >> (8 * index));
    }
    // To a name of the same length.
    void Rename(const std::string& to) {
      // The name follows the 46 fixed bytes of the entry. Its length is also stored at offset 28
      // and is not updated here, which is why the new name must be as long as the old.
      bytes.replace(46, to.size(), to);
      name = to;
    }

    std::string bytes;
    std::string name;
  };

  // The zip with each entry of its central directory changed, and those added after them.
  static fs::path Rewritten(const fs::path& zip, auto&& change) {
    std::string bytes = ReadFile(zip);
    // The record that ends a zip is searched for from the back, and the number at its offset 16 is
    // where the central directory starts.
    const std::size_t end = bytes.rfind("PK\5\6");
    Record ending{bytes.substr(end)};
    const std::size_t start = ending.Get(16);
    std::vector<Record> records, added;
    for (std::size_t at = start; at < end;) {
      // Takes the fixed part first, because only that tells the lengths of the name, the extra
      // field and the comment behind it. An entry for "history.db" with neither of the latter two
      // takes 46 + 10 = 56 bytes.
      Record record{bytes.substr(at, 46)};
      const std::size_t size =
          46 + (record.Get(28) & 0xffff) + (record.Get(30) & 0xffff) + (record.Get(32) & 0xffff);
      record = {bytes.substr(at, size), bytes.substr(at + 46, record.Get(28) & 0xffff)};
      // A change that takes only the record edits it in place; one that takes a second argument
      // can also append entries.
      if constexpr (std::is_invocable_v<decltype(change), Record&>) {
        change(record);
      } else {
        change(record, added);
      }
      records.push_back(record);
      // Moves on by the size read before the change, so an edit of the record cannot upset the
      // walk.
      at += size;
    }
    std::string directory;
    for (const std::vector<Record>* part : {&records, &added}) {
      for (const Record& record : *part) directory += record.bytes;
    }
    const auto count = std::uint32_t(records.size() + added.size());
    // The number of entries is stored twice, at 8 and at 10, and the directory's size at 12. The
    // start at 16 stays right because everything before the directory is copied unchanged.
    ending.Put(8, count, 2);
    ending.Put(10, count, 2);
    ending.Put(12, std::uint32_t(directory.size()));
    WriteFile(zip, bytes.substr(0, start) + directory + ending.bytes);
    return zip;
  }

  const CIMTextMessageVector own_ = {Message(L"own", L"cnvelmarann", 10)};
  std::vector<ImportStage> stages_;
  int zips_ = 0;
};

TEST_F(RestoreTest, MergesByIdAndNeverOverwrites) {
  const CIMTextMessage sameSecond = Message(L"new", L"cnvelmarann", 10);
  // The copy's "own" has another partner and time under an id that the profile already holds. The
  // profile's version must stay, and only "new" is added.
  const fs::path copy = OtherProfile({Message(L"own", L"cnvelmarbob", 99), sameSecond});
  // The second pass over the copy must add nothing, and neither must the profile's own database as
  // the source.
  for (const fs::path& source : {copy, copy, database_}) {
    EXPECT_EQ(Finish(*StartRestore(source)), S_OK);
    ExpectHistory({own_[0], sameSecond});
  }
  // Reading the source must leave no log or other helper file beside it.
  EXPECT_THAT(ListFolder(copy.parent_path()), testing::ElementsAre("history.db"));
}

TEST_F(RestoreTest, MessagesWithoutAnIdAllSurviveAndAreAddedOnce) {
  const fs::path source = files_.Path() / "loose.wmd";
  RunSql(source, std::string("PRAGMA encoding = 'UTF-16';") + kLooseTable +
                     "INSERT INTO messages(uuid, msgtype, uid, dtime, content) VALUES"
                     "(NULL, 'IM', 'bob', 20, '好'), ('', 'IM', 'bob', 20, '好'),"
                     "('', 'IM', 'bob', 20, 'no')");
  ASSERT_EQ(Finish(*StartRestore(source)), S_OK);
  const CIMTextMessageVector first = profile_->AllMessages();
  // The profile's own message and three more: the two that are alike in all but NULL and empty id
  // count as two messages, not as one.
  ASSERT_THAT(first, testing::SizeIs(4));
  EXPECT_EQ(first[1].content, L"好");

  // The second restore must bring back just the deleted message. That works only if a message
  // without an id is given the same one in each run; otherwise the other two would be doubled.
  store_->DeleteMessages({first[3]});
  ASSERT_EQ(Finish(*StartRestore(source)), S_OK);
  ExpectHistory(first);
}

TEST_F(RestoreTest, ABadFileIsAnErrorInEveryFormatAndChangesNothing) {
  const CIMTextMessageVector messages = RandomMessages(500, 8);
  const std::string good = ReadFile(OtherProfile(messages));
  // Begins with the good bytes each time, so a case holds only its own change.
  const auto changed = [&](const std::string& statements) {
    const fs::path copy = files_.Path() / "changed.db";
    WriteFile(copy, good);
    RunSql(copy, statements);
    return ReadFile(copy);
  };
  std::string overwritten = good;
  // Looks for the last id with its message type straight behind it, as the two lie in the stored
  // row; the id alone might be found elsewhere in the file.
  const std::size_t lastRow = good.find("m8-499" + messages.back().msgtype.Utf8());
  constexpr std::size_t kPage = 4096;
  // Rounds down to the start of the page that holds the row and overwrites that page whole. An
  // offset of 10,000 gives 10,000 / 4096 = 2, so the page at 8192.
  overwritten.replace(lastRow / kPage * kPage, kPage, kPage, '\xff');

  // Most of the bad values sit in row 400 of 500, so many good rows come before them and must not
  // remain. Several lie one past a limit: type 256, a flag of 2147483648, an id of 257 characters,
  // a body of 16 MiB and one byte. The endless view must be refused without reading it to an end.
  const Entries cases = {
      {"empty", ""},
      {"text", std::string(5000, 'x')},
      {"truncated", good.substr(0, good.size() / 2)},
      {"overwritten", overwritten},
      {"foreign", changed("PRAGMA user_version = 0")},
      {"newer", changed("PRAGMA user_version = 2")},
      {"no table", changed("DROP TABLE messages")},
      {"no column", changed("ALTER TABLE messages DROP COLUMN nick")},
      {"view",
       changed("ALTER TABLE messages RENAME TO rows; CREATE VIEW messages AS "
               "WITH RECURSIVE endless(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM endless) "
               "SELECT rows.* FROM endless, rows")},
      {"computed", changed("ALTER TABLE messages DROP COLUMN nick;"
                           "ALTER TABLE messages ADD COLUMN nick AS (hex(zeroblob(100)))")},
      {"no time", changed("UPDATE messages SET dtime = 'noon' WHERE id = 400")},
      {"far time", changed("UPDATE messages SET dtime = 1 << 62 WHERE id = 400")},
      {"huge type",
       changed("UPDATE messages SET contenttype = 9223372036854775807 WHERE id = 400")},
      {"type beyond a byte", changed("UPDATE messages SET contenttype = 256 WHERE id = 400")},
      {"negative type", changed("UPDATE messages SET contenttype = -1 WHERE id = 400")},
      {"sent twice", changed("UPDATE messages SET bsend = 2 WHERE id = 400")},
      {"sent never", changed("UPDATE messages SET bsend = -9223372036854775808 WHERE id = 400")},
      {"wide flag", changed("UPDATE messages SET flag = 1 << 62 WHERE id = 400")},
      {"flag beyond 32 bits", changed("UPDATE messages SET flag = 2147483648 WHERE id = 400")},
      {"fraction", changed("UPDATE messages SET contenttype = 1.5 WHERE id = 400")},
      {"text for a number", changed("UPDATE messages SET bsend = 'one' WHERE id = 400")},
      {"long body",
       changed("UPDATE messages SET contentex = zeroblob(16 << 20) || 'x' WHERE id = 9")},
      {"long id", changed("UPDATE messages SET uuid = printf('%.257c', 'u') WHERE id = 400")},
      {"no UTF-8", changed("UPDATE messages SET uuid = CAST(x'7575ff' AS TEXT) WHERE id = 400")},
      {"overlong", changed("UPDATE messages SET nick = CAST(x'c0af' AS TEXT) WHERE id = 400")},
      {"surrogate in UTF-8",
       changed("UPDATE messages SET content = CAST(x'eda080' AS TEXT) WHERE id = 400")},
      {"beyond Unicode",
       changed("UPDATE messages SET content = CAST(x'f4908080' AS TEXT) WHERE id = 400")},
      {"blob", changed("UPDATE messages SET content = x'00ff00' WHERE id = 400")},
  };
  const fs::path source = files_.Path() / "bad.wmd";
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    WriteFile(source, bytes);
    // The same bytes go in four ways: as a backup, as a database, as a bare file given to the
    // archive import, and as history.db in a zip.
    EXPECT_EQ(Finish(*StartRestore(source)), E_FAIL);
    EXPECT_EQ(Import<IDatabaseImportService>(source), E_FAIL);
    EXPECT_EQ(Import<IArchiveImportService>(source), E_FAIL);
    EXPECT_EQ(Import<IArchiveImportService>(Zip({{"history.db", bytes}})), E_FAIL);
    // A refused source must also keep its own bytes.
    EXPECT_EQ(ReadFile(source), bytes);
    ExpectHistory(own_);
  }
  EXPECT_EQ(Finish(*StartRestore(files_.Path() / "missing.wmd")), E_FAIL);
}

// What SQLite takes of a header is taken; what it refuses is refused with a reason.
TEST_F(RestoreTest, AChangedHeaderIsTakenAsSQLiteTakesItOrRefusedWithAReason) {
  const CIMTextMessage added = Message(L"new", L"cnvelmarbob", 20);
  const std::string good = ReadFile(OtherProfile({added}));
  // Masks are xored in, so the result depends on what the good file holds: mask 1 turns schema
  // format 4 into 5, and mask 4 turns text encoding 1 into 5.
  const struct {
    const char* name;
    /// Each byte at its offset is xored with its mask.
    std::vector<std::pair<std::size_t, char>> masks;
    /// Null when the file restores.
    const char* reason;
  } cases[] = {
      {"schema format", {{45, '\xff'}, {47, '\xff'}}, "it is damaged"},
      {"schema format 5", {{47, '\x01'}}, "it is damaged"},
      // SQLite reads only the last byte of the four.
      {"schema format 260", {{46, '\x01'}}, nullptr},
      {"text encoding", {{56, '\xff'}, {57, '\xff'}, {58, '\xff'}, {59, '\xff'}}, "it is damaged"},
      // Its lowest two bits: 5 is UTF-8 too.
      {"text encoding 5", {{59, '\x04'}}, nullptr},
      {"reserved bytes", {{20, '\x20'}}, "it is damaged"},
      {"page size", {{16, '\xff'}, {17, '\xff'}}, "it is not a message history"},
      {"read version", {{19, '\x01'}}, "it is not a message history"},
      // A file that only an older SQLite may write can still be read.
      {"write version", {{18, '\x01'}}, nullptr},
  };
  const fs::path source = files_.Path() / "header.wmd";
  for (const auto& [name, masks, reason] : cases) {
    SCOPED_TRACE(name);
    std::string bytes = good;
    for (const auto& [offset, mask] : masks) bytes[offset] ^= mask;
    WriteFile(source, bytes);
    if (reason) {
      EXPECT_EQ(Finish(*StartRestore(source)), E_FAIL);
      // Both ways in must give the same reason, so it is checked after each of them.
      EXPECT_EQ(FailureReason(), reason);
      EXPECT_EQ(Import<IDatabaseImportService>(source), E_FAIL);
      EXPECT_EQ(FailureReason(), reason);
      ExpectHistory(own_);
    } else {
      EXPECT_EQ(Finish(*StartRestore(source)), S_OK);
      ExpectHistory({own_[0], added});
      // Takes the restored message out again, so the next case can expect own_ alone.
      store_->DeleteMessages({added});
    }
  }
}

TEST_F(RestoreTest, ValuesAtTheEdgesOfTheirColumnsAreKeptExactly) {
  const fs::path source = files_.Path() / "edges.wmd";
  // These are the last values that fit: an id of 256 characters, type 255 and both ends of a
  // signed 32-bit flag. One more of each is refused in the test of bad files.
  RunSql(source, std::string(kLooseTable) +
                     "INSERT INTO messages(uuid, msgtype, uid, dtime, content, contenttype, bsend, "
                     "flag) VALUES"
                     "(printf('%.256c', 'u'), 'IM', 'bob', 20, 'a' || char(0) || 'b', 255, 1, "
                     "-2147483648), ('high', 'IM', 'bob', 21, NULL, 0, 0, 2147483647)");
  ASSERT_EQ(Finish(*StartRestore(source)), S_OK);
  const CIMTextMessageVector stored = profile_->AllMessages();
  ASSERT_THAT(stored, testing::SizeIs(3));
  EXPECT_EQ(stored[1].uuid, CString(std::wstring(256, L'u')));
  // The length is given because the content has a NUL in its middle and would otherwise end after
  // "a".
  EXPECT_EQ(stored[1].content, CString(L"a\0b", 3));
  EXPECT_EQ(stored[1].contenttype, 255);
  EXPECT_TRUE(stored[1].bsend);
  EXPECT_EQ(stored[1].flag, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(stored[2].flag, std::numeric_limits<std::int32_t>::max());
}

TEST_F(RestoreTest, AContactListValueThatDoesNotFitRefusesTheCopy) {
  const fs::path copy = OtherProfile({Message(L"new", L"cnvelmarbob", 20)});
  const std::string good = ReadFile(copy);
  // 1 << 31 is 2147483648, one more than a signed 32-bit place can hold. For the NULL id the table
  // is made again without types, because SQLite puts a number in place of a NULL in an integer
  // primary key.
  const std::pair<const char*, const char*> cases[] = {
      {"INSERT INTO contact_groups VALUES(1, 'Work', -1, 1 << 31)", "contact_groups.place"},
      // The ids below 1 are the tree's own.
      {"INSERT INTO contact_groups VALUES(0, 'Work', -1, 0)", "contact_groups.id"},
      {"INSERT INTO contact_groups VALUES(-1, 'Work', -1, 0)", "contact_groups.id"},
      {"INSERT INTO contact_groups VALUES(-9223372036854775808, 'Work', -1, 0)",
       "its column contact_groups.id holds a value that is no integer from 1 to "
       "9223372036854775807"},
      {"DROP TABLE contact_groups; CREATE TABLE contact_groups(id, name, parent_id, place);"
       "INSERT INTO contact_groups VALUES(NULL, 'Work', -1, 0)",
       "contact_groups.id"},
      {"INSERT INTO contacts VALUES('cnvelmarbob', CAST(x'42ff' AS TEXT), 0, '', '', '')",
       "contacts.name holds a text that is no valid UTF-8"},
      {"INSERT INTO contacts VALUES(printf('%.257c', 'b'), 'Bob', 0, '', '', '')", "contacts.uid"},
      {"INSERT INTO contacts VALUES('cnvelmarbob', 'Bob', 1.5, '', '', '')", "contacts.group_id"},
      {"INSERT INTO contacts VALUES('cnvelmarbob', 'Bob', 0, x'00ff00', '', '')",
       "contacts.nick holds a blob"},
      {"INSERT INTO tribes VALUES('501', 'Hikers', 2, '', '')", "tribes.member"},
      {"ALTER TABLE contacts DROP COLUMN signature", "its table contacts has no column signature"},
  };
  for (const auto& [statement, reason] : cases) {
    SCOPED_TRACE(statement);
    WriteFile(copy, good);
    RunSql(copy, statement);
    // The message in the copy is valid, yet it must not arrive either: one bad contact value
    // refuses the history too.
    EXPECT_EQ(Import<IDatabaseImportService>(copy), E_FAIL);
    EXPECT_THAT(FailureReason(), testing::HasSubstr(reason));
    ExpectHistory(own_);
    EXPECT_THAT(profile_->Groups(), testing::IsEmpty());
    EXPECT_THAT(profile_->Contacts(), testing::IsEmpty());
  }
}

// A file with any of the contact list's tables is a copy of a profile's database: a table that it
// lacks counts as empty. Only one with none of them is tried as a backup.
TEST_F(RestoreTest, ACopyBringsWhatItHasOfAContactList) {
  const CIMTextMessage added = Message(L"new", L"cnvelmarbob", 20);
  const fs::path copy = OtherProfile({added});
  {
    // The block closes this profile before the file is read. SQLite moves its log into the
    // database when the last connection closes, so `whole` then has the contact list too.
    const auto other = client::Profile::Open(copy.parent_path());
    other->AddGroup({1, L"Work"});
    other->AddContact({L"cnvelmarbob", L"Bob", 1});
    other->AddTribe({L"501", L"Hikers"});
    other->AddMultiChat({L"chat1", L"Trip"});
    other->AddEmotion({L"wave.png", L"/wave", L"Wave"});
  }
  const std::string whole = ReadFile(copy);
  const fs::path byHand = files_.Path() / "by hand.bak";
  // The contacts table has its columns in reverse order and most of its values NULL. The import
  // therefore has to find columns by name and take a missing value as empty.
  RunSql(byHand, std::string(kLooseTable) +
                     "INSERT INTO messages(uuid, uid, msgtype, dtime) VALUES('new', 'cnvelmarbob', "
                     "'IM', 20); CREATE TABLE contacts(portrait, signature, nick, group_id, name, "
                     "uid); INSERT INTO contacts(uid, name) VALUES('cnvelmarbob', 'Bob')");
  const struct {
    const char* drop;
    /// Groups, contacts, tribes, multi-chats, emotions.
    std::array<std::size_t, 5> counts;
  } shapes[] = {
      {"", {1, 1, 1, 1, 1}},
      {"DROP TABLE emotions", {1, 1, 1, 1, 0}},
      {"DROP TABLE multi_chats", {1, 1, 1, 0, 1}},
      {"DROP TABLE contact_groups; DROP TABLE tribes; DROP TABLE multi_chats; DROP TABLE emotions",
       {0, 1, 0, 0, 0}},
      {nullptr, {0, 1, 0, 0, 0}},
  };
  for (const auto& [drop, counts] : shapes) {
    SCOPED_TRACE(drop ? drop : "by hand");
    // Each shape needs a profile without earlier contacts. It is closed before its folder is
    // removed and then opened anew, so own_ is gone as well and "new" is the only message
    // expected.
    Close();
    fs::remove_all(folder_);
    Open();
    WriteFile(copy, whole);
    if (drop) RunSql(copy, drop);
    ASSERT_EQ(Import<IDatabaseImportService>(drop ? copy : byHand), S_OK);
    EXPECT_THAT(UuidsOf(profile_->AllMessages()), testing::ElementsAre(L"new"));
    // Tribes and multi-chats are counted by looking up one known name, which gives 0 or 1.
    const std::array<std::size_t, 5> restored = {
        profile_->Groups().size(), profile_->Contacts().size(),
        std::size_t(IMT_GetTribeName(L"501") == L"Hikers"),
        std::size_t(IMM_GetMultiChatName(L"chat1") == L"Trip"), profile_->Emotions().size()};
    EXPECT_EQ(restored, counts);
    EXPECT_EQ(profile_->FindContact(L"cnvelmarbob")->name, L"Bob");
  }

  // What it has is still checked whole.
  const std::pair<const char*, const char*> refused[] = {
      {"DROP TABLE emotions; ALTER TABLE tribes DROP COLUMN bulletin",
       "its table tribes has no column bulletin"},
      {"DROP TABLE emotions; CREATE VIEW emotions AS SELECT 'a' file_name, '' shortcut, '' name",
       "it is not a message history"},
      {"DROP TABLE contact_groups; INSERT INTO tribes VALUES('502', 'Hikers', 2, '', '')",
       "tribes.member"},
  };
  for (const auto& [statements, reason] : refused) {
    SCOPED_TRACE(statements);
    WriteFile(copy, whole);
    RunSql(copy, statements);
    EXPECT_EQ(Import<IDatabaseImportService>(copy), E_FAIL);
    EXPECT_THAT(FailureReason(), testing::HasSubstr(reason));
    // The one message is "new", left by the last of the shapes above, so these refusals are
    // checked against a profile that already has content.
    EXPECT_THAT(profile_->AllMessages(), testing::SizeIs(1));
    EXPECT_EQ(IMT_GetTribeName(L"502"), L"");
  }

  WriteFile(copy, whole);
  RunSql(copy,
         "DROP TABLE contact_groups; DROP TABLE contacts; DROP TABLE tribes; "
         "DROP TABLE multi_chats; DROP TABLE emotions");
  // The profile was emptied for the shapes above, so own_ is put back and "new" taken out before
  // the history is compared again.
  profile_->AddMessages(own_);
  store_->DeleteMessages({added});
  // With all five tables gone this is no longer a failure but its own result, kNoProfileDatabase,
  // and nothing is imported. The same file then restores as a backup.
  EXPECT_EQ(Import<IDatabaseImportService>(copy), kNoProfileDatabase);
  ExpectHistory(own_);
  EXPECT_EQ(Finish(*StartRestore(copy)), S_OK);
  ExpectHistory({own_[0], added});

  RunSql(copy, "ALTER TABLE messages DROP COLUMN nick");
  EXPECT_EQ(Finish(*StartRestore(copy)), E_FAIL);
  EXPECT_THAT(FailureReason(), testing::HasSubstr("its table messages has no column nick"));
  EXPECT_EQ(Finish(*StartRestore(files_.Path())), E_FAIL);
  EXPECT_THAT(FailureReason(), testing::HasSubstr("it is a folder"));
}

TEST_F(RestoreTest, TextsInAUtf16FileAreKeptExactlyOrRefused) {
  const fs::path source = files_.Path() / "wide.wmd";
  // A pair of surrogates in the little-endian UTF-16 of the file, then a lone one before "A".
  RunSql(source, std::string("PRAGMA encoding = 'UTF-16le';") + kLooseTable +
                     "INSERT INTO messages(uuid, msgtype, uid, dtime, content) VALUES"
                     "('pair', 'IM', 'bob', 20, CAST(x'3dd800de4100' AS TEXT))");
  ASSERT_EQ(Finish(*StartRestore(source)), S_OK);
  // The six bytes are the units D83D, DE00 and 0041. The first two make 0x10000 + 0x3D * 0x400 +
  // 0x200 = 0x1F600, and the third is "A".
  EXPECT_EQ(profile_->AllMessages().back().content, L"\U0001F600A");

  // Adds to the file that has just been restored. Its first row is still good, but the lone D83D
  // in the second refuses the file as a whole.
  RunSql(source,
         "INSERT INTO messages(uuid, msgtype, uid, dtime, content) VALUES"
         "('lone', 'IM', 'bob', 20, CAST(x'3dd84100' AS TEXT))");
  EXPECT_EQ(Finish(*StartRestore(source)), E_FAIL);
  EXPECT_THAT(FailureReason(),
              testing::HasSubstr("messages.content holds a text that is no valid UTF-16"));
  EXPECT_THAT(profile_->AllMessages(), testing::SizeIs(2));

  // A text of three bytes, made by marking a blob's bytes as text in the record's header: read as
  // UTF-16, its last byte would be dropped, in either order of the bytes.
  for (const char* order : {"UTF-16le", "UTF-16be"}) {
    SCOPED_TRACE(order);
    // RunSql would otherwise meet the table of the round before, and creating it again would fail.
    fs::remove(source);
    RunSql(source, std::string("PRAGMA encoding = '") + order + "';" + kLooseTable +
                       "INSERT INTO messages(content, dtime) VALUES(x'414141', 20)");
    std::string bytes = ReadFile(source);
    // The header's size, four NULLs, then the blob of three bytes.
    const std::size_t header = bytes.find(std::string("\x0d\0\0\0\0\x12", 6));
    ASSERT_NE(header, std::string::npos);
    // Odd types from 13 up are texts: 0x13 is 19, a text of (19 - 13) / 2 = 3 bytes. The length
    // stays the same, so nothing else in the page has to move.
    bytes[header + 5] = '\x13';
    WriteFile(source, bytes);
    EXPECT_EQ(Finish(*StartRestore(source)), E_FAIL);
    EXPECT_THAT(FailureReason(),
                testing::HasSubstr("messages.content holds a text that is no valid UTF-16"));
    EXPECT_THAT(profile_->AllMessages(), testing::SizeIs(2));
  }
}

TEST_F(RestoreTest, ABackupWhoseMessagesShareTheirPagesIsDamaged) {
  // Such a file reads as far more than it holds: every message could claim 16 MiB of one page that
  // leads to itself. Here the second of two long messages is led to the pages of the first.
  const fs::path source = files_.Path() / "shared.wmd";
  // At 512 bytes a page, 2,000 characters cannot stay in the table's page. Each content goes on in
  // a chain of further pages, and the cell keeps the number of the first.
  RunSql(source,
         std::string("PRAGMA page_size = 512;") + kLooseTable +
             "INSERT INTO messages(uuid, dtime, content) VALUES"
             "('first', 20, printf('%.2000c', 'a')), ('second', 20, printf('%.2000c', 'b'))");
  std::string bytes = ReadFile(source);
  // On the table's page, after the first page, each cell ends with the number of its next page;
  // the first message's cell lies last, and the second's just before it.
  constexpr std::size_t kLeaf = 512;
  // The page has a header of eight bytes, then the offsets of its cells in two bytes each, highest
  // first. With 01 20 in hex there, the first cell lies at 512 + 288 = 800.
  const std::size_t first =
      kLeaf + (std::uint8_t(bytes[kLeaf + 8]) << 8 | std::uint8_t(bytes[kLeaf + 9]));
  // Cells fill the page from its end, so the four bytes before the first cell end the second one.
  // They are replaced by bytes 1020 to 1023 of the file, the end of the first cell.
  bytes.replace(first - 4, 4, bytes.substr(2 * kLeaf - 4, 4));
  WriteFile(source, bytes);
  EXPECT_EQ(Finish(*StartRestore(source)), E_FAIL);
  EXPECT_THAT(FailureReason(), testing::HasSubstr("it is damaged"));
  ExpectHistory(own_);
}

TEST_F(RestoreTest, ANumberInATextColumnIsRefused) {
  // Read as texts, 0.3 and 0.30000000000000004 are both "0.3", and 5 is the text "5".
  const fs::path source = files_.Path() / "numbers.wmd";
  // Both pairs hold two different values that would become one id as texts. As messages are merged
  // by id, one of the two would be lost without a word.
  for (const char* values : {"(0.3), (0.30000000000000004)", "(5), ('5')"}) {
    SCOPED_TRACE(values);
    fs::remove(source);
    RunSql(source, std::string(kLooseTable) +
                       "INSERT INTO messages(uuid, dtime) SELECT column1, 20 FROM (VALUES " +
                       values + ")");
    EXPECT_EQ(Finish(*StartRestore(source)), E_FAIL);
    EXPECT_THAT(FailureReason(), testing::HasSubstr("messages.uuid holds a number"));
    ExpectHistory(own_);
  }
}

TEST_F(RestoreTest, WhatTheStoreTakesItsBackupsAndCopiesRestoreWhole) {
  CIMTextMessage longNick = Message(L"long", L"cnvelmarbob", 20);
  // Nick and signature have no limit near that of an id, so 5,000 characters must come through in
  // full, both from a copy and from a backup.
  longNick.nick = CString(5000, L'名');
  const CString longSignature(5000, L's');
  constexpr std::int64_t kLastGroup = std::numeric_limits<std::int64_t>::max();
  {
    const auto other = client::Profile::Open(files_.Path() / "other");
    other->AddGroup({kLastGroup, L"Last"});
    other->AddContact({L"cnvelmarbob", L"Bob", kLastGroup, longNick.nick, longSignature});
    other->AddMessages({longNick});
  }
  ASSERT_EQ(Import<IDatabaseImportService>(files_.Path() / "other/history.db"), S_OK);
  ExpectHistory({own_[0], longNick});
  EXPECT_EQ(profile_->FindContact(L"cnvelmarbob")->signature, longSignature);
  EXPECT_EQ(profile_->FindContact(L"cnvelmarbob")->groupId, kLastGroup);

  const fs::path backup = files_.Path() / "backup.wmd";
  ASSERT_EQ(Finish(*StartExport(backup)), S_OK);
  store_->DeleteMessages({longNick});
  ASSERT_EQ(Finish(*StartRestore(backup)), S_OK);
  ExpectHistory({own_[0], longNick});

  // What a restore would refuse is refused whole, and nothing is shortened.
  CIMTextMessage longId = Message(CString(257, L'u'), L"cnvelmarbob", 30);
  CIMTextMessage lone = Message(L"lone", L"cnvelmarbob", 30);
  lone.nick = CString(1, wchar_t(0xD800));
  for (const CIMTextMessage& refused : {longId, lone}) {
    // A good message goes in the same call as the refused one. The history compared at the end
    // shows that "fine" was not kept either.
    EXPECT_THROW(profile_->AddMessages({Message(L"fine", L"cnvelmarbob", 30), refused}),
                 client::StoreError);
  }
  EXPECT_THROW(profile_->AddContact({CString(257, L'b'), L"Bob"}), client::StoreError);
  EXPECT_THROW(profile_->AddTribe({L"501", CString(1, wchar_t(0x110000))}), client::StoreError);
  // The last of these is the lowest 64-bit number, written as a subtraction because its positive
  // counterpart does not fit the type.
  for (const std::int64_t id : {std::int64_t(0), std::int64_t(-1), -kLastGroup - 1}) {
    SCOPED_TRACE(id);
    const auto add = [&] { profile_->AddGroup({id, L"Work"}); };
    EXPECT_THAT(add, testing::ThrowsMessage<client::StoreError>(testing::HasSubstr(
                         "a number for contact_groups.id is not from 1 to 9223372036854775807")));
  }
  ExpectHistory({own_[0], longNick});
  // Only Bob and the group "Last" from the import are left; the refused additions added neither a
  // contact nor a group.
  EXPECT_THAT(profile_->Contacts(), testing::SizeIs(1));
  EXPECT_THAT(profile_->Groups(), testing::SizeIs(1));
}

TEST_F(RestoreTest, ACopyOfADatabaseBringsItsContactsIntoTheRightGroups) {
  profile_->AddGroup({1, L"Family"});
  profile_->AddGroup({7, L"Work"});
  profile_->AddContact({L"cnvelmarann", L"My Ann", 1});
  const fs::path copy = OtherProfile({Message(L"new", L"cnvelmarbob", 20)});
  {
    const auto other = client::Profile::Open(copy.parent_path());
    // The ids clash on purpose: 1 is "Family" here and "Work" there, 7 is "Work" here and "Team"
    // there. Groups must be matched by name, with contacts and parents led to the matching ids.
    other->AddGroup({1, L"Work"});
    other->AddGroup({7, L"Team", 1});
    other->AddContacts({{L"cnvelmarann", L"Their Ann", 1},
                        {L"cnvelmarbob", L"Bob", 7},
                        {L"cnvelmarspam", L"Spam", kGroupBlack}});
    other->AddTribe({L"501", L"Hikers"});
    other->AddMultiChat({L"chat1", L"Trip"});
    other->AddEmotion({L"wave.png", L"/wave", L"Wave"});
    // This file name leads out of the folder for emotions, so the import has to leave the entry
    // out; a single emotion is expected below.
    other->AddEmotion({L"..\\..\\history.db", L"/sly", L"Sly"});
  }

  // The second run finds everything in place and must change no count.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(Import<IDatabaseImportService>(copy), S_OK);
    EXPECT_THAT(stages_, testing::IsSupersetOf({kRepair, kMessages, kRefresh}));
    EXPECT_THAT(profile_->AllMessages(), testing::SizeIs(2));
    EXPECT_THAT(profile_->Groups(), testing::SizeIs(3));
    // A contact that the profile already has keeps the name it has here.
    EXPECT_EQ(profile_->FindContact(L"cnvelmarann")->name, L"My Ann");
    const auto team = profile_->FindGroup(profile_->FindContact(L"cnvelmarbob")->groupId);
    // "Team" needs a new id because 7 is taken, so its id is not checked. Its parent was 1 in the
    // copy and must now be 7, the profile's own "Work".
    EXPECT_THAT(*team, testing::FieldsAre(testing::_, L"Team", 7, 0));
    EXPECT_TRUE(IMContactManager_isInBlack(L"cnvelmarspam"));
    EXPECT_EQ(IMT_GetTribeName(L"501"), L"Hikers");
    EXPECT_EQ(IMM_GetMultiChatName(L"chat1"), L"Trip");
    EXPECT_THAT(profile_->Emotions(), testing::SizeIs(1));
  }
}

TEST_F(RestoreTest, AZipBringsThePicturesThatTheProfileLacks) {
  const CIMTextMessage added = Message(L"new", L"cnvelmarbob", 20);
  const std::string database = ReadFile(OtherProfile({added}));
  WriteFile(folder_ / "images/kept.png", "mine");

  // The profile may lie at the top of the zip, below "./", or below a folder whose name is written
  // with a backslash.
  for (const std::string top : {"", "./", "home\\annalex/"}) {
    ASSERT_EQ(Import<IArchiveImportService>(Zip({{top + "images/ab/abc.png", "picture"},
                                                 {top + "images/kept.png", "theirs"},
                                                 {top + "portraits/bob.png", "face"},
                                                 {top + "settings.ini", "account.uid=other"},
                                                 {top + "history.db", database}})),
              S_OK);
    EXPECT_THAT(stages_, testing::IsSupersetOf({kRepair, kMessages, kPictures, kRefresh}));
    ExpectHistory({own_[0], added});
    EXPECT_EQ(ReadFile(folder_ / "images/ab/abc.png"), "picture");
    // The zip has a picture of this name too, and the profile's own must survive.
    EXPECT_EQ(ReadFile(folder_ / "images/kept.png"), "mine");
    EXPECT_EQ(ReadFile(folder_ / "settings.ini"), "");
    // Fails if the portrait was not unpacked, and clears it for the next round. The other picture
    // is there from the first round on, so this is what proves each prefix.
    EXPECT_TRUE(fs::remove(folder_ / "portraits/bob.png"));
  }
}

TEST_F(RestoreTest, AZipUnpacksOnlyWhatAProfileHoldsAndLogsWhatItLeaves) {
  const std::string database = ReadFile(OtherProfile({Message(L"new", L"cnvelmarbob", 20)}));
  std::string deep = "images/d0";
  for (int depth = 0; depth < 300; ++depth) deep += "/a";
  // A picture in a folder below images needs that folder to be named by its first two characters:
  // "ab" for "abc.png", "Üb" for "Übel.png". They are characters and not bytes, as Ü takes two
  // bytes in UTF-8.
  const std::vector<std::string> kept = {"images/ab/abc.png", "images/abd.png",
                                         "images/Üb/Übel.png", "emotions/DefCusEmotions/smile.gif",
                                         "portraits/ann.png"};
  // Close misses: a wrong folder for the picture, other case, one level too many or too few, a
  // name of 256 bytes, and files of the profile that are no pictures.
  const std::vector<std::string> left = {deep + "/f",
                                         "images/xy/abc.png",
                                         "images/ab",
                                         "images/ab/ab",
                                         "images/AB/abe.png",
                                         "images/ab/cd/abc.png",
                                         "images/..abc.png",
                                         "images/" + std::string(256, 'a'),
                                         "Images/abf.png",
                                         "emotions/smile.gif",
                                         "emotions/DefCusEmotions",
                                         "emotions/other/smile.gif",
                                         "portraits/sub/ann.png",
                                         "history.db-shm",
                                         "HISTORY.DB-WAL",
                                         "settings.ini",
                                         "files/notes.txt"};
  // Entries for folders are neither unpacked nor counted as left out, even the one named like a
  // picture.
  Entries entries = {{"images/", ""}, {"images/ab/", ""}, {"images/abg.png/", ""}};
  // The entries to leave out come first. If "images/ab" were unpacked as a file, the folder of
  // that name could not be made for "abc.png".
  for (const std::string& name : left) entries.emplace_back(name, "left");
  for (const std::string& name : kept) entries.emplace_back(name, "kept");
  entries.emplace_back("history.db", database);
  const fs::path zip = Zip(entries);
  const auto before = ListFolder(folder_);

  LogCapture log;
  ASSERT_EQ(Import<IArchiveImportService>(zip), S_OK);
  std::vector<std::string> added;
  // set_difference needs both ranges sorted, so this relies on ListFolder giving its names in
  // order.
  std::ranges::set_difference(ListFolder(folder_), before, std::back_inserter(added));
  EXPECT_THAT(added, testing::UnorderedElementsAre(
                         "images", "images/ab", "images/ab/abc.png", "images/abd.png", "images/Üb",
                         "images/Üb/Übel.png", "emotions", "emotions/DefCusEmotions",
                         "emotions/DefCusEmotions/smile.gif", "portraits", "portraits/ann.png"));
  EXPECT_EQ(ReadFile(folder_ / "images/ab/abc.png"), "kept");
  // The names are shortened, and the log names only the first.
  EXPECT_THAT(log.Take(), testing::ElementsAre(
                              "[history store] " + zip.native() + " was restored without " +
                              std::to_string(left.size()) +
                              " entries that no profile holds: " + deep.substr(0, 120) + "…, " +
                              left[1] + ", " + left[2] + ", " + left[3] + ", " + left[4] + ", …"));
}

TEST_F(RestoreTest, AZipBringsNoMorePicturesThanItsHistoryCouldShow) {
  // A message, another that names 100 pictures, of which 64 count, and a contact with a portrait:
  // room for 1,066.
  CIMTextMessage album = Message(L"album", L"cnvelmarbob", 21);
  for (int index = 0; index < 100; ++index) {
    album.contentex += L"\\Ppicture" + std::to_wstring(index) + L".png\\R";
  }
  album.contenttype = 1;
  const fs::path copy = OtherProfile({Message(L"a", L"cnvelmarbob", 20), album});
  client::Profile::Open(copy.parent_path())
      ->AddContact({L"cnvelmarbob", L"Bob", 0, L"", L"", L"bob.png"});
  // The pictures are empty, so their number alone can refuse the zip and not their size.
  Entries entries = {{"history.db", ReadFile(copy)}};
  for (int index = 0; index < 1067; ++index) {
    entries.emplace_back("images/p" + std::to_string(10000 + index) + ".png", "");
  }
  const auto before = ListFolder(folder_);
  EXPECT_EQ(Import<IArchiveImportService>(Zip(entries)), E_FAIL);
  EXPECT_EQ(FailureReason(), "it holds 1067 pictures, more than its history could show");
  EXPECT_EQ(ListFolder(folder_), before);
  ExpectHistory(own_);

  // Takes away the last picture; with 1,066 the same zip must be accepted.
  entries.pop_back();
  ASSERT_EQ(Import<IArchiveImportService>(Zip(entries)), S_OK);
  EXPECT_EQ(std::ranges::distance(fs::directory_iterator(folder_ / "images")), 1066);
}

TEST_F(RestoreTest, AHostileOrDamagedZipLeavesNothingBehind) {
  const std::string database = ReadFile(OtherProfile({Message(L"new", L"cnvelmarbob", 20)}));
  // The harmful entry comes last, after a good database and a good picture, so a refusal has work
  // before it that must not show.
  const auto zipWith = [&](const std::string& name) {
    return Zip({{"history.db", database}, {"images/a/fine.png", "fine"}, {name, "PAYLOAD"}});
  };
  // The last picture of one zip below cannot be placed.
  WriteFile(folder_ / "portraits", "a file in the way");
  // Makes profile.atb before the folder is listed. The later zips reuse that path, so the listing
  // changes only if an import leaves something.
  zipWith("images/b.png");
  // Lists the whole test folder and not just the profile's, to catch a file that is written
  // outside the profile.
  const auto before = ListFolder(files_.Path());
  const auto expectRefused = [&](const fs::path& zip) {
    EXPECT_EQ(Import<IArchiveImportService>(zip), E_FAIL);
    EXPECT_EQ(ListFolder(files_.Path()), before);
    ExpectHistory(own_);
  };

  for (const std::string& name :
       std::vector<std::string>{"../out.png", "images/../../out.png", "images\\..\\..\\out.png",
                                files_.Path() / "out.png", "images/link", "portraits/b.png"}) {
    SCOPED_TRACE(name);
    expectRefused(zipWith(name));
  }

  const fs::path zip = zipWith("images/b.png");
  std::string bytes = ReadFile(zip);
  // The bytes are stored plainly, so this changes one of them while the recorded checksum stays as
  // it was.
  bytes[bytes.find("PAYLOAD")] = 'X';
  WriteFile(zip, bytes);
  expectRefused(zip);
}

TEST_F(RestoreTest, AZipThatUnpacksToFarMoreThanAProfileIsRefusedBeforeItFillsTheDisk) {
  const std::string database = ReadFile(OtherProfile({Message(L"new", L"cnvelmarbob", 20)}));
  const std::string zeros(16 << 20, '\0');
  // Says that the picture's text unpacks to a few bytes only.
  const auto lying = [&] {
    // The picture is 100,009 bytes long, and both headers will claim 9.
    const std::string picture = "picture, " + std::string(100'000, 'p');
    std::string bytes = ReadFile(Deflated({{"history.db", database}, {"images/a.png", picture}}));
    // The size is 22 bytes into a local header and 24 into the central one, before the name.
    for (std::size_t at = bytes.find("images/a.png"); at != bytes.npos;
         at = bytes.find("images/a.png", at + 1)) {
      // The same name stands behind a local header and a central one, and the signature in front
      // tells which it is. In the first the size is at `at` - 30 + 22, in the second at `at` - 46
      // + 24.
      for (const auto& [header, nameAt, sizeAt] :
           {std::tuple("PK\3\4", 30, 22), {"PK\1\2", 46, 24}}) {
        // The first test keeps the subtraction from wrapping round for a name close to the start
        // of the file.
        if (at >= std::size_t(nameAt) && bytes.compare(at - nameAt, 4, header) == 0) {
          bytes.replace(at - nameAt + sizeAt, 4, std::string("\x09\0\0\0", 4));
        }
      }
    }
    WriteFile(files_.Path() / "lying.atb", bytes);
    return files_.Path() / "lying.atb";
  };
  // Packs to about a 40th, too little for the sizes that the zip declares to give it away.
  std::string picture(4 << 20, '\0');
  std::mt19937 random(1);
  for (std::size_t at = 0; at < picture.size(); at += 4096) {
    std::generate_n(picture.begin() + at, 100, [&] { return char(random()); });
  }
  Entries pictures = {{"history.db", database}};
  for (int index = 0; index < 8; ++index) {
    pictures.emplace_back("images/p" + std::to_string(index) + ".png", std::string(4 << 20, '\0'));
  }
  // The central directory says that each picture takes as much as it unpacks to.
  const fs::path sizesDeclaredUnpacked = Rewritten(Deflated(pictures), [](Record& record) {
    // Offset 20 holds the packed size and 24 the unpacked one. Made equal, they show no gain, so
    // only the real size of the file can give the zip away.
    if (record.name.starts_with("images/")) record.Put(20, record.Get(24));
  });
  // Sixteen entries of the central directory, all of the same packed bytes.
  const fs::path sharedBytes =
      Rewritten(Deflated({{"history.db", database}, {"images/s00.png", picture}}),
                [](Record& record, std::vector<Record>& added) {
                  if (record.name != "images/s00.png") return;
                  for (int copy = 1; copy < 16; ++copy) {
                    // The copy keeps the offset of the local header, so all 16 entries lead to the
                    // same packed bytes: 16 times 4 MiB unpacked, from one picture's worth of
                    // file.
                    added.push_back(record);
                    added.back().Rename("images/s" + std::to_string(copy / 10) +
                                        std::to_string(copy % 10) + ".png");
                  }
                });
  const fs::path zerosDeclaredUnpacked = Rewritten(
      Deflated({{"history.db", zeros}}), [](Record& record) { record.Put(20, record.Get(24)); });
  // A stored picture that lies in a hole of the file, which takes almost nothing on the disk.
  const fs::path sparse =
      Zip({{"history.db", database}, {"images/hole.png", std::string(60 << 20, '\0')}});
  {
    const std::string bytes = ReadFile(sparse);
    const std::size_t header = bytes.find("PK\3\4", bytes.find("PK\3\4") + 1);
    const int file = open(sparse.c_str(), O_RDWR);
    // Rounds up to the next block of 4096 bytes: 10,000 gives 14,096 / 4096 = 3, so 12,288. The
    // hole is two blocks shorter than the picture and ends within it; as the picture is all zeros,
    // its content reads the same.
    const off_t start = (header + 4096) / 4096 * 4096;
    // A file system that cannot punch holes cannot hold such a file; the case is then left out.
    if (fallocate(file, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, start, (60 << 20) - 8192) !=
        0) {
      EXPECT_EQ(errno, EOPNOTSUPP);
      // The loop over the cases skips a zip that is not there.
      fs::remove(sparse);
    }
    close(file);
  }
  const struct {
    const char* name;
    fs::path zip;
    // All cases end in E_FAIL, so only this text shows which of the checks stopped the zip.
    const char* reason;
  } cases[] = {
      {"sparse", sparse, "times its size"},
      {"database", Deflated({{"history.db", zeros}}), "times its size"},
      {"sizes declared unpacked", sizesDeclaredUnpacked, "times its size"},
      {"shared packed bytes", sharedBytes, "times its size"},
      {"database of zeros", zerosDeclaredUnpacked, "holds no message history"},
      {"picture", Deflated({{"history.db", database}, {"images/bomb.png", zeros}}),
       "times its size"},
      {"large picture",
       Deflated({{"history.db", database}, {"images/bomb.png", std::string(65 << 20, '\0')}}),
       "images/bomb.png unpacks to more than 64 MiB"},
      {"declared size", lying(), "damaged"},
  };
  const auto before = ListFolder(folder_);
  for (const auto& [name, zip, reason] : cases) {
    SCOPED_TRACE(name);
    if (!fs::exists(zip)) continue;
    EXPECT_EQ(Import<IArchiveImportService>(zip), E_FAIL);
    EXPECT_THAT(FailureReason(), testing::HasSubstr(reason));
    EXPECT_EQ(ListFolder(folder_), before);
    ExpectHistory(own_);
  }
}

// The size that the header of an SQLite file gives: its pages, each of its page size.
std::uint64_t HeaderBytes(const std::string& database) {
  // SQLite writes the numbers of its header highest byte first. A page size of 10 00 in hex is
  // 4096, and with 25 pages the result is 102,400.
  const auto number = [&](std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int index = 0; index < count; ++index) {
      value = value << 8 | std::uint8_t(database[at + index]);
    }
    return value;
  };
  return number(16, 2) * number(28, 4);
}

// Writes the newest page 1 of the log into the file, as a checkpoint that is killed after its
// first page leaves it.
void CheckpointFirstPage(const fs::path& database) {
  const std::string log = ReadFile(database.native() + "-wal");
  // Numbers in the log are highest byte first as well; the one at offset 8 is the page size.
  const auto number = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int index = 0; index < 4; ++index) value = value << 8 | std::uint8_t(log[at + index]);
    return value;
  };
  const std::size_t pageSize = number(8);
  std::string file = ReadFile(database);
  // The log has a header of 32 bytes, then frames of 24 bytes and one page; with pages of 4096
  // they start at 32, 4152 and so on. An incomplete last frame is left out. Checksums are not
  // looked at, so all frames in the log must be current.
  for (std::size_t frame = 32; frame + 24 + pageSize <= log.size(); frame += 24 + pageSize) {
    // A frame starts with the number of its page. Later frames overwrite earlier ones, so the
    // newest page 1 is what stays.
    if (number(frame) == 1) file.replace(0, pageSize, log, frame + 24, pageSize);
  }
  WriteFile(database, file);
}

TEST_F(RestoreTest, ACopyThatSQLiteOpensWholeIsRestored) {
  const fs::path shrunk = OtherProfile(RandomMessages(400, 11), "shrunk");
  const fs::path grown = OtherProfile(RandomMessages(400, 12), "grown");
  const fs::path small = OtherProfile(RandomMessages(5, 13), "small");
  // Kept from before the rows are deleted; its tail is needed below to make a file that was not
  // cut short.
  const std::string unshrunk = ReadFile(shrunk);
  // Must run while the writer is open, since closing the last connection would move the log into
  // the database and remove it.
  const auto copyPair = [&](const fs::path& database, const char* name) {
    fs::create_directory(files_.Path() / name);
    for (const char* suffix : {"", "-wal"}) {
      fs::copy_file(database.native() + suffix, files_.Path() / name / ("history.db"s + suffix));
    }
    return files_.Path() / name / "history.db";
  };
  fs::path heldBack, shorter;
  std::string untruncated;
  {
    SQLite::Database writer(shrunk.string(), SQLite::OPEN_READWRITE);
    // Without automatic checkpoints the changes stay in the log until the test asks for one.
    // VACUUM then makes the database need fewer pages than its file has.
    writer.exec(
        "PRAGMA wal_autocheckpoint = 0; DELETE FROM messages WHERE id "
        "> 100; VACUUM");
    {
      // A reader holds the checkpoint back before the last change.
      SQLite::Database reader(shrunk.string(), SQLite::OPEN_READONLY);
      // BEGIN alone takes no snapshot; the SELECT does. While it is held, a passive checkpoint
      // copies only up to that point and leaves the file at its old length.
      reader.exec("BEGIN; SELECT count(*) FROM messages");
      writer.exec(
          "DELETE FROM messages WHERE id = 100; PRAGMA "
          "wal_checkpoint(PASSIVE)");
      heldBack = copyPair(shrunk, "held back");
    }
    // The whole file, as a checkpoint that is killed before it cuts the file short leaves it.
    writer.exec("PRAGMA wal_checkpoint(PASSIVE)");
    untruncated = ReadFile(shrunk);
    // Puts the old tail behind the current pages, which gives a file longer than its header says.
    untruncated += unshrunk.substr(untruncated.size());
  }
  {
    SQLite::Database writer(small.string(), SQLite::OPEN_READWRITE);
    // Adds 400 messages to a small database. Their pages stay in the log, so the file itself
    // remains short.
    writer.exec("PRAGMA wal_autocheckpoint = 0; ATTACH '" + grown.string() +
                "' AS grown;"
                "INSERT INTO messages (" MESSAGE_COLUMNS ") SELECT " MESSAGE_COLUMNS
                " FROM grown.messages");
    shorter = copyPair(small, "shorter");
  }
  // Brings the grown page count into the header of the short file, which now promises pages that
  // only its log has.
  CheckpointFirstPage(shorter);
  // Makes sure the three files really have the lengths that the cases are named for; without that
  // the cases could pass and show nothing.
  ASSERT_GT(fs::file_size(heldBack), HeaderBytes(ReadFile(heldBack)));
  ASSERT_LT(fs::file_size(shorter), HeaderBytes(ReadFile(shorter)));
  ASSERT_GT(untruncated.size(), HeaderBytes(untruncated));

  const auto uuidsIn = [](const fs::path& database) {
    std::set<std::string> uuids;
    SQLite::Database sql(database.string(), SQLite::OPEN_READONLY);
    for (SQLite::Statement row(sql, "SELECT uuid FROM messages"); row.executeStep();) {
      uuids.insert(row.getColumn(0).getString());
    }
    return uuids;
  };
  const auto withLog = [](const fs::path& database) {
    return Entries{{"history.db", ReadFile(database)},
                   {"history.db-wal", ReadFile(database.native() + "-wal")}};
  };
  const struct {
    const char* name;
    Entries entries;
    bool whole;
  } cases[] = {
      {"longer, with its log", withLog(heldBack), true},
      {"shorter, with its log", withLog(shorter), true},
      {"longer, alone", {{"history.db", untruncated}}, true},
      {"longer by part of a page, alone", {{"history.db", untruncated + "\1\2\3"}}, true},
      {"shorter, alone", {{"history.db", ReadFile(shorter)}}, false},
      {"held back, alone", {{"history.db", ReadFile(heldBack)}}, false},
  };
  for (const auto& [name, entries, whole] : cases) {
    SCOPED_TRACE(name);
    // What SQLite makes of the same files.
    const fs::path checked = files_.Path() / "checked";
    fs::create_directory(checked);
    for (const auto& [entry, bytes] : entries) WriteFile(checked / entry, bytes);
    // What earlier cases imported stays in the profile, so the expected ids start from what it
    // holds now.
    std::set<std::string> expected = uuidsIn(database_);
    try {
      SQLite::Database sql((checked / "history.db").string(), SQLite::OPEN_READONLY);
      // SQLite itself has to confirm the `whole` of each case, either by this check or by an
      // exception for a file it cannot read.
      EXPECT_EQ(sql.execAndGet("PRAGMA integrity_check").getString() == "ok", whole);
      if (whole) expected.merge(uuidsIn(checked / "history.db"));
    } catch (const SQLite::Exception& error) {
      EXPECT_FALSE(whole) << error.what();
    }
    // A log left here would otherwise be read with the next case's database.
    fs::remove_all(checked);

    EXPECT_EQ(Import<IArchiveImportService>(Deflated(entries)), whole ? S_OK : E_FAIL);
    EXPECT_EQ(FailureReason(), whole ? "" : "it is damaged");
    EXPECT_EQ(uuidsIn(database_), expected);
  }
}

TEST_F(RestoreTest, DroppingATaskAtAnyStageUndoesIt) {
  const fs::path copy = OtherProfile(RandomMessages(500, 9));
  client::Profile::Open(copy.parent_path())->AddGroup({1, L"Work"});
  const fs::path zip = Zip({{"history.db", ReadFile(copy)}, {"images/a.png", "picture"}});
  const auto before = ListFolder(folder_);

  // The task is let go straight away, before its first step, and must leave nothing either.
  StartRestore(copy);
  for (const ImportStage stage : {kRepair, kMessages, kPictures, kRefresh}) {
    // S_OK here means that the stage was reached and the import then dropped, not that it ended.
    EXPECT_EQ(Import<IArchiveImportService>(zip, stage), S_OK);
    ExpectHistory(own_);
    EXPECT_THAT(profile_->Groups(), testing::IsEmpty());
    // Compares the folder too, as a picture may already have been unpacked by the later stages.
    EXPECT_EQ(ListFolder(folder_), before);
  }
}

TEST_F(RestoreTest, ReadersSeeTheOldHistoryUntilTheRestoreHasFinished) {
  const CIMTextMessageVector added = RandomMessages(500, 10);
  const auto import = client::NewCoreObject<IDatabaseImportService>();
  import->Start({}, FromNativePath(OtherProfile(added)));
  std::uint32_t done = 0, total = 0;
  // Stops as soon as kRefresh is reported and does not go on to the end, which keeps the import
  // open for the checks that follow.
  for (ImportStage stage = kRepair; stage != kRefresh;) {
    ASSERT_EQ(import->GetProgress(done, total, stage), S_OK);
  }
  // Everything is written now, and the transaction still open.
  ExpectHistory(own_);

  // Reads on a thread of its own while the import is finished below, and ends once it sees all 501
  // messages. The jthread is joined when the test's scope ends.
  std::jthread reader([&] {
    for (std::size_t seen = 0; seen != 1 + added.size();) {
      CIMTextMessageVector page;
      // A page of 1,000 has room for the whole history, so one read shows all that is visible at
      // that moment.
      ASSERT_EQ(store_->GetPage({.types = kEveryType}, 1000, 1, page), S_OK);
      seen = page.size();
      // Either the old message alone or all 501; a number in between would mean that a reader saw
      // part of the restore.
      ASSERT_THAT(seen, testing::AnyOf(1u, 1 + added.size()));
    }
  });
  for (ImportStage stage = kRefresh; stage != kComplete;) {
    ASSERT_EQ(import->GetProgress(done, total, stage), S_OK);
  }
}

}  // namespace
