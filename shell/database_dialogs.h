// Choosing the database: open or create it, save it under another name, and the check that a
// feature runs before it needs an open database. While a database is open, the process's
// current directory is the database's directory and file 1 is open by the bare name on disk
// (databaseFile). Names are matched without regard to case: an existing file is opened under
// its own name, a new one is created with the upper-cased name.
#pragma once

#include <string>

#include "shell/app.h"

namespace rf::shell {

// Command 11 and F3. Afterwards a database is open exactly when the database name is not
// empty: cancelling reopens the previous one. Throws platform::Failure.
void OpenOrCreateDatabase(App& app);
// Command 13. Continues with a copy of the open database under the chosen name; asks
// "DATEIDEL" before it replaces a file that holds records. Cancel, "no" or a path the file
// room cut keep the previous database current. Throws platform::Failure, leaving the previous
// database current and every file as it was.
void SaveDatabaseAs(App& app);
// True when a database is open; when none is, says "KEINEDATEI" and offers the open dialog
// first. False: the caller stops.
bool CheckDatabase(App& app);
// Replaces the file `target_file` (its name on disk) in `target_directory` with a copy of the
// open database, record by record through the work record, and continues with it as the
// current database under the name `target_name` (upper case, as the title shows it). The copy
// is written beside the target and renamed over it, so a complete file is there at every
// moment. Title meanwhile: base title + "DATENBANK KOPIEREN".
void DatenbankKopieren(App& app, const std::string& target_directory,
                       const std::string& target_file, const std::string& target_name);

}  // namespace rf::shell
