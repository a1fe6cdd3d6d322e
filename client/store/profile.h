#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "client/api/contacts.h"
#include "client/api/message_store.h"

namespace client {

class Core;
class Database;

/// `what` is a sentence for the user.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A file that is no copy of a profile's database, though it may still be a backup.
class NoProfileDatabase : public StoreError {
 public:
  using StoreError::StoreError;
};

struct GroupEntry {
  std::int64_t id = 0;
  CString name;
  std::int64_t parentId = kGroupAll;
  int order = 0;
};

struct ContactEntry {
  CString uid;
  CString name;
  /// A contact group, or `kGroupBlack`.
  std::int64_t groupId = 0;
  CString nick;
  CString signature;
  /// A file name in the profile's "portraits" folder, or empty.
  CString portrait;
};

struct TribeEntry {
  CString id;
  CString name;
  /// False once the user has quitted.
  bool member = true;
  CString bulletin;
  /// As for a contact.
  CString portrait;
};

struct MultiChatEntry {
  CString id;
  CString name;
};

/// An emotion that the user added.
struct EmotionEntry {
  /// In the profile's "emotions/DefCusEmotions" folder.
  CString fileName;
  CString shortcut;
  CString name;
};

/// How much is stored of one conversation. The times are 0 when there is no message.
struct ConversationSummary {
  std::int64_t messageCount = 0;
  std::int64_t firstTime = 0;
  std::int64_t lastTime = 0;
};

/// One person's stored history: the folder's "history.db". Failures throw `StoreError`. Any thread.
class Profile {
 public:
  /// Creates the folder and the database when they are missing; never replaces a damaged one.
  static std::shared_ptr<Profile> Open(const std::filesystem::path& folder);
  /// Creates the folder when it is missing and a history in it that `fill` fills before it takes
  /// its name, so that the history is whole or absent: a process killed meanwhile leaves none.
  /// Until then the profile serves one call at a time, on `fill`'s thread. Throws `StoreError` when
  /// the folder holds a history or gets one meanwhile, and passes on what `fill` throws; either way
  /// there is no new history.
  static std::shared_ptr<Profile> Create(
      const std::filesystem::path& folder,
      const std::function<void(const std::shared_ptr<Profile>&)>& fill);
  ~Profile();

  /// One transaction; a message whose id is stored already is left out, and one without an id is
  /// given one. Times lie between 1970 and the end of 9999.
  void AddMessages(const CIMTextMessageVector& messages);
  /// Each replaces an entry of the same id.
  void AddGroup(const GroupEntry& group);
  void AddContact(const ContactEntry& contact);
  void AddContacts(const std::vector<ContactEntry>& contacts);
  void AddTribe(const TribeEntry& tribe);
  void AddMultiChat(const MultiChatEntry& chat);
  void AddEmotion(const EmotionEntry& emotion);

  /// By time, then by arrival.
  CIMTextMessageVector AllMessages();
  std::vector<EmotionEntry> Emotions();
  std::vector<GroupEntry> Groups();
  /// The contact list, without strangers.
  std::vector<ContactEntry> Contacts();

  /// Somebody with history who is not in the contact list is in `kGroupStranger`, under the last
  /// name seen. The case of an id is ignored.
  std::optional<ContactEntry> FindContact(const CString& uid);
  std::optional<GroupEntry> FindGroup(std::int64_t id);
  std::optional<TribeEntry> FindTribe(const CString& id);
  std::optional<MultiChatEntry> FindMultiChat(const CString& id);
  /// Over the messages of every type with a contact, a mobile number, a tribe or a multi-chat.
  ConversationSummary Summarise(const CString& uid);

  /// For the store's own services.
  Database& GetDatabase() { return *database_; }

 private:
  explicit Profile(std::unique_ptr<Database> database);

  std::unique_ptr<Database> database_;
};

/// The setting that holds the user's own uid.
inline constexpr wchar_t kAccountSetting[] = L"account.uid";
/// The user's uid while that setting is not set.
inline constexpr wchar_t kDefaultAccount[] = L"cnvelmarme";

/// Gives the core the services of "message_store.h", "settings.h" and "contacts.h" over `profile`.
void RegisterStoreServices(Core& core, std::shared_ptr<Profile> profile);

}  // namespace client
