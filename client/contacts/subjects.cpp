#include "client/contacts/subjects.h"

#include <QDateTime>
#include <algorithm>

#include "client/api/media.h"
#include "client/contacts/core_object.h"
#include "client/contacts/looks.h"
#include "client/store/profile.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"

namespace client {
namespace {

constexpr int kContactRequestsPage = 2;
constexpr int kNewestShown = 5;
constexpr wchar_t kLogo[] = L"logo\\tess_logo.png";

QString Text(const CString& name) { return TableText(L"ClientWindow." + name); }

QString DayOf(std::int64_t time) {
  return QDateTime::fromSecsSinceEpoch(time).date().toString(Qt::ISODate);
}

void AddFact(Subject& subject, const CString& labelName, const CString& value) {
  subject.facts.push_back({Text(labelName), ToQString(value)});
}

void AddHistory(Subject& subject, const ConversationSummary& history) {
  AddFact(subject, L"Messages", std::to_wstring(history.messageCount));
  if (history.messageCount == 0) return;
  AddFact(subject, L"FirstMessage", ToCString(DayOf(history.firstTime)));
  AddFact(subject, L"LastMessage", ToCString(DayOf(history.lastTime)));
}

void AddLogin(Subject& subject, const CString& uid) {
  CString shortUid = uid;
  CString siteId;
  CString siteName;
  if (const auto id = NewCoreObject<IUserId>(); id && SUCCEEDED(id->SetId(uid))) {
    id->GetShortUid(shortUid);
    id->GetSiteId(siteId);
  }
  CComPtr<ISite> site;
  if (const auto sites = CoreService<ISiteService>()) sites->GetSite(siteId, site);
  if (site) site->GetName(siteName);
  AddFact(subject, L"LoginId", shortUid);
  AddFact(subject, L"Site", siteName);
}

CString GroupName(Profile& profile, std::int64_t id) {
  if (id == kGroupStranger || id == kGroupBlack) {
    return ToCString(TableText(id == kGroupBlack
                                   ? L"HistoryMananger.GroupName_ShowByGroup_Black"
                                   : L"HistoryMananger.GroupName_ShowByGroup_Stranger"));
  }
  return profile.FindGroup(id).value_or(GroupEntry{}).name;
}

/// Adds what `read` finds, which answers whether the profile knows the subject, and its history.
Subject Completed(Subject subject, Profile& profile, const CString& id,
                  const boost::function<bool(Subject&)>& read) {
  try {
    if (!read(subject)) subject.note = Text(L"Unknown");
    AddHistory(subject, profile.Summarise(id));
  } catch (const StoreError&) {
    subject.note = Text(L"Unreadable");
  }
  if (subject.name.isEmpty()) subject.name = ToQString(id);
  return subject;
}

}  // namespace

Subject DescribeContact(Profile& profile, const CString& uid) {
  Subject bare{.title = Text(L"ContactTitle"), .picture = IMCM_GetPortraitEx(uid)};
  AddLogin(bare, uid);
  return Completed(std::move(bare), profile, uid, [&](Subject& subject) {
    const std::optional<ContactEntry> contact = profile.FindContact(uid);
    if (!contact) return false;
    subject.name = ToQString(contact->name);
    subject.motto = ToQString(contact->signature);
    if (contact->nick != contact->name) AddFact(subject, L"Nick", contact->nick);
    AddFact(subject, L"Group", GroupName(profile, contact->groupId));
    return true;
  });
}

Subject DescribeTribe(Profile& profile, const CString& tribeId) {
  Subject bare{.title = Text(L"TribeTitle"), .picture = IMT_GetPortrait(tribeId)};
  AddFact(bare, L"TribeId", tribeId);
  return Completed(std::move(bare), profile, tribeId, [&](Subject& subject) {
    const std::optional<TribeEntry> tribe = profile.FindTribe(tribeId);
    if (!tribe) return false;
    subject.name = ToQString(tribe->name);
    subject.motto = ToQString(tribe->bulletin);
    if (!tribe->member) subject.note = Text(L"TribeLeft");
    return true;
  });
}

Subject DescribeEmotion(const CString& emotionId) {
  Subject subject{.title = Text(L"EmotionTitle"), .picture = kLogo, .name = ToQString(emotionId)};
  const auto emotions = CoreService<IEmotionService>();
  CComPtr<IEmotion> emotion;
  CString path;
  if (!emotions || FAILED(emotions->Load()) ||
      (FAILED(emotions->FindByPictureName(emotionId, emotion)) &&
       FAILED(emotions->FindCustom(emotionId, emotion))) ||
      FAILED(emotion->GetFilePath(path)) || !PathFileExists(path)) {
    subject.note = Text(L"EmotionMissing");
    return subject;
  }
  CString caption;
  emotion->GetCaption(caption);
  if (!caption.empty()) subject.name = ToQString(caption);
  subject.animation = PictureFile(path);
  return subject;
}

Subject DescribeMessageBox(int page) {
  const bool requests = page == kContactRequestsPage;
  Subject subject{
      .title = Text(L"MessageBoxTitle"),
      .picture = L"Annalex\\folder_system.png",
      .name = TableText(requests ? L"HistoryMananger.GroupName_ShowByGroup_System_AddContact"
                                 : L"HistoryMananger.GroupName_ShowByGroup_System_Normal"),
      .note = Text(L"MessageBoxNote")};

  // With one message a page, the number of pages is the number of messages.
  const MsgQuery query{.types = requests ? L"ACM" : L"SM"};
  const auto store = CoreService<IMsgStoreTaskService>();
  int count = 0;
  bool read = store && SUCCEEDED(store->GetPageCount(query, 1, count));
  for (int number = count; read && number > std::max(count - kNewestShown, 0); --number) {
    CIMTextMessageVector messages;
    read = SUCCEEDED(store->GetPage(query, 1, number, messages));
    for (const CIMTextMessage& message : messages) {
      subject.facts.push_back({DayOf(message.dtime), ToQString(message.content)});
    }
  }
  if (read) {
    subject.motto = Text(L"MessageBoxCount").arg(count);
  } else {
    subject.note = Text(L"Unreadable");
  }
  return subject;
}

Subject AsChat(Subject partner) {
  partner.title = Text(L"ChatTitle").arg(partner.name);
  partner.note = Text(L"ChatNote");
  return partner;
}

}  // namespace client
