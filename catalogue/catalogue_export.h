// "Ausgabe -> Katalog für unterwegs...": the catalogue file of the open database, written where
// the person chooses.
#pragma once

#include "shell/app.h"

namespace rf::catalogue {

// Without an open database it offers to open one first (shell::CheckDatabase). The save dialog
// offers the database's name with ".html"; a name chosen without that ending gets it. An
// existing file is replaced only when the person agrees ("DATEIDEL"). The file is written whole
// (KatalogSchreiben); a failure goes to the program-wide handler, naming the file.
void KatalogFuerUnterwegs(shell::App& app);

}  // namespace rf::catalogue
