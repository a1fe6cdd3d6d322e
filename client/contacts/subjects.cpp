/*
 * Turns a contact, a tribe, an emotion or a message box into a Subject, the plain set of texts and
 * pictures that a window shows. Contacts and tribes begin as a bare subject with facts that need
 * no profile; Completed then runs a reader over the profile and adds the message history. Emotions
 * and message boxes ask their core services directly. A StoreError from the profile, or a failed
 * lookup in those services, ends as a note in the subject and does not reach the caller.
 */
#include "client/contacts/subjects.h"

#include <QDateTime>
#include <algorithm>

#include "client/api/media.h"
#include "client/core/core_object.h"
#include "client/panelkit/resources.h"
#include "client/store/profile.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"

namespace client {
namespace {

constexpr int kContactRequestsPage = 2;
constexpr int kNewestShown = 5;

QString Text(const QString& name) { return panelkit::TableText("ClientWindow." + name); }

// Takes seconds since the epoch and gives the day in local time, so a message sent close to
// midnight can show another day on a machine in another time zone.
QString DayOf(std::int64_t time) {
  return QDateTime::fromSecsSinceEpoch(time).date().toString(Qt::ISODate);
}

void AddFact(Subject& subject, const QString& labelName, const CString& value) {
  subject.facts.push_back({Text(labelName), ToQString(value)});
}

void AddHistory(Subject& subject, const ConversationSummary& history) {
  AddFact(subject, "Messages", std::to_wstring(history.messageCount));
  // Without messages the two times belong to no message, so the only fact is the count of 0.
  if (history.messageCount == 0) return;
  AddFact(subject, "FirstMessage", ToCString(DayOf(history.firstTime)));
  AddFact(subject, "LastMessage", ToCString(DayOf(history.lastTime)));
}

// Both facts are added even when the lookups fail. If the id cannot be parsed, the login id is the
// whole uid and the site name stays empty.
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
  AddFact(subject, "LoginId", shortUid);
  AddFact(subject, "Site", siteName);
}

// The stranger and black groups take their names from the text table and not from the profile. An
// id that the profile does not know falls back to the name of a default GroupEntry.
CString GroupName(Profile& profile, std::int64_t id) {
  if (id == kGroupStranger || id == kGroupBlack) {
    return ToCString(panelkit::TableText(id == kGroupBlack
                                             ? "HistoryMananger.GroupName_ShowByGroup_Black"
                                             : "HistoryMananger.GroupName_ShowByGroup_Stranger"));
  }
  return profile.FindGroup(id).value_or(GroupEntry{}).name;
}

/// Adds what `read` finds, which answers whether the profile knows the subject, and its history.
Subject Completed(Subject subject, Profile& profile, const CString& id,
                  const boost::function<bool(Subject&)>& read) {
  // What was set before a StoreError is kept: if the contact was read but its history fails, the
  // name and group remain and only the history facts are missing. The history is read for an
  // unknown subject too, since messages may be stored under its id. The unreadable note replaces
  // an unknown one set just before.
  try {
    if (!read(subject)) subject.note = Text("Unknown");
    AddHistory(subject, profile.Summarise(id));
  } catch (const StoreError&) {
    subject.note = Text("Unreadable");
  }
  // Neither an unknown subject nor a nameless one leaves the window without a name; it shows its
  // id.
  if (subject.name.isEmpty()) subject.name = ToQString(id);
  return subject;
}

}  // namespace

Subject DescribeContact(Profile& profile, const CString& uid) {
  Subject bare{.title = Text("ContactTitle"), .picture = IMCM_GetPortraitEx(uid)};
  // Added before the profile is read, so the login facts come first in the list and are there even
  // when the store cannot be read.
  AddLogin(bare, uid);
  return Completed(std::move(bare), profile, uid, [&](Subject& subject) {
    const std::optional<ContactEntry> contact = profile.FindContact(uid);
    if (!contact) return false;
    subject.name = ToQString(contact->name);
    subject.motto = ToQString(contact->signature);
    // The nick gets a line of its own only when it differs from the name already shown.
    if (contact->nick != contact->name) AddFact(subject, "Nick", contact->nick);
    AddFact(subject, "Group", GroupName(profile, contact->groupId));
    return true;
  });
}

