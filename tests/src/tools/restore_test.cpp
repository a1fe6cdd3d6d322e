/*
 * Restores files of several formats through the window and checks the stored messages, the tree
 * and the log. The helpers build their input from real profiles in temporary folders and copy the
 * closed database, whole, packed or altered, to where the window will read it. The fixture stores
 * one message, "mine", and opens the window, so a refused or cancelled restore can be recognised
 * by that message standing alone.
 */
#include <fstream>

#include <SQLiteCpp/Database.h>
#include <zip.h>

#include "fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace ui_test;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class RestoreTest : public ToolsTest {
 protected:
  /// The database of another profile, with one message from Bob.
  std::string Database(const std::string& name, const CString& text) {
    const TempFolder other;
    client::Profile::Open(other.Path())->AddMessages({Message(L"IM", L"cnvelmarbob", text)});
    // The profile of the statement above is gone by now, and with it the open database. The copy
    // is needed because the folder `other` ends with this function.
    fs::copy_file(other.Path() / "history.db", File(name));
    return File(name);
  }

  /// A copy of a profile whose contact list has a name that is no UTF-8, written by hand.
  std::string RefusedCopy(const std::string& name) {
    const TempFolder other;
    {
      const auto profile = client::Profile::Open(other.Path());
      profile->AddContact({L"cnvelmarbob", L"Bob\u00e9Qz7"});
      profile->AddMessages({Message(L"IM", L"cnvelmarbob", L"lost")});
    }
    std::ifstream in(other.Path() / "history.db", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The é is stored as the two bytes c3 a9. A "Q" follows because a hex digit there would be
    // read as part of the escape.
    const std::size_t at = bytes.find("Bob\xc3\xa9Qz7");
    EXPECT_NE(at, bytes.npos);
    // Offset 4 is the a9, after B, o, b and c3. The byte ff never occurs in UTF-8, and replacing
    // one byte by one keeps the layout of the database intact.
    bytes[at + 4] = '\xff';
    std::ofstream(File(name), std::ios::binary) << bytes;
    return File(name);
  }

  std::string Archive(const std::string& name, const CString& text) {
    const std::string database = Database("packed.db", text);
    zip_t* zip = zip_open(File(name).c_str(), ZIP_CREATE, nullptr);
    // The file is read only when zip_close writes the archive, so the database must still exist
    // then.
    zip_file_add(zip, "history.db", zip_source_file(zip, database.c_str(), 0, 0), 0);
    EXPECT_EQ(zip_close(zip), 0);
    return File(name);
  }

  static bool TreeShowsBob() { return ChildLabels("All contacts/Friends").contains("Bob(bob)"); }

  void SetUp() override {
    Add(L"IM", L"cnvelmaralice", L"mine");
    Open();
  }
};

TEST_F(RestoreTest, EachFormatAddsItsMessagesAndTheWindowShowsThem) {
  SelectNode("All contacts/Friends/Alice");
  ASSERT_EQ(Backup(File("backup.wmd")), Text(L"Remind_BackupSuccess"));
  // Not a database copy, whatever its name says.
  fs::rename(File("backup.wmd"), File("backup.bak"));
  // Removes "mine", so that it can only come back from the renamed backup.
  store->DeleteByType(L"IM");

  for (const std::string& path :
       {File("backup.bak"), Database("copy.bak", L"bak"), Database("msglog_1.db", L"msglog"),
        Database("plain.db", L"db"), Archive("profile.atb", L"atb")}) {
    EXPECT_EQ(Restore(path), Text(L"Remind_RestoreSuccess")) << path;
  }
  // The messages come in the order of the restores, none of them twice.
  EXPECT_THAT(StoredIds(), ElementsAre("mine", "bak", "msglog", "db", "atb"));
  // Five restores must not move the selection, although each can change the tree.
  EXPECT_EQ(SelectedNode(), "All contacts/Friends/Alice");
  SelectNode("All contacts/Friends/Bob");
  EXPECT_THAT(ShownIds(), ElementsAre("bak", "msglog", "db", "atb"));
}

