/*
 * Fills the profile with groups, contacts and group chats, and returns the partners that the
 * sample talks with. CreateCast sets the order: groups, the fixed people, group chats, mobile
 * numbers, then made-up people until the wanted count is reached. The size of the growing cast
 * serves as a running number that chooses portraits, roles and the ends of made-up uids, so moving
 * or adding an entry changes what later ones get.
 */
#include "client/sample/cast.h"

#include "client/sample/sample.h"

namespace client::sample {
namespace {

// Unscoped and of the same type as the group fields, so that these values can stand there beside
// kGroupAll, kGroupStranger and kGroupBlack.
enum Group : std::int64_t { kFamily = 1, kFriends, kSchool, kWork, kSuppliers, kCustomers };

// The ending of a manner carries meaning: AddMadeUpPerson takes "zh" as the sign for a Chinese
// name.
constexpr wchar_t kFriendEn[] = L"friend-en";
constexpr wchar_t kFriendZh[] = L"friend-zh";
constexpr wchar_t kWorkEn[] = L"work-en";
constexpr wchar_t kWorkZh[] = L"work-zh";

// Holds bare pointers, so the texts must outlive it: literals in kPeople, local strings in
// AddMadeUpPerson. The defaults let an entry stop after its manner.
struct Person {
  const wchar_t* uid;
  const wchar_t* name;
  std::int64_t group;
  const wchar_t* manner;
  const wchar_t* signature = L"";
  const wchar_t* font = L"";
  const wchar_t* nick = L"";
};

// A person's place here chooses the portrait: every other one has long hair.
constexpr Person kPeople[] = {
    {kSampleLongestTalk, L"林梅 Lin Mei", kFriends, kFriendZh, L"山高水长，慢慢走"},
    {kSampleLongTalk, L"Tomas Lindqvist", kFriends, kFriendEn, L"Is it lunch time yet?"},
    {L"cnvelmarmum", L"Mum", kFamily, kFriendEn, L"In the garden", L"\\FDejaVu Serif\\C8202330",
     L"Margaret"},
    {L"cnvelmardaniel", L"Daniel", kFamily, kFriendEn, L"Licensed to drive", L"", L"Danny"},
    {L"cnvelmarsofia", L"Sofia Marin", kFriends, kFriendEn, L"Wants her ladder back"},
    {L"cnvelmarjonas", L"Jonas Weber", kFriends, kFriendEn, L"Your move"},
    {L"cnvelmarwangfang", L"王芳", kSchool, kFriendZh, L"出差中"},
    {L"cnvelmarnoah", L"Noah Bennett", kSchool, kFriendEn},
    {L"cnvelmaramara", L"Amara Okafor", kWork, kWorkEn, L"Design studio, second floor"},
    {L"cnvelmarzhangwei", L"张伟", kSuppliers, kWorkZh, L"青瓷工坊，欢迎询价"},
    {L"cnvelmarpriya", L"Priya Nair", kWork, kWorkEn, L"Receipts, please", L"\\C8405024"},
    {L"cnvelmarliuyang", L"刘洋", kSuppliers, kWorkZh, L"新店开业"},
    {L"cnkemchnchenjing", L"陈静", kSuppliers, kWorkZh, L"竹木茶具批发"},
    {L"cnvelmarkenji", L"Kenji Mori", kCustomers, kWorkEn, L"Tea room, open daily"},
    {L"cnvelmarelena", L"Elena Petrova", kWork, kWorkEn, L"Translations"},
    {L"cnvelmarhannah", L"Hannah Berg", kGroupStranger, L""},
    {L"cnkemchnzhaolei", L"赵磊", kGroupStranger, L""},
    {L"cnvelmarluckydeals", L"Lucky Deals", kGroupBlack, L"", L"", L"\\B\\C255"},
};

// Each entry names its parent and its position, which starts from 0 again under each parent.
// Parents are added before the groups inside them.
void AddGroups(Profile& profile) {
  profile.AddGroup({kFamily, L"Family", kGroupAll, 0});
  profile.AddGroup({kFriends, L"Friends", kGroupAll, 1});
  profile.AddGroup({kSchool, L"From school", kFriends, 0});
  profile.AddGroup({kWork, L"Work", kGroupAll, 2});
  profile.AddGroup({kSuppliers, L"Suppliers 供应商", kWork, 0});
  profile.AddGroup({kCustomers, L"Customers", kWork, 1});
}

void AddPerson(Profile& profile, Assets& assets, const Person& person, std::vector<Partner>& cast) {
  // A stranger joins the cast but does not become a contact, so the profile has no entry for them
  // from here.
  if (person.group != kGroupStranger) {
    // Has to be read before the push_back below, while the size is still this person's own index:
    // the third person gets Portrait(2). Those in kGroupBlack get no picture, yet still take up a
    // number.
    const CString portrait = person.group == kGroupBlack ? CString() : assets.Portrait(cast.size());
    profile.AddContact(
        {person.uid, person.name, person.group, person.nick, person.signature, portrait});
  }
  cast.push_back(
      {.uid = person.uid, .name = person.name, .manner = person.manner, .font = person.font});
}

void AddGroupChats(Profile& profile, Assets& assets, std::vector<Partner>& cast) {
  // Enters a group chat in both places, the profile and the cast. The members are uids from
  // kPeople, so a uid changed there must be changed here as well.
  const auto tribe = [&](const TribeEntry& entry, CString manner, std::vector<CString> members) {
    profile.AddTribe(entry);
    cast.push_back({entry.id, entry.name, manner, Partner::Kind::kTribe, {}, members});
  };
  tribe({L"88001", L"Weekend walkers", true, L"A walk every Saturday. Bring water and a sandwich.",
         assets.TribePortrait(0)},
        kFriendEn, {L"cnvelmarjonas", L"cnvelmardaniel", kSampleLongTalk});
  tribe({L"88002", L"茶友会", true, L"以茶会友，请勿发广告。", assets.TribePortrait(3)}, kFriendZh,
        {L"cnvelmarzhangwei", L"cnvelmarliuyang", L"cnvelmarwangfang"});
  tribe({L"88003", L"Book club", false}, {}, {});

  for (const MultiChatEntry& chat :
       {MultiChatEntry{L"77001", L"Birthday dinner"}, MultiChatEntry{L"77002", L"Trade fair"}}) {
    profile.AddMultiChat(chat);
    // Only uid, name and kind are set; manner and members keep their defaults.
    cast.push_back({.uid = chat.id, .name = chat.name, .kind = Partner::Kind::kMultiChat});
  }
}

void AddMadeUpPerson(Profile& profile, Assets& assets, Vocabulary& vocabulary,
                     std::vector<Partner>& cast) {
  struct Role {
    std::int64_t group;
    const wchar_t* manner;
  };
  static constexpr Role kRoles[] = {
      {kCustomers, kWorkEn}, {kSuppliers, kWorkZh}, {kFriends, kFriendEn},    {kCustomers, kWorkZh},
      {kSchool, kFriendZh},  {kWork, kWorkEn},      {kGroupStranger, kWorkZh}};
  // Goes round the seven roles. The fixed cast has 18 people, 3 tribes, 2 multi-chats and 2 mobile
  // numbers, so the first made-up person has index 25, and 25 % 7 = 4 gives kSchool with
  // kFriendZh.
  const Role& role = kRoles[cast.size() % std::size(kRoles)];
  const bool chinese = CString(role.manner).ends_with(L"zh");

  vocabulary.Forget();
  const CString name = vocabulary.Fill(chinese ? L"{姓}{名}" : L"{given} {family}");
  // The number at the end grows with each person, so two who are given the same name still have
  // different uids.
  const CString uid =
      Format(L"cnvelmar%s%d", vocabulary.Fill(chinese ? L"{letters}" : L"{given}"), cast.size())
          .Lowered();
  // Person only points into `uid` and `name`, which live until this call is over.
  AddPerson(profile, assets, {uid.c_str(), name.c_str(), role.group, role.manner}, cast);
}

}  // namespace

// `partnerCount` is a lower bound and not a limit: 10 still gives the 25 fixed partners, and 30
// adds five made-up ones.
std::vector<Partner> CreateCast(Profile& profile, Assets& assets, Vocabulary& vocabulary,
                                std::size_t partnerCount) {
  std::vector<Partner> cast;
  AddGroups(profile);
  for (const Person& person : kPeople) AddPerson(profile, assets, person, cast);
  AddGroupChats(profile, assets, cast);
  for (const wchar_t* number : {L"13800138000", L"15900001234"}) {
    // The number serves as both uid and name. These partners are in the cast only and are not
    // added to the profile here.
    cast.push_back({number, number, L"mobile", Partner::Kind::kMobile});
  }
  while (cast.size() < partnerCount) AddMadeUpPerson(profile, assets, vocabulary, cast);
  return cast;
}

}  // namespace client::sample
