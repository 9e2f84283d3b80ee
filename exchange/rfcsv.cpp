// rfcsv: the export and import of rfwin's file menu from the command line, for scripts and for
// moving a collection in before the catalogue is first started.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/program_info.h"
#include "common/text.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/system_path.h"
#include "shell/file_name.h"
#include "store/record_store.h"

namespace rf::exchange {
namespace {

constexpr std::string_view kUsage =
    "Aufruf: rfcsv export [--rfc4180] DATENBANK [DATEI|-]\n"
    "       rfcsv import [--dry-run] [--musikart=MUSIKART] DATENBANK DATEI\n"
    "export schreibt alle Tonträger der DATENBANK als CSV-Datei, als Tabelle (deutsch)\n"
    "oder mit --rfc4180 als CSV (RFC 4180); ohne DATEI neben die Datenbank, mit - auf die\n"
    "Standardausgabe. import nimmt die Tonträger der DATEI (eigener Export oder Discogs)\n"
    "in die DATENBANK auf, die dazu angelegt wird, wenn es sie nicht gibt; --dry-run sagt\n"
    "nur, was geschähe. --musikart gibt Tonträgern ohne Musikart diese.\n"
    "Mehr dazu: man rfcsv\n";

struct Usage {};

struct Arguments {
  std::string command;
  std::vector<std::string> names;  // CP437
  bool dryRun = false;
  bool rfc4180 = false;
  std::string genre;  // CP437
};

Arguments Parse(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--dry-run") {
      arguments.dryRun = true;
    } else if (word == "--rfc4180") {
      arguments.rfc4180 = true;
    } else if (word.starts_with("--musikart=")) {
      arguments.genre = Utf8ToCp437(word.substr(11));
    } else if (word.starts_with("--")) {
      throw Usage{};
    } else if (arguments.command.empty()) {
      arguments.command = word;
    } else {
      arguments.names.push_back(platform::CommandLinePath(word));
    }
  }
  const bool is_export = arguments.command == "export";
  const bool is_import = arguments.command == "import";
  if (!(is_export && !arguments.dryRun && !arguments.names.empty() && arguments.names.size() <= 2 &&
        arguments.genre.empty()) &&
      !(is_import && !arguments.rfc4180 && arguments.names.size() == 2))
    throw Usage{};
  return arguments;
}

std::string Absolute(const std::string& path) {
  return platform::IsAbsolute(path) ? path : platform::JoinPath(platform::CurrentDirectory(), path);
}

// The database a name on the command line stands for, as the catalogue names it: its
// directory, and its file there (an existing one found without regard to case).
struct DatabaseFile {
  std::string directory;
  std::string file;
};

DatabaseFile DatabaseNamed(const std::string& name) {
  // A directory ("", "./", "musik/") names no file: its database would be a hidden ".DB".
  const std::string file = platform::NameOf(name);
  if (file.empty() || file == "." || file == "..")
    throw Usage{};
  const auto chosen = shell::DatabasePathFrom(Absolute(name));
  if (!chosen)
    throw Usage{};
  return {chosen->directory, shell::DatabaseFileIn(chosen->directory, *chosen)};
}

// A line on the standard error that a later line overwrites, on a terminal only.
Progress ProgressOnTerminal(const char* what) {
  if (!::isatty(STDERR_FILENO))
    return {};
  return [what](int done, int total) {
    std::cerr << "\rrfcsv: " << done;
    if (total > 0)
      std::cerr << " von " << total;
    std::cerr << ' ' << what << std::flush;
  };
}

void EndProgress(const Progress& progress) {
  if (progress)
    std::cerr << "\r\x1b[K" << std::flush;
}

std::string Utf8(std::string_view cp437) {
  return Cp437ToUtf8(cp437);
}

// A text the file brought, for the terminal: its control bytes show as "?", since the terminal
// would carry out an escape sequence among them.
std::string FromTheFile(std::string_view cp437) {
  std::string shown(cp437);
  std::replace_if(shown.begin(), shown.end(), IsControlByte, '?');
  return Utf8(shown);
}

