// Choosing the database: open or create it, save it under another name, and the check that a
// feature runs before it needs an open database.
#pragma once

#include "shell/app.h"

namespace rf::shell {

// Command 11 and F3. Afterwards a database is open exactly when the database name is not empty.
void OpenOrCreateDatabase(App& app);
// Command 13.
void SaveDatabaseAs(App& app);
// answer := 1 when still no database is open (the caller stops), 0 otherwise; offers the open
// dialog after "KEINEDATEI" when none is open.
void CheckDatabase(App& app);
// Copies the previous database into the open one, record by record.
void DatenbankKopieren(App& app, const std::string& previous_directory,
                       const std::string& previous_name);

}  // namespace rf::shell
