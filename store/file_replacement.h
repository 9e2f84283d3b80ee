// The replacement of the open database by a file written anew, which deleting a record and the
// database sort share: under the database's name there is a complete database at every moment,
// the old one or the new one, and a backup is replaced only once the new data are safe.
#pragma once

#include <functional>
#include <string_view>

#include "store/record_store.h"

namespace rf::store {

// Both lie in the current directory, which is the open database's.
inline constexpr std::string_view kWorkFileName = "PROBE.TMP";    // the new database being written
inline constexpr std::string_view kBackupFileName = "DATEI.BAK";  // the one before the last delete

enum class Backup { kNone, kKeep };

// `write` fills "PROBE.TMP", which it gets open and empty. Then, in this order: "PROBE.TMP" is
// flushed to the disk; with Backup::kKeep "DATEI.BAK" becomes the database as it is now
// (a copy, replaced atomically, so it is always the old backup or the new one, each complete);
// "PROBE.TMP" is renamed over the database and, still open and locked since its creation,
// becomes `db` under the name `db` was open under; with Backup::kKeep the temporaries of a copy to
// "DATEI.BAK" that a killed run left are removed last. A Failure from any step propagates with the
// database still open under its name and "DATEI.BAK" a complete backup; "PROBE.TMP" is removed.
// A "PROBE.TMP" that is the database itself, or that another program holds open, is refused with
// a Failure before anything is written, and stays.
void DatenbankErsetzen(Database& db, Backup backup, const std::function<void(Database&)>& write);

}  // namespace rf::store