int Export(const Arguments& arguments) {
  const DatabaseFile database = DatabaseNamed(arguments.names[0]);
  const std::string path = platform::JoinPath(database.directory, database.file);
  if (!platform::IsRegularFile(path)) {
    std::cerr << "rfcsv: Die Datenbank " << Utf8(path) << " gibt es nicht.\n";
    return 1;
  }
  const Preset& preset = arguments.rfc4180 ? kCsvRfc4180 : kTabelleDeutsch;
  const bool to_standard_output = arguments.names.size() == 2 && arguments.names[1] == "-";
  const std::string target =
      arguments.names.size() == 2
          ? Absolute(arguments.names[1])
          : platform::JoinPath(database.directory,
                               database.file.substr(0, database.file.rfind('.')) + ".csv");
  Database db;
  DatenbankOeffnen(db, path);
  const Progress progress = ProgressOnTerminal("Tonträger");
  if (to_standard_output) {
    const std::string text = ExportText(db, preset, progress);
    EndProgress(progress);
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!std::cout.flush()) {
      std::cerr << "rfcsv: Die Standardausgabe nahm den Export nicht ganz an.\n";
      return 1;
    }
  } else {
    ExportFile(db, preset, target, progress);
    EndProgress(progress);
  }
  // The summary goes where the data do not.
  std::ostream& summary = to_standard_output ? std::cerr : std::cout;
  summary << "rfcsv: " << SatzAnzahl(db) << " Tonträger exportiert nach "
          << (to_standard_output ? std::string("-") : Utf8(target)) << " (" << preset.name << ")\n";
  DatenbankSchliessen(db);
  return std::cout ? 0 : 1;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

int Import(const Arguments& arguments) {
  const DatabaseFile database = DatabaseNamed(arguments.names[0]);
  const std::string csv = Absolute(arguments.names[1]);
  const std::string bytes = platform::ReadFile(csv);
  platform::ChangeDirectory(database.directory);
  Database db;
  // Until the file is known to be one to import, a database that is not there is an empty one;
  // a dry run creates none at all.
  const bool exists = platform::IsRegularFile(database.file);
  if (exists)
    DatenbankOeffnen(db, database.file);
  const Progress progress = ProgressOnTerminal("Zeilen gelesen");
  const ImportPlan plan = PlanImport(db, bytes, progress);
  EndProgress(progress);

  const std::string csv_name = Utf8(platform::NameOf(csv));
  for (const std::string& column : plan.ignoredColumns)
    std::cerr << csv_name << ": Spalte <" << FromTheFile(column) << "> wird nicht übernommen\n";
  for (const UnreadableLine& line : plan.unreadable)
    std::cerr << csv_name << ":" << line.line << ": " << FromTheFile(line.reason) << '\n';
  if (!plan.headerRead) {
    std::cerr << "rfcsv: " << csv_name << " hat keine Kopfzeile mit Spalten des Katalogs oder von "
              << "Discogs; nichts importiert.\n";
    return 1;
  }
  const int taken = static_cast<int>(plan.carriers.size());
  if (plan.TooMany()) {
    std::cerr << "rfcsv: " << Utf8(database.file) << " hat " << plan.stored
              << " Tonträger, mit den " << taken << " neuen wären es mehr als " << kMaxRecords
              << "; nichts importiert.\n";
    return 1;
  }
  if (!arguments.dryRun) {
    if (!exists)
      DatenbankOeffnen(db, database.file);
    try {
      ImportAusfuehren(db, plan, arguments.genre);
    } catch (const platform::Failure&) {
      // A database made for the import goes with it: none was there before.
      if (!exists) {
        DatenbankSchliessen(db);
        platform::RemoveFile(database.file);
      }
      throw;
    }
  }
  std::cout << "rfcsv: " << Utf8(database.file) << ": " << taken << " Tonträger"
            << (arguments.dryRun ? (taken == 1 ? " würde übernommen, " : " würden übernommen, ")
                                 : " übernommen, ")
            << plan.duplicates << " schon vorhanden, " << Plural(plan.cutTexts, "Text", "Texte")
            << " gekürzt, " << plan.replacedCharacters << " Zeichen als \"?\", "
            << Plural(static_cast<int>(plan.unreadable.size()), "Zeile", "Zeilen")
            << " nicht lesbar (" << (plan.source == Source::kDiscogs ? "Discogs, " : "")
            << EncodingName(plan.encoding) << ")\n";
  DatenbankSchliessen(db);
  return 0;
}

int Run(int argc, char** argv) {
  try {
    const Arguments arguments = Parse(argc, argv);
    return arguments.command == "export" ? Export(arguments) : Import(arguments);
  } catch (const Usage&) {
    std::cerr << kUsage;
    return 2;
  } catch (const platform::UnusableName& name) {
    std::cerr << "rfcsv: " << name.what() << '\n';
    return 1;
  } catch (const platform::Failure& failure) {
    std::cerr << "rfcsv: " << Utf8(failure.what()) << '\n';
    return 1;
  } catch (const std::exception& error) {
    // Memory ran out (std::bad_alloc, say), for a file larger than it can hold.
    std::cerr << "rfcsv: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace
}  // namespace rf::exchange

int main(int argc, char** argv) {
  if (rf::AnswerInfoOption(argc, argv, "rfcsv", rf::exchange::kUsage, std::cout))
    return 0;
  return rf::exchange::Run(argc, argv);
}
