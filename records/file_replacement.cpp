// Whole-file replacement of the database: write, flush, back up, rename, open again.
#include "records/file_replacement.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/cp437.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/system_path.h"
#include "records/replacement_steps.h"

namespace rf::records {

namespace {

ReplacementObserver observer = nullptr;

void Reached(ReplacementStep step) {
  if (observer != nullptr)
    observer(step);
}

// A kill while the backup was being copied leaves the copy's temporary beside it: the backup's
// name, a dot and six letters or digits (platform::CreateTemporaryFile). Nothing reads it, but
// each is a database, whole or in part, and once a new backup is complete it only fills the
// disk. One that cannot be listed or removed harms nothing, so it fails no delete.
void RemoveBackupCopies(const std::string& backup_name) {
  namespace fs = std::filesystem;
  const std::string prefix = platform::SystemPath(backup_name) + ".";
  std::vector<std::string> copies;
  std::error_code error;
  for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code unreadable;
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                    [](unsigned char c) { return std::isalnum(c) != 0; }) &&
        it->is_regular_file(unreadable)) {
      copies.push_back(platform::FromSystemPath(name));
    }
  }
  for (const std::string& copy : copies) {
    try {
      platform::RemoveFile(copy);
    } catch (const platform::Failure&) {
    }
  }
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
  try {
    {
      Database probe;
      DatenbankOeffnen(probe, work);
      write(probe);
      probe.file->Flush();
    }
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
    try {
      platform::RemoveFile(work);
    } catch (const platform::Failure&) {
    }
    throw;
  }
  Reached(ReplacementStep::kRenamed);
  DatenbankOeffnen(db, name);
  if (backup == Backup::kKeep)
    RemoveBackupCopies(backup_name);
}

}  // namespace rf::records
