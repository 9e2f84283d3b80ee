// Whole-file replacement of the database: write, flush, back up, rename, keep the new file open.
#include "store/file_replacement.h"

#include <string>

#include "common/cp437.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "store/replacement_steps.h"

namespace rf::store {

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

  // Opened as the database, the work file would be removed before it is copied and read.
  if (db.file->LiesAt(work)) {
    throw platform::Failure(platform::FailureKind::kFile, work,
                            "Ist die geöffnete Datenbank selbst"_cp);
  }
  // Another catalogue in this directory may be replacing its database through it.
  platform::RefuseIfInUse(work);
  platform::RemoveFile(work);
  // Locked from its creation on and kept open to become the database: opened again by name
  // after the rename, the database would be unlocked for a moment, and a second open file of
  // this process would conflict with its own lock.
  Database probe;
  try {
    DatenbankOeffnen(probe, work, platform::Durability::kAtFlush);
    write(probe);
    probe.file->Flush();
    Reached(ReplacementStep::kWorkFileFlushed);

    if (backup == Backup::kKeep) {
      // A copy of its own, not a second name of the database's file: after a crash before the
      // rename, the next change of a record in place would reach a linked backup too.
      platform::CopyFile(name, backup_name);
      Reached(ReplacementStep::kBackupInPlace);
    }
    // No RecordReader of `db` may live across this: its mapping would go on showing the old
    // file.
    platform::ReplaceFile(work, name);
  } catch (const platform::Failure&) {
    // The work file as far as it got would lie beside the database looking like one.
    DatenbankSchliessen(probe);
    try {
      platform::RemoveFile(work);
    } catch (const platform::Failure&) {
    }
    throw;
  }
  Reached(ReplacementStep::kRenamed);
  DatenbankUebernehmen(db, probe, name);
}

}  // namespace rf::store
