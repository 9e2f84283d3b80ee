/*
 * Turns a command line into one catalogue file. The arguments are checked first, then both paths
 * are settled and compared, and only after that is the database opened, written out and closed.
 * Problems met on the way are thrown and end in the handlers at the bottom, which turn them into a
 * line on the error stream and exit status 1; a malformed command line ends earlier with 2.
 */
#include "catalogue/rfkatalog.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "catalogue/catalogue_file.h"
#include "common/cp437.h"
#include "common/program_info.h"
#include "common/text.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/system_path.h"
#include "store/record_store.h"

namespace rf::catalogue {
namespace {

constexpr std::string_view kUsage =
    "Aufruf: rfkatalog DATENBANK [DATEI]\n"
    "Schreibt den Katalog für unterwegs: eine HTML-Datei mit allen Tonträgern der Datenbank,\n"
    "ihrer Suche und ihrer Statistik, die ohne Netz im Browser eines Telefons aufgeht.\n"
    "Ohne DATEI heißt sie wie die Datenbank, mit der Endung .html.\n"
    "Mehr dazu: man rfkatalog\n";

// SAMMLUNG.DB -> SAMMLUNG.html, beside it.
std::string DefaultTarget(const std::string& database) {
  // A dot in first place belongs to the name and starts no extension: ".db" gives ".db.html".
  // Otherwise only the last part goes, so "A.B.DB" gives "A.B.html".
  const std::string name = platform::NameOf(database);
  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  return platform::JoinPath(platform::DirectoryOf(database), stem + ".html");
}

}  // namespace

int RunRfkatalog(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  if (AnswerInfoOption(argc, argv, "rfkatalog", kUsage, out))
    return 0;
  // An option it does not know is a slip, not a file to read or to write the catalogue to.
  const bool unknown_option = std::any_of(
      argv + 1, argv + argc, [](const char* a) { return std::string_view(a).starts_with("--"); });
  // argc counts the program's own name, so one or two paths make it 2 or 3.
  if (argc < 2 || argc > 3 || unknown_option) {
    err << kUsage;
    return 2;
  }
  try {
    const std::string database = platform::CommandLinePath(argv[1]);
    const std::string target =
        argc == 3 ? platform::CommandLinePath(argv[2]) : DefaultTarget(database);
    if (!platform::IsRegularFile(database))
      throw platform::Failure(platform::FailureKind::kFile, database, "Datei nicht gefunden"_cp);
    // The catalogue goes in the file's place: named the database, it would take the collection's.
    std::error_code unknown;
    // Comparing the files instead of the path texts also catches links and two spellings of one
    // path. With the error code, a target that does not exist yet yields false and no exception.
    if (std::filesystem::equivalent(platform::SystemPath(database), platform::SystemPath(target),
                                    unknown)) {
      throw platform::Failure(platform::FailureKind::kFile, target,
                              "ist die Datenbank; der Katalog braucht eine andere Datei");
    }
    Database db;
    DatenbankOeffnen(db, database);
    KatalogSchreiben(db, UpperCase(platform::NameOf(database)), target,
                     std::chrono::system_clock::now());
    // The path is CP437, so it is joined to a CP437 literal and the whole converted once; the
    // literal after the count is output unconverted.
    out << Cp437ToUtf8("Katalog geschrieben: "_cp + target) << " (" << SatzAnzahl(db)
        << " Tonträger)\n";
    DatenbankSchliessen(db);
  } catch (const platform::UnusableName& name) {
    err << "rfkatalog: " << name.what() << "\n";
    return 1;
  } catch (const platform::Failure& failure) {
    // Unlike the message of an unusable name above, this one is CP437 and has to be converted.
    err << "rfkatalog: " << Cp437ToUtf8(failure.what()) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace rf::catalogue
