/*
 * Checks what the client answers about contacts, groups, names, portraits, ids and proof reports.
 * A test puts groups, contacts and messages straight into profile_, then asks through store_, a
 * free function or a core object and compares the answer with what it put in. The history matters
 * as much as the contact list, because a contact without messages of the wanted types is left out
 * of the tree. Lists come back as parameter trees, and the helpers flatten them into texts in
 * their given order, so the expectations check the sorting too.
 */
#include "fixture.h"
#include "platform/calendar.h"

namespace {

class ContactsTest : public StoreTest {
 protected:
  // The values of one field of a list's entries, or of the entries themselves.
  static Texts Column(const CComPtr<IXParam>& list, const CString& field = {}) {
    Texts values;
    for (const XParamNode& entry : list->Root().children) {
      // Expects the entry to have a child called `field`, whose value must be a CString; std::get
      // throws for another type.
      const XParamNode& node =
          field.empty() ? entry : *std::ranges::find(entry.children, field, &XParamNode::name);
      values.push_back(std::get<CString>(node.value));
    }
    return values;
  }
  // Passing kGroupAll lists the top of the tree, another id the groups right below that one.
  Texts Groups(std::int64_t parentId) {
    CComPtr<IXParam> list;
    store_->GetGroupList(parentId, list);
    return Column(list, L"m_strGroupName");
  }
  // The default leaves out tribes, multi chats and system messages, so tests of those pass their
  // own types.
  Texts Members(std::int64_t groupId, const CString& types = L" IM MM OM FM") {
    CComPtr<IXParam> list;
    store_->GetUserList(types, groupId, list);
    return Column(list, L"m_strDispname");
  }
  // The message has no uuid. What counts is that `uid` now has history of this type, which is what
  // gets it listed.
  void Talk(const CString& uid, const CString& type = L"IM", std::int64_t time = 100) {
    profile_->AddMessages({Message({}, uid, time, type)});
  }
};

TEST_F(ContactsTest, EachPartnerIsListedWhereTheTreeShowsIt) {
  // Family is added later but has the lower last number, 1 against 2, and is expected first.
  profile_->AddGroup({1, L"Work", kGroupAll, 2});
  profile_->AddGroup({2, L"Team", 1});
  profile_->AddGroup({3, L"Family", kGroupAll, 1});
  profile_->AddGroup({4, L"Silent"});
  // Mute gets no message below, and Lost belongs to group 99, which does not exist. Zed stands
  // before bob here, and sorting by character code would keep it there, so the expected order bob,
  // Zed shows that case is ignored.
  profile_->AddContacts({{L"cnvelmarann", L"Ann", 2},
                         {L"cnvelmarzed", L"Zed", 3},
                         {L"cnvelmarbob", L"bob", 3},
                         {L"cnvelmarmute", L"Mute", 4},
                         {L"cnvelmarspam", L"Spam", kGroupBlack},
                         {L"cnvelmarlost", L"Lost", 99}});
  profile_->AddTribe({L"501", L"Hikers"});
  profile_->AddMultiChat({L"chat1", L"Trip"});
  // BOB differs in case from the contact's id, yet must count as the same partner.
  for (const wchar_t* name : {L"ann", L"zed", L"BOB", L"spam", L"lost", L"new"}) {
    Talk(CString(L"cnvelmar") + name);
  }
  Talk(L"13800138000", L"MM");
  Talk(L"501", L"TM");
  Talk(L"501", L"FM");
  Talk(L"502", L"TM");
  Talk(L"chat1", L"TTM");
  Talk(L"news", L"SSM");
  Talk(L"system", L"SM");

  // Silent is absent because its one member has no history. Work has no listed member of its own
  // either, but stays because Team below it has one.
  EXPECT_EQ(Groups(kGroupAll), (Texts{L"Family", L"Work"}));
  EXPECT_EQ(Groups(1), Texts{L"Team"});
  EXPECT_EQ(Members(1), Texts{});
  EXPECT_EQ(Members(2), Texts{L"Ann"});
  EXPECT_EQ(Members(2, L"FM"), Texts{});
  EXPECT_EQ(Members(3), (Texts{L"bob", L"Zed"}));
  EXPECT_EQ(Members(kGroupBlack), Texts{L"Spam"});
  // Strangers are partners without a contact or with a group that does not exist. Even with every
  // type asked for, the mobile number, the tribes, the chat and the system senders stay out. A
  // stranger without a nick is shown by the id without its site, so cnvelmarnew becomes new.
  EXPECT_EQ(Members(kGroupStranger, kEveryType), (Texts{L"Lost", L"new"}));
  EXPECT_EQ(Members(kGroupMobile, L"MM"), Texts{L"13800138000"});
  // Tribe 501 has messages of two types but is listed once. 502 has history and no tribe entry, so
  // its id stands in for the name.
  EXPECT_EQ(Members(kGroupTribe, L"TM"), (Texts{L"502", L"Hikers"}));
  EXPECT_EQ(Members(kGroupMultiChat, L"TTM"), Texts{L"Trip"});

  EXPECT_TRUE(IMContactManager_isInBlack(L"cnvelmarspam"));
  EXPECT_FALSE(IMContactManager_isInBlack(L"cnvelmarann"));
  EXPECT_TRUE(IMT_IsTribeEnable(L"501"));
  EXPECT_FALSE(IMT_IsTribeEnable(L"502"));
  CComPtr<IContact> user;
  EXPECT_EQ(IMContactManager_GetUser(L"501", user), E_INVALIDARG);
}

TEST_F(ContactsTest, GroupsInACycleOrWithoutTheirParentCanStillBeReached) {
  for (const client::GroupEntry& group :
       {client::GroupEntry{1, L"One", 2}, {2, L"Two", 1}, {3, L"Itself", 3}, {4, L"Orphan", 77}}) {
    profile_->AddGroup(group);
    profile_->AddContact({L"cnvelmar" + group.name, group.name, group.id});
    Talk(L"cnvelmar" + group.name);
  }
  // The cycle of One and Two is cut at one place: One moves to the top and Two stays below it, so
  // Groups(2) does not lead back to One. A group that is its own parent, or whose parent 77 is
  // missing, moves to the top as well. With equal positions the order is not by name, or Itself
  // would come first.
  EXPECT_EQ(Groups(kGroupAll), (Texts{L"One", L"Itself", L"Orphan"}));
  EXPECT_EQ(Groups(1), Texts{L"Two"});
  EXPECT_EQ(Groups(2), Texts{});
  EXPECT_EQ(Groups(3), Texts{});
}

TEST_F(ContactsTest, AStrangerGoesByTheLastNameSeenForAsLongAsThereIsHistory) {
  const CString uid = L"cnvelmarnew";
  // The messages are added out of time order, so the latest name has to be found by time, 20
  // before 10. The one at 30 is later still but is the user's own, and its nick must not be taken
  // for the partner's.
  CIMTextMessageVector messages = {Message(L"late", uid, 20, L"OM"), Message(L"early", uid, 10),
                                   Message(L"mine", uid, 30)};
  messages[0].nick = L"New name";
  messages[1].nick = L"Old name";
  messages[2].nick = L"The user";
  messages[2].bsend = false;
  profile_->AddMessages(messages);
  const client::ConversationSummary summary = profile_->Summarise(uid);
  // The fields are the number of messages, the first time and the last time.
  EXPECT_THAT(summary, testing::FieldsAre(3, 10, 30));

  // Each round deletes the message that gave the name just checked. Without the one at 20 the name
  // falls back to the one at 10, then to the id without its site. The third deletion empties the
  // history, after which the partner is unknown.
  for (const auto& [name, deleted] : {std::pair(L"New name", 0), {L"Old name", 1}, {L"new", 2}}) {
    CComPtr<IContact> user;
    ASSERT_EQ(IMContactManager_GetUser(uid, user), S_OK);
    CString shown;
    user->get_DispName(shown);
    EXPECT_EQ(shown, name);
    store_->DeleteMessages({messages[deleted]});
  }
  CString name = L"untouched";
  EXPECT_EQ(IMContactManager_GetDispName(uid, name), E_INVALIDARG);
  EXPECT_EQ(name, L"untouched");
}

TEST_F(ContactsTest, ARangeListsThoseWithAMessageInItToTheSecond) {
  // This partner has messages on both sides of the range and none inside, so comparing only its
  // first and last times would wrongly list it.
  Talk(L"around", L"IM", 99);
  Talk(L"around", L"IM", 201);
  Talk(L"first", L"IM", 100);
  Talk(L"first", L"OM", 150);
  // Exactly at the upper limit, which still counts, as 100 does at the lower one. The two partners
  // after it are left out, one for its type and one for its blank id.
  Talk(L"last", L"OM", 200);
  Talk(L"tribe", L"TM", 150);
  Talk(L" ", L"IM", 150);
  CComPtr<IXParam> list;
  ASSERT_EQ(store_->GetIdListInRange(L" IM OM", 100, 200, list), S_OK);
  EXPECT_EQ(list->GetProperty(L"Count").ToInt(), 2);
  EXPECT_EQ(list->GetProperty(L"First").ToString(), L"first");

  // The tree is made late, but of the history as it was.
  store_->DeleteByType(L"OM");
  // The partner called last had nothing but its OM message, so a tree read after the deletion
  // would lack it.
  EXPECT_EQ(Column(list), (Texts{L"first", L"last"}));
}

TEST_F(ContactsTest, APortraitIsAFileOfTheProfileOrTheDefault) {
  WriteFile(folder_ / "portraits/ann.png", "picture");
  // The third path leads to a file that exists, but outside the portraits folder, so it must be
  // treated like a missing one.
  profile_->AddContacts({{.uid = L"ann", .portrait = L"ann.png"},
                         {.uid = L"gone", .portrait = L"gone.png"},
                         {.uid = L"sly", .portrait = L"../history.db"}});
  EXPECT_EQ(ToNativePath(IMCM_GetPortraitEx(L"ann")), folder_ / "portraits/ann.png");
  for (const wchar_t* uid : {L"gone", L"sly", L"unknown"}) {
    EXPECT_EQ(IMCM_GetPortrait(uid), L"");
    EXPECT_TRUE(PathFileExists(IMCM_GetPortraitEx(uid)));
  }
  EXPECT_TRUE(PathFileExists(IMT_GetPortrait(L"unknown")));
}

TEST_F(ContactsTest, AnIdIsSplitOnlyAfterAKnownSite) {
  // The site is matched without regard to case and comes back in lower case, while the rest keeps
  // its own: CNvelmarAnn gives cnvelmar and Ann. A mere beginning of a site, such as cnvel, is not
  // split.
  const std::array<CString, 3> cases[] = {{L"CNvelmarAnn", L"cnvelmar", L"Ann"},
                                          {L"13800138000", L"", L"13800138000"},
                                          {L"cnvel", L"", L"cnvel"}};
  for (const auto& [uid, siteId, shortUid] : cases) {
    const auto id = client::NewCoreObject<IUserId>();
    id->SetId(uid);
    CString site, rest;
    id->GetSiteId(site);
    id->GetShortUid(rest);
    EXPECT_EQ(site, siteId);
    EXPECT_EQ(rest, shortUid);
  }

  CString site;
  client::NewCoreObject<ISessionService>()->GetLoginSite(site);
  EXPECT_EQ(site, L"cnvelmar");
  IMCU_SetConfig(client::kAccountSetting, L"cnkemchnli");
  client::NewCoreObject<ISessionService>()->GetLoginSite(site);
  EXPECT_EQ(site, L"cnkemchn");
}

TEST_F(ContactsTest, AReportIsAcceptedForDaysWithMessagesAndNamesThem) {
  // The last second of the 9th and the first of the 11th, so that both ends of a range are tested
  // and the 10th stays empty.
  Talk(L"cnvelmarann", L"IM", CTime(2024, 3, 9, 23, 59, 59).GetTime());
  Talk(L"cnvelmarann", L"IM", CTime(2024, 3, 11, 0, 0, 0).GetTime());

  const ProofResult one = ProofUser(L"cnvelmarann", L"20240309", L"20240309");
  const ProofResult both = ProofUser(L"cnvelmarann", L"20240309", L"20240311");
  EXPECT_NE(one.code, 0);
  EXPECT_NE(both.code, 0);
  EXPECT_NE(one.firstText, both.firstText);
  // The wider range holds messages on the 9th alone, so its text must equal that of the 9th: the
  // text names days with messages, not the days asked for.
  EXPECT_EQ(ProofUser(L"cnvelmarann", L"20240301", L"20240310").firstText, one.firstText);

  // Code 0 is a refusal: for a day without messages, for a date that does not exist (the 40th of
  // February) and for an empty partner.
  EXPECT_EQ(ProofUser(L"cnvelmarann", L"20240310", L"20240310").code, 0);
  EXPECT_EQ(ProofUser(L"cnvelmarann", L"20240240", L"20240311").code, 0);
  EXPECT_EQ(ProofUser(L"", L"20240309", L"20240311").code, 0);
}

TEST_F(ContactsTest, EqualRecordsWithoutAnIdAreBothKept) {
  const CIMTextMessage record = Message({}, L"Report", 100, L"RM");
  EXPECT_EQ(client::NewCoreObject<IReportRecordStore>()->Save({record, record}), S_OK);
  EXPECT_THAT(AllPages({.types = L"RM"}), testing::SizeIs(2));
}

}  // namespace
