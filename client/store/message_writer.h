#pragma once

#include "client/store/database.h"
#include "client/store/message_row.h"

namespace client {

/// The one way in which messages enter and leave a profile: a transaction that keeps the timelines
/// and the search index in step with them. What is not committed is undone.
class MessageWriter {
 public:
  explicit MessageWriter(Database& database) : transaction_(database, Transaction::kWrite) {}

  Transaction& GetTransaction() { return transaction_; }

  /// Leaves out a message whose uuid is stored already. Throws `StoreError` for a time that the
  /// calendar cannot show.
  void Add(const MessageRow& message);
  /// By row ids, each of which exists.
  void Remove(std::vector<std::int64_t> ids);

  void Commit();

 private:
  struct Change {
    std::vector<std::int64_t> added;
    std::vector<std::int64_t> removed;
  };

  Transaction transaction_;
  /// By uid and type.
  std::map<std::pair<std::string, std::string>, Change> changes_;
};

}  // namespace client