TEST_F(RestoreTest, ARefusedFileIsReportedWithItsReasonInTheLogAndChangesNothing) {
  std::ofstream(File("text.wmd")) << "This is no backup.";
  for (const std::string& path : {Database("cut.bak", L"lost"), Archive("cut.atb", L"lost")}) {
    // Half a database is still recognised as one and called damaged. A zip file keeps its
    // directory at the end, so half of it is no longer a zip file at all.
    fs::resize_file(path, fs::file_size(path) / 2);
  }
  RefusedCopy("refused.bak");
  RefusedCopy("refused_msglog.db");
  const std::pair<const char*, const char*> cases[] = {
      {"text.wmd", "text.wmd cannot be restored: it is not a message history"},
      {"cut.bak", "cut.bak cannot be restored: it is damaged"},
      {"cut.atb", "cut.atb cannot be restored: it is no zip file"},
      {"refused.bak",
       "refused.bak cannot be restored: its column contacts.name holds a text that "
       "is no valid UTF-8"},
      {"refused_msglog.db", "refused_msglog.db cannot be restored: its column contacts.name"},
  };
  for (const auto& [name, reason] : cases) {
    EXPECT_EQ(Restore(File(name)), Text(L"Remind_RestoreFail")) << name;
    EXPECT_THAT(log->Take(),
                Contains(AllOf(HasSubstr("CAnnalexWnd::RestoreWorker错误: "), HasSubstr(reason))));
  }
  // The messages in the refused copies are readable, but one bad contact name keeps the whole file
  // out.
  EXPECT_THAT(StoredIds(), ElementsAre("mine"));
}

// A copy that lacks some of the contact list's tables brings those that it has; one without any of
// them brings its messages.
TEST_F(RestoreTest, ACopyBringsWhatItHasOfAContactList) {
  const struct {
    const char* name;
    const char* drop;
    /// Where the tree shows the contact, if the copy brings it.
    const char* contactIn;
    bool bringsTribe;
  } shapes[] = {
      {"whole.bak", "", "All contacts/Climbing", true},
      {"no emotions.bak", "DROP TABLE emotions", "All contacts/Climbing", true},
      {"no multi-chats_msglog.db", "DROP TABLE multi_chats", "All contacts/Climbing", true},
      {"only contacts.bak",
       "DROP TABLE contact_groups; DROP TABLE tribes; DROP TABLE multi_chats; DROP TABLE emotions",
       "All contacts/Strangers", false},
      {"none.bak",
       "DROP TABLE contact_groups; DROP TABLE contacts; DROP TABLE tribes; DROP TABLE multi_chats; "
       "DROP TABLE emotions",
       nullptr, false},
  };
  int copies = 0;
  for (const auto& [name, drop, contactIn, bringsTribe] : shapes) {
    SCOPED_TRACE(name);
    // Each brings a contact and a tribe of its own.
    const CString uid = Format(L"cnvelmarfrank%d", ++copies);
    const CString tribe = Format(L"200%d", copies);
    const TempFolder other;
    {
      const auto profile = client::Profile::Open(other.Path());
      profile->AddGroup({1, L"Climbing"});
      profile->AddContact({uid, L"Frank", 1});
      profile->AddTribe({tribe, L"Rope team"});
      profile->AddMessages({Message(L"IM", uid, CString::FromUtf8(name))});
    }
    fs::copy_file(other.Path() / "history.db", File(name));
    // The connection is a temporary and closes at the end of the statement, before the restore
    // opens the file.
    SQLite::Database(File(name), SQLite::OPEN_READWRITE).exec(drop);
    EXPECT_EQ(Restore(File(name)), Text(L"Remind_RestoreSuccess"));
    EXPECT_THAT(StoredIds(), Contains(name));
    const QString label = Format(L"Frank(frank%d)", copies).Utf8().c_str();
    if (contactIn) {
      EXPECT_THAT(ChildLabels(contactIn), Contains(label));
    }
    const auto contact = GetProfile().FindContact(uid);
    // The contact must be there exactly when the shape names a place for it.
    EXPECT_EQ(contact && contact->name == L"Frank", contactIn != nullptr);
    EXPECT_EQ(GetProfile().FindTribe(tribe).has_value(), bringsTribe);
  }
}

TEST_F(RestoreTest, CancellingChangesNothing) {
  store->onPoll = CancelAtOnce;
  EXPECT_EQ(Restore(Database("bob.db", L"hello")), "");
  EXPECT_THAT(StoredIds(), ElementsAre("mine"));
}

TEST_F(RestoreTest, OneThatIsCancelledTooLateStillShowsInTheWindow) {
  store->onPoll = [](IStoreTask& real, std::uint32_t& done, std::uint32_t& total) {
    // Asks the real task first, so the cancel comes only once all its work is done.
    const HRESULT result = real.GetProgress(done, total);
    if (done == total) CallOnUiThread([] { Click(kProgressCancel); });
    return result;
  };
  // Bob must be missing at first, or his presence at the end would prove nothing.
  ASSERT_FALSE(TreeShowsBob());
  // The words are empty as after any cancel, yet the messages are stored, so the tree has to be
  // brought up to date all the same.
  EXPECT_EQ(Restore(Database("bob.db", L"hello")), "");
  SelectNode("All contacts/Friends");
  EXPECT_TRUE(TreeShowsBob());
}

}  // namespace
