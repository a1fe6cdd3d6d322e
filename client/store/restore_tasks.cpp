// The three ways to restore. Each is one transaction that only adds what the profile lacks.
#include "client/store/archive.h"
#include "client/store/services.h"
#include "client/store/source_file.h"
#include "platform/files.h"

namespace client {
namespace {

namespace fs = std::filesystem;

// How far the progress has come at the end of each stage.
constexpr int kCheckedPercent = 5;
constexpr int kBeforePicturesPercent = 80;
constexpr int kCopiedPercent = 95;

void MergeMessages(SourceFile& source, MessageWriter& writer, Job& job, int percent,
                   std::int64_t count) {
  job.BeginStage(ImportStage::kMessages, percent, count);
  source.CopyMessages(writer);
}

// The contact list of a copy of a profile's database, which is checked for damage first.
ContactList ReadCheckedCopy(SourceFile& source) {
  ContactList list = source.ReadContactList();
  source.CheckForDamage();
  return list;
}

void MergeDatabase(SourceFile source, MessageWriter& writer, Job& job, int percent) {
  ReadCheckedCopy(source).MergeInto(writer.GetTransaction().Sql());
  MergeMessages(source, writer, job, percent, source.CountMessages());
}

void AwaitCommit(Job& job) {
  job.BeginStage(ImportStage::kRefresh, kCopiedPercent, 0);
  job.AwaitCommit();
}

void RestoreDatabase(Database& database, const fs::path& path, Job& job) {
  job.BeginStage(ImportStage::kRepair, kCheckedPercent, 0);
  MessageWriter writer(database);
  MergeDatabase(SourceFile(path, database, job), writer, job, kCopiedPercent);
  AwaitCommit(job);
  writer.Commit();
}

void RestoreArchive(Database& database, const fs::path& path, Job& job) {
  job.BeginStage(ImportStage::kRepair, kCheckedPercent, 0);
  MessageWriter writer(database);
  Archive archive(path, database, job);
  SourceFile source(archive.UnpackDatabase(), database, job);
  const ContactList list = ReadCheckedCopy(source);
  const std::int64_t messages = source.CountMessages();
  // Before the messages are copied, so that a refused zip costs little.
  archive.RequirePicturesFor(
      std::ssize(list.contacts) + std::ssize(list.tribes) + std::ssize(list.emotions), messages,
      [&] { return source.CountPicturesShown(); });
  list.MergeInto(writer.GetTransaction().Sql());
  MergeMessages(source, writer, job, kBeforePicturesPercent, messages);
  job.BeginStage(ImportStage::kPictures, kCopiedPercent, archive.CountPictures());
  archive.UnpackPictures();
  AwaitCommit(job);
  // The pictures come first, so that no crash leaves a message without its picture.
  archive.PlacePictures();
  writer.Commit();
  archive.KeepPictures();
}

struct Restore {
  void Run(Job& job) const {
    SourceFile source(path, profile->GetDatabase(), job);
    // Messages that share their pages would read as far more than the file holds.
    source.CheckForDamage();
    MessageWriter writer(profile->GetDatabase());
    MergeMessages(source, writer, job, kCopiedPercent, source.CountMessages());
    AwaitCommit(job);
    writer.Commit();
  }

  ProfilePtr profile;
  fs::path path;
};

class RestoreTask : public StoreTask<IRestoreTask, Restore> {
 public:
  explicit RestoreTask(ProfilePtr profile) : profile_(std::move(profile)) {}

  HRESULT SetSource(const CString& path) override {
    return SetWork({profile_, ToNativePath(path)});
  }

 private:
  ProfilePtr profile_;
};

template <class Interface, void (*kRestore)(Database&, const fs::path&, Job&)>
class ImportService : public ComObject<Interface> {
 public:
  explicit ImportService(ProfilePtr profile) : profile_(std::move(profile)) {}

  // A profile has one user, so the id chooses nothing.
  HRESULT Start(const CString&, const CString& path) override {
    return job_.Start([&job = job_, profile = profile_, source = ToNativePath(path)] {
      kRestore(profile->GetDatabase(), source, job);
    });
  }
  HRESULT GetProgress(std::uint32_t& done, std::uint32_t& total, ImportStage& stage) override {
    return job_.GetProgress(done, total, stage);
  }

 private:
  ProfilePtr profile_;
  Job job_;
};

}  // namespace

CComPtr<IRestoreTask> MakeRestoreTask(ProfilePtr profile) {
  return MakeCom<RestoreTask>(std::move(profile));
}

CComPtr<IUnknown> MakeDatabaseImport(ProfilePtr profile) {
  return MakeCom<ImportService<IDatabaseImportService, RestoreDatabase>>(std::move(profile));
}

CComPtr<IUnknown> MakeArchiveImport(ProfilePtr profile) {
  return MakeCom<ImportService<IArchiveImportService, RestoreArchive>>(std::move(profile));
}

}  // namespace client
