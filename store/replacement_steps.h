// A seam for the crash tests of the whole-file operations: they stop the process right after a
// chosen step of DatenbankErsetzen (store/file_replacement.h), to show that each step leaves a
// complete database and a complete backup behind. The program itself never sets an observer.
#pragma once

namespace rf::store {

enum class ReplacementStep {
  kWorkFileFlushed,  // "PROBE.TMP" is complete on the disk
  kBackupInPlace,    // "DATEI.BAK" is the old database (only when a backup is kept)
  kRenamed,          // "PROBE.TMP" is the database, not yet opened again
};

using ReplacementObserver = void (*)(ReplacementStep);

// Called after each step from now on; nullptr, the start, calls nothing.
void ObserveReplacementSteps(ReplacementObserver observer);

}  // namespace rf::store
