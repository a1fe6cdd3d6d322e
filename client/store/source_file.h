#pragma once

#include <filesystem>

#include "client/store/job.h"
#include "client/store/message_writer.h"
#include "client/store/value_rules.h"

namespace client {

/// A backup or a copy of a profile's database, which is only read and never trusted. Whatever is
/// wrong with it throws, and so does stopping the job.
class SourceFile {
 public:
  /// `profile` is the database that is restored into.
  SourceFile(const std::filesystem::path& path, const Database& profile, Job& job);

  /// Reads the whole file for signs of damage.
  void CheckForDamage();
  /// Throws `NoProfileDatabase` for a backup, which has none.
  ContactList ReadContactList();

  std::int64_t CountMessages();
  /// How many pictures the messages could show: as many as each names, by picture codes in its rich
  /// body and picture addresses in its text, but at least one and at most 64. Reads every body.
  std::int64_t CountPicturesShown();
  /// One step of the job for each. A message without an id is given one that depends only on its
  /// fields and on how many equal ones came before it.
  void CopyMessages(MessageWriter& writer);

 private:
  /// Calls a file damaged whose header SQLite cannot take.
  void ReadSchema();
  /// With the columns of the rules, in any order.
  void RequireTable(const std::string& name, std::span<const ValueRule> rules);

  Job& job_;
  Connection sql_;
  bool utf16_ = false;
};

}  // namespace client
