// Whole-file replacement of the database: write, flush, back up, rename, open again.
#include "records/file_replacement.h"

#include <string>

#include "common/cp437.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "records/replacement_steps.h"

namespace rf::records {

namespace {

ReplacementObserver observer = nullptr;

void Reached(ReplacementStep step) {
  if (observer != nullptr)
    observer(step);
}

}  // namespace

void ObserveReplacementSteps(ReplacementObserver next) {
  observer = next;
}

void DatenbankErsetzen(Database& db, Backup backup, const std::function<void(Database&)>& write) {
  if (!DatenbankOffen(db))
    throw platform::Failure(platform::FailureKind::kFile, "", "Keine Datenbank geöffnet"_cp);
  const std::string name = db.file->path();
  const std::string work(kWorkFileName);
  const std::string backup_name(kBackupFileName);

  platform::RemoveFile(work);
  {
    Database probe;
    DatenbankOeffnen(probe, work);
    write(probe);
    probe.file->Flush();
  }
  Reached(ReplacementStep::kWorkFileFlushed);

  if (backup == Backup::kKeep) {
    platform::LinkOrCopyFile(name, backup_name);
    Reached(ReplacementStep::kBackupInPlace);
  }
  try {
    platform::ReplaceFile(work, name);
  } catch (const platform::Failure&) {
    // A linked backup is still the database's own file, and the next change to the database
    // would reach it too: it becomes a copy of its own.
    if (backup == Backup::kKeep)
      platform::CopyFile(name, backup_name);
    throw;
  }
  Reached(ReplacementStep::kRenamed);
  DatenbankOeffnen(db, name);
}

}  // namespace rf::records
