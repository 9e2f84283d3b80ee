// rfkatalog: the catalogue file of a database, written from a shell, as the program's menu
// writes it.
#pragma once

#include <ostream>

namespace rf::catalogue {

// rfkatalog DB [FILE]: writes the catalogue file of the database DB to FILE (by default DB's
// name with ".html" for its extension, beside it). Paths are the system's (UTF-8). Returns the
// exit status: 0 when the file is written, 1 when it cannot be (the reason on `err`), 2 for a
// wrong command line (the usage on `err`).
int RunRfkatalog(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace rf::catalogue
