/*
 * Sets up a client host on a temporary profile for each test and supplies the messages and
 * partners that tests store in it. `Message` builds a message in memory, and `Add` and `AddMany`
 * pass such messages to the profile. Tests fill the profile, then call `Open`, which returns once
 * the pages are ready. `TearDown` closes the window and checks what it left behind before the host
 * is destroyed.
 */
#include "tests/support/window/window_test.h"

#include "client/browser/browser.h"
#include "platform/calendar.h"
#include "platform/desktop/qt_bridge.h"
#include "tests/support/ui/test_main.h"

namespace {

const ui_test::BeforeApplication kEngine(client::PrepareBrowserEngine);

// Describes a transfer that begins and ends at the message's own time. A message with the content
// "a.txt" gets the path "\nowhere\a.txt".
CString TransferRecord(const CIMTextMessage& message) {
  const auto record = CreateXParam();
  record->Root().Append(L"file_full_path_", CString(L"\\nowhere\\" + message.content));
  record->Root().Append(L"contact_id_", message.uid);
  record->Root().Append(L"transmission_direction_", 1);
  record->Root().Append(L"transmission_begin_", message.dtime);
  record->Root().Append(L"transmission_end_", message.dtime);
  return record->SaveText();
}

}  // namespace

WindowTest::WindowTest() {
  host.emplace(folder.Path());
  log.emplace();
  IMCU_SetConfig(L"wizard_backup_hismsg", L"1");
}

void WindowTest::TearDown() {
  host->CloseWindow();
  // Checked while the host still exists, because the library is reached through it; waiting gives
  // the window's last references time to go.
  EXPECT_TRUE(ui_test::WaitFor([&] { return host->Library().CanUnloadNow(); }));
  // Read after the window has closed, so that errors logged during closing count too.
  EXPECT_THAT(log->Take(), testing::IsEmpty());
  host.reset();
  ui_test::Settle();
}

void WindowTest::Open() {
  host->OpenWindow();
  ui_test::WaitForPages();
}

CIMTextMessage WindowTest::Message(const CString& type, const CString& uid, const CString& text,
                                   int daysAgo) {
  const CTime now = CTime::GetCurrentTime();
  const CTime midnight(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
  const bool inGroup = type == L"TM" || type == L"TTM";
  // The counter makes each message a second newer than the one before, stored or not. The third
  // message of a test, with `daysAgo` 2, is dated midnight - 172800 + 2.
  CIMTextMessage message{.uuid = text,
                         .msgtype = type,
                         .uid = uid,
                         .nick = inGroup ? L"Alice" : uid,
                         .fromuid = inGroup ? L"cnvelmaralice" : L"",
                         .dtime = midnight.GetTime() - daysAgo * kDay + messageCount_++,
                         .content = text,
                         .contentex = L"\\T" + text,
                         .bsend = true};
  if (inGroup) message.contenttype = 1;
  // Filled in afterwards, since the record is made from the message's finished content, uid and
  // time.
  if (type == L"FM") message.contentex = TransferRecord(message);
  // The kinds whose body is HTML, not rich text.
  if (type == L"SM" || type == L"ACM" || type == L"SSM" || type == L"RM" ||
      type.starts_with(L"plugin_")) {
    message.contentex = text;
  }
  return message;
}

CIMTextMessage WindowTest::Add(const CString& type, const CString& uid, const CString& text,
                               int daysAgo) {
  const CIMTextMessage message = Message(type, uid, text, daysAgo);
  GetProfile().AddMessages({message});
  return message;
}

// The prefix "m" with a count of 3 gives the ids "m1", "m2" and "m3", oldest first. Ids are the
// texts themselves, so calls within one test need different prefixes to keep them distinct.
QStringList WindowTest::AddMany(const CString& type, const CString& uid, const CString& prefix,
                                int count, int daysAgo) {
  CIMTextMessageVector messages;
  QStringList ids;
  for (int number = 1; number <= count; ++number) {
    messages.push_back(Message(type, uid, prefix + std::to_wstring(number), daysAgo));
    ids << ToQString(messages.back().uuid);
  }
  GetProfile().AddMessages(messages);
  return ids;
}

void WindowTest::AddPartners() {
  client::Profile& profile = GetProfile();
  profile.AddGroup({.id = 1, .name = L"Friends", .order = 0});
  profile.AddGroup({.id = 2, .name = L"School", .parentId = 1});
  profile.AddGroup({.id = 3, .name = L"Work", .order = 1});
  profile.AddContact({.uid = L"cnvelmaralice", .name = L"Alice", .groupId = 1});
  profile.AddContact({.uid = L"cnvelmarbob", .name = L"Bob", .groupId = 1});
  profile.AddContact({.uid = L"cnvelmarchen", .name = L"陈晨", .groupId = 2});
  profile.AddContact({.uid = L"cnkemchndana", .name = L"Dana", .groupId = 3});
  profile.AddContact({.uid = L"cnvelmareve", .name = L"Eve", .groupId = kGroupBlack});
  profile.AddTribe({.id = L"1001", .name = L"Hikers"});
  profile.AddTribe({.id = L"1002", .name = L"Old club", .member = false});
  profile.AddMultiChat({.id = L"multi-1", .name = L"Lunch"});
}

QStringList WindowTest::StoredIds() {
  QStringList ids;
  for (const CIMTextMessage& message : GetProfile().AllMessages()) ids << ToQString(message.uuid);
  return ids;
}

CString TextOf(const CString& key) {
  CComPtr<IDuDezo> core;
  CComPtr<ITextTable> table;
  CString text;
  GetDuDezo(core);
  core->GetTextTable(L"", table);
  // A key that is not found fails the test but does not end it; the caller still gets a string
  // back.
  EXPECT_EQ(table->GetText(key, text), S_OK) << key.Utf8();
  return text;
}
