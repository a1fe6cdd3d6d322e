/*
 * Exports a selection of stored messages from a job's thread, as a database or plain text file, or
 * as messages kept in memory for the owner to take. `SetUp` checks the request and packs it into
 * the work, whose `Run` reads everything through one transaction. A file is filled under no name,
 * flushed, and published only after `AwaitCommit`, so the owner must keep asking for the progress
 * or the export never finishes. `TakeMessages` comes after the end of the work.
 */
#include <cerrno>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "client/store/descriptor_vfs.h"
#include "client/store/job.h"
#include "client/store/message_reader.h"
#include "client/store/message_row.h"
#include "client/store/pending_file.h"
#include "client/store/plain_text.h"
#include "client/store/schema.h"
#include "client/store/services.h"
#include "client/store/sites.h"
#include "platform/calendar.h"
#include "platform/files.h"

namespace client {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kBodyIndent[] = L"  ";

// Only the first two lead to a file. The third leaves its messages in the work's `messages`.
enum class ExportFormat { kBackup, kText, kWebArchive };

// What a text backup gathers before it writes.
constexpr std::size_t kTextBlockBytes = 1 << 20;

// A file that is written to its end; a failure throws with the system's reason, such as a full
// disk.
class TextFile {
 public:
  // Neither creates nor truncates, so the path must already lead to a file, here the one
  // `PendingFile` made.
  explicit TextFile(const fs::path& path) : file_(open(path.c_str(), O_WRONLY | O_CLOEXEC)) {
    if (file_ < 0) throw std::system_error(errno, std::generic_category());
  }
  ~TextFile() { close(file_); }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // The system may take fewer bytes than offered, so the loop goes on with the rest: of 10 bytes
  // with 4 written, 6 are offered again. An interrupted call is repeated.
  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(file_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) throw std::system_error(errno, std::generic_category());
      bytes.remove_prefix(std::size_t(written));
    }
  }

 private:
  int file_;
};

// Goes by the last four characters in any case: "A.TXT" is text, while "a.txt.bak" has no format.
std::optional<ExportFormat> FormatOf(const CString& path) {
  const CString lowered = path.Lowered();
  if (lowered.ends_with(L".wmd")) return ExportFormat::kBackup;
  if (lowered.ends_with(L".txt")) return ExportFormat::kText;
  if (lowered.ends_with(L".mht")) return ExportFormat::kWebArchive;
  return std::nullopt;
}

// `SetUp` fills the fields by position, so their order matters; `messages` stays empty until a web
// archive is gathered.
struct Export {
  void Run(Job& job) {
    Transaction reading(profile->GetDatabase());
    const std::int64_t count =
        CountMessages(reading.GetCatalogue()->Select(selection), selection.range);
    // Thrown before the pending file exists, so an empty selection leaves the target alone.
    if (count == 0) throw _com_error(E_ABORT);
    // Stops at 98 because flushing and publishing are still to come. With 200 messages, 50 steps
    // show 98 * 50 / 200 = 24.
    job.BeginStage(ImportStage::kMessages, 98, count);

    if (format == ExportFormat::kWebArchive) {
      VisitByConversation(job, reading, [&](const Partner&, const MessageRow& message) {
        messages.push_back(message.ToMessage());
      });
      // Nothing on disk has changed, so there is no commit to await.
      return;
    }
    // Without a name until it is whole, so that a kill leaves nothing.
    PendingFile file(target, PendingFile::Naming::kNoneUntilPublished);
    if (format == ExportFormat::kBackup) {
      WriteBackup(job, reading, file.Path());
    } else {
      WriteText(job, reading, file.Path());
    }
    // The order matters: the bytes are on disk before the file gets its name, and a stop during
    // the wait throws past `Publish`.
    FlushToDisk(file.Path());
    job.AwaitCommit();
    file.Publish();
  }