Subject DescribeTribe(Profile& profile, const CString& tribeId) {
  Subject bare{.title = Text("TribeTitle"), .picture = IMT_GetPortrait(tribeId)};
  AddFact(bare, "TribeId", tribeId);
  return Completed(std::move(bare), profile, tribeId, [&](Subject& subject) {
    const std::optional<TribeEntry> tribe = profile.FindTribe(tribeId);
    if (!tribe) return false;
    subject.name = ToQString(tribe->name);
    subject.motto = ToQString(tribe->bulletin);
    // A tribe that the user is no longer in keeps its name and bulletin, and the note marks it.
    if (!tribe->member) subject.note = Text("TribeLeft");
    return true;
  });
}

Subject DescribeEmotion(const CString& emotionId) {
  Subject subject{
      .title = Text("EmotionTitle"), .picture = kLogoPicture, .name = ToQString(emotionId)};
  const auto emotions = CoreService<IEmotionService>();
  CComPtr<IEmotion> emotion;
  CString path;
  // The order of these tests matters: custom emotions are searched only when the picture name
  // finds nothing, and `emotion` is used only after one of the two searches has succeeded.
  if (!emotions || FAILED(emotions->Load()) ||
      (FAILED(emotions->FindByPictureName(emotionId, emotion)) &&
       FAILED(emotions->FindCustom(emotionId, emotion))) ||
      FAILED(emotion->GetFilePath(path)) || !PathFileExists(path)) {
    subject.note = Text("EmotionMissing");
    return subject;
  }
  CString caption;
  emotion->GetCaption(caption);
  if (!caption.empty()) subject.name = ToQString(caption);
  subject.animation = panelkit::ResourceFile(path);
  return subject;
}

Subject DescribeMessageBox(int page) {
  const bool requests = page == kContactRequestsPage;
  Subject subject{.title = Text("MessageBoxTitle"),
                  .picture = kLogoPicture,
                  .name = panelkit::TableText(
                      requests ? "HistoryMananger.GroupName_ShowByGroup_System_AddContact"
                               : "HistoryMananger.GroupName_ShowByGroup_System_Normal"),
                  .note = Text("MessageBoxNote")};

  // With one message a page, the number of pages is the number of messages.
  const MsgQuery query{.types = requests ? L"ACM" : L"SM"};
  const auto store = CoreService<IMsgStoreTaskService>();
  int count = 0;
  bool read = store && SUCCEEDED(store->GetPageCount(query, 1, count));
  // Pages count from 1 with the newest last, so the loop runs backwards. With 12 messages it reads
  // pages 12 to 8, with 3 it reads 3 to 1, and with none it does not run. A failed page ends the
  // loop, and the facts from the pages before it stay.
  for (int number = count; read && number > std::max(count - kNewestShown, 0); --number) {
    CIMTextMessageVector messages;
    read = SUCCEEDED(store->GetPage(query, 1, number, messages));
    for (const CIMTextMessage& message : messages) {
      subject.facts.push_back({DayOf(message.dtime), ToQString(message.content)});
    }
  }
  if (read) {
    subject.motto = Text("MessageBoxCount").arg(count);
  } else {
    subject.note = Text("Unreadable");
  }
  return subject;
}

Subject AsChat(Subject partner) {
  // The name is chosen by others, and the title goes on after it.
  partner.title = Text("ChatTitle").arg(ToQString(IsolatedForDisplay(ToCString(partner.name))));
  // Replaces the note that the description left, including one for an unknown or unreadable
  // partner.
  partner.note = Text("ChatNote");
  return partner;
}

}  // namespace client