  // Goes partner by partner and, within one, by time and then arrival. Only positions are
  // collected up front; each row is loaded when its turn comes, and a stop takes effect between
  // two rows.
  template <class Visit>
  void VisitByConversation(Job& job, Transaction& reading, Visit&& visit) const {
    const Catalogue& catalogue = *reading.GetCatalogue();
    for (const Partner* partner : catalogue.PartnersOf(selection)) {
      const Timelines timelines =
          catalogue.Select({std::vector{partner->entry.uid}, selection.types, selection.range});
      for (const Position& position : FindPositions(reading.Sql(), timelines, selection.range)) {
        job.Step();
        visit(*partner, MessageRow::Load(reading.Sql(), position.id));
      }
    }
  }

  // By arrival, which a restore keeps.
  void WriteBackup(Job& job, Transaction& reading, const fs::path& file) const {
    Connection backup(file, SQLite::OPEN_READWRITE, DescriptorVfs());
    // Nobody sees the file before it is whole and flushed.
    backup.Handle().exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
    CreateBackupTables(backup);
    for (const std::int64_t id : FindIds(reading, selection)) {
      job.Step();
      MessageRow::Load(reading.Sql(), id).InsertInto(backup);
    }
    // The connection closes on return, before `Run` flushes the file.
    backup.Run("COMMIT");
  }

  void WriteText(Job& job, Transaction& reading, const fs::path& file) const {
    TextFile out(file);
    std::ostringstream text;
    const Partner* current = nullptr;
    VisitByConversation(job, reading, [&](const Partner& partner, const MessageRow& message) {
      // Comparing addresses is enough, as a partner's messages come in one run with the same
      // object. The null start gives the first partner a heading too.
      if (std::exchange(current, &partner) != &partner) {
        text << "==== " << OneLine(partner.entry.name);
        if (partner.entry.name != partner.entry.uid)
          text << " (" << OneLine(partner.entry.uid) << ')';
        text << " ====\n\n";
      }
      // Only a body's lines are indented, so none of them can pass for a heading or a sender.
      text << CTime(message.dtime).Format(L"%Y-%m-%d %H:%M:%S").Utf8() << "  "
           << OneLine(SenderOf(partner, message)) << '\n'
           << IndentedLines(CString::FromUtf8(message.content), kBodyIndent) << "\n\n";
      // Tested after a whole message, so a block can exceed the limit by part of one. What remains
      // at the end is written after the last visit.
      if (text.view().size() >= kTextBlockBytes) {
        out.Write(text.view());
        text.str({});
      }
    });
    out.Write(text.view());
  }

  CString SenderOf(const Partner& partner, const MessageRow& message) const {
    if (!message.nick.empty()) return CString::FromUtf8(message.nick);
    if (!message.bsend) return ShortUidOf(userId);
    if (!message.fromuid.empty()) return ShortUidOf(CString::FromUtf8(message.fromuid));
    return partner.entry.name;
  }

  ProfilePtr profile;
  fs::path target;
  ExportFormat format;
  Selection selection;
  CString userId;
  CIMTextMessageVector messages;
};

class ExportTask : public StoreTask<IExportTask, Export> {
 public:
  explicit ExportTask(ProfilePtr profile) : profile_(std::move(profile)) {}

  HRESULT SetUp(const CString& path, const CString& uids, const CString& types, std::int64_t start,
                std::int64_t stop, const CString& userId) override {
    const fs::path target = ToNativePath(path);
    // Comes before all other checks, so a path that belongs to the database is refused whatever
    // its ending.
    if (profile_->GetDatabase().Owns(target)) return E_ACCESSDENIED;
    const std::optional<ExportFormat> format = FormatOf(path);
    if (!format) return E_INVALIDARG;

    Selection selection = Selection::Of({{}, types, start, stop});
    // Without any words the selection keeps what `Selection::Of` made of an empty list.
    if (auto words = Words(uids); !words.empty()) selection.uids = std::move(words);
    return SetWork({profile_, target, *format, selection, userId});
  }
  // Moves the messages out, so a second call succeeds with an empty vector, as does any call after
  // a file export.
  HRESULT TakeMessages(CIMTextMessageVector& messages) override { return TakeResult(messages); }

 private:
  ProfilePtr profile_;
};

}  // namespace

CComPtr<IExportTask> MakeExportTask(ProfilePtr profile) {
  return MakeCom<ExportTask>(std::move(profile));
}

}  // namespace client
