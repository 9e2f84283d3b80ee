// rfcsv as a person starts it from a shell: what it writes, what it says, how it exits.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace rf {
namespace {

using rf::testing::TempDir;

// Runs the program through a shell command line inside the test's own directory, so relative names
// in `arguments` meet the files the test wrote. `arguments` is shell text: quotes and redirections
// in it take effect. `exec` puts the program in the shell's place, so the status is the program's
// own. RFCSV_PATH has to be a string literal, since it is joined to its neighbours at compile
// time.
testing::ProgramRun Rfcsv(const TempDir& dir, const std::string& arguments) {
  return testing::RunCommand(dir.path(), "exec '" RFCSV_PATH "' " + arguments);
}

const std::string kCsv = "Interpret;Titel;Wert;Farbe\nA;B;1,5;rot\nA;B;2;\nC;\"offen\n";
// Begins at the colon so that a test can put the database's name before it. The dry run words the
// same counts differently and spells out its own text.
const std::string kSummary =
    ": 1 Tonträger übernommen, 1 schon vorhanden, 0 Texte gekürzt, 0 Zeichen als \"?\", 1 Zeile "
    "nicht lesbar (UTF-8)\n";
const std::string kNotes =
    "in.csv: Spalte <Farbe> wird nicht übernommen\nin.csv:4: Anführungszeichen nicht geschlossen\n";

TEST(Rfcsv, ImportCreatesTheDatabaseAsTheCatalogueNamesANewOne) {
  TempDir dir;
  dir.Write("in.csv", kCsv);
  // The name is typed in lower case and without an extension; the file and the message both carry
  // NEU.DB.
  const testing::ProgramRun run = Rfcsv(dir, "import neu in.csv");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out, "rfcsv: NEU.DB" + kSummary);
  EXPECT_EQ(run.errors, kNotes);
  // The test with the many blank lines also imports a single carrier and expects the same size, so
  // a change to the record's layout touches both.
  EXPECT_EQ(dir.Read("NEU.DB").size(), 892u);
  // The A from the Interpret column sits at offset 25; the title would show as B.
  EXPECT_EQ(dir.Read("NEU.DB").substr(25, 1), "A");
  EXPECT_EQ(dir.Read("DATEI.BAK"), "");
}

// A header or a Wert may hold an escape sequence: what rfcsv repeats of them must not reach
// the terminal as one.
TEST(Rfcsv, TextsOfTheFileReachTheTerminalWithoutTheirControlBytes) {
  TempDir dir;
  // A hex escape in C++ swallows every hex digit that follows it, so the character after each one
  // here must not be a digit or a letter from a to f.
  dir.Write("in.csv", "Interpret;Titel;Wert;Far\x1b[8mbe\x07\nA;B;\x1b[2J\x07;\n");
  const testing::ProgramRun run = Rfcsv(dir, "import neu in.csv");
  EXPECT_EQ(run.status, 0) << run.errors;
  // Each control byte turns into one question mark and the printable rest stays: ESC, "[8mbe", BEL
  // becomes "?[8mbe?". A Wert that is no amount is only a note, so the status above is still 0.
  EXPECT_EQ(run.errors,
            "in.csv: Spalte <Far?[8mbe?> wird nicht übernommen\n"
            "in.csv:2: Wert <?[2J?> ist kein Betrag\n");
}

TEST(Rfcsv, ADryRunSaysWhatItWouldDoAndWritesNothing) {
  TempDir dir;
  dir.Write("in.csv", kCsv);
  const testing::ProgramRun run = Rfcsv(dir, "import --dry-run neu.db in.csv");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out,
            "rfcsv: NEU.DB: 1 Tonträger würde übernommen, 1 schon vorhanden, 0 Texte gekürzt, 0 "
            "Zeichen als \"?\", 1 Zeile nicht lesbar (UTF-8)\n");
  // Comparing the whole set of names also catches a temporary or backup file left behind, not just
  // a database.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"in.csv"}));
}

TEST(Rfcsv, ExportWritesBesideTheDatabaseOrToStandardOutput) {
  TempDir dir;
  dir.Write("in.csv", "Interpret,Titel,Wert\nA,B,1.5\n");
  // The CSV has no column for the Musikart, so the Jazz expected in both exports below can only
  // come from this option.
  ASSERT_EQ(Rfcsv(dir, "import --musikart=Jazz sammlung.db in.csv").status, 0);
  const testing::ProgramRun file = Rfcsv(dir, "export --rfc4180 SAMMLUNG.DB");
  EXPECT_EQ(file.status, 0) << file.errors;
  // The path between the checked beginning and end is that of the temporary directory, so only the
  // leading slash and the file name can be fixed here.
  EXPECT_TRUE(file.out.starts_with("rfcsv: 1 Tonträger exportiert nach /")) << file.out;
  EXPECT_TRUE(file.out.ends_with("/SAMMLUNG.csv (CSV (RFC 4180))\n")) << file.out;
  const std::string csv = dir.Read("SAMMLUNG.csv");
  // The leading line end ties the match to the start of a row: the medium is empty, then come
  // genre, artist and title. The Wert typed as 1.5 is written with two decimals.
  EXPECT_NE(csv.find("\r\n,Jazz,A,B,,,,,,,1.50,"), std::string::npos) << csv;
  // With "-" the table itself takes standard output, so the closing message has to move to
  // standard error or it would end up in the data.
  const testing::ProgramRun out = Rfcsv(dir, "export sammlung -");
  EXPECT_EQ(out.status, 0) << out.errors;
  // The German table starts with the UTF-8 byte order mark and uses semicolons, which leaves the
  // comma free for the decimals.
  EXPECT_TRUE(out.out.starts_with("\xEF\xBB\xBFMedium;")) << out.out;
  EXPECT_NE(out.out.find("\r\n;Jazz;A;B;;;;;;;1,50;"), std::string::npos) << out.out;
  EXPECT_EQ(out.errors, "rfcsv: 1 Tonträger exportiert nach - (Tabelle (deutsch))\n");
}

TEST(Rfcsv, ExitsNonZeroWithAClearMessage) {
  const std::string usage_start = "Aufruf: rfcsv export [--rfc4180] DATENBANK [DATEI|-]\n";
  // Status 2 with the usage text stands for a command line that is wrong in itself, status 1 for a
  // correct one that could not be carried out. The options belong to one command each: --dry-run
  // is refused for export and --rfc4180 for import.
  const struct {
    const char* arguments;
    int status;
    std::string errors;  // its beginning
  } cases[] = {
      {"", 2, usage_start},
      {"kopieren a b", 2, usage_start},
      {"import neu", 2, usage_start},
      {"export --dry-run neu", 2, usage_start},
      {"import --rfc4180 neu in.csv", 2, usage_start},
      {"import --leise neu in.csv", 2, usage_start},
      {"export nix.db", 1, "rfcsv: Die Datenbank "},
      {"import neu fehlt.csv", 1, "rfcsv: "},
  };
  for (const auto& c : cases) {
    // A new directory for each case, so a NEU.DB left by one cannot show up in the next.
    TempDir dir;
    const testing::ProgramRun run = Rfcsv(dir, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_TRUE(run.errors.starts_with(c.errors)) << c.arguments << ": " << run.errors;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_FALSE(dir.Exists("NEU.DB")) << c.arguments;
  }
}

TEST(Rfcsv, AnImportThatFailsLeavesNoDatabaseWhereThereWasNone) {
  TempDir dir;
  dir.Write("in.csv", "Interpret,Titel\nA,B\n");
  // A directory where the new database is to be written fails the write, as a full disk does.
  dir.Write("PROBE.TMP/x", "");
  const testing::ProgramRun run = Rfcsv(dir, "import neu in.csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.errors.starts_with("rfcsv: ")) << run.errors;
  EXPECT_EQ(run.out, "");
  // The set proves two things at once: no NEU.DB was left, and the obstacle itself is still there.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"PROBE.TMP", "in.csv"}));
}

TEST(Rfcsv, AnExportThatStandardOutputDoesNotTakeIsNoExport) {
  TempDir dir;
  dir.Write("in.csv", "Interpret,Titel\nA,B\n");
  ASSERT_EQ(Rfcsv(dir, "import neu in.csv").status, 0);
  // /dev/full can be opened but fails every write with "no space left". The shell sets up the
  // redirection, so the program meets the error only when its output is written out.
  const testing::ProgramRun run = Rfcsv(dir, "export neu - >/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.errors.starts_with("rfcsv: ")) << run.errors;
  // The success message may come only after the output is known to have been taken; said earlier,
  // it would stand beside the failure.
  EXPECT_EQ(run.errors.find("exportiert"), std::string::npos) << run.errors;
}

TEST(Rfcsv, AFileWithoutAHeaderOfOursIsNoFileToImport) {
  const struct {
    const char* file;
    // Searched for anywhere in the messages. In the last case the quote opens in the header and
    // runs to the end of the file, so the import fails, whereas an open quote in a later row, as
    // in kCsv, costs only that row.
    const char* reason;
  } cases[] = {
      {"", "in.csv:1: die Datei hat keine Kopfzeile\n"},
      {"\r\n\n  \n", "in.csv:1: die Datei hat keine Kopfzeile\n"},
      {"Name,Album\nA,B\n", "in.csv:1: die Kopfzeile nennt keine Spalte des Katalogs"},
      {"\"Interpret,Titel\nA,B\n", "in.csv:1: Anführungszeichen nicht geschlossen\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("in.csv", c.file);
    const testing::ProgramRun run = Rfcsv(dir, "import neu in.csv");
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << c.file << ": " << run.errors;
    EXPECT_EQ(run.out, "") << c.file;
    EXPECT_FALSE(dir.Exists("NEU.DB")) << c.file;
  }
}

TEST(Rfcsv, ADatabaseNamedWithoutAFileNameIsAWrongCommandLine) {
  // The quotes in the first name are for the shell: without them the empty argument would vanish
  // and the command would merely be one argument short.
  for (const char* name : {"''", "./", "sub/", "."}) {
    TempDir dir;
    dir.Write("in.csv", "Interpret,Titel\nA,B\n");
    // Creates the directory sub, so that "sub/" is refused for its missing file name and not for a
    // missing directory.
    dir.Write("sub/in.csv", "");
    const testing::ProgramRun run = Rfcsv(dir, std::string("import ") + name + " in.csv");
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_TRUE(run.errors.starts_with("Aufruf: rfcsv")) << name << ": " << run.errors;
    // ".DB" is what adding the extension to an empty name would give.
    EXPECT_FALSE(dir.Exists(".DB")) << name;
    EXPECT_FALSE(dir.Exists("sub/.DB")) << name;
    EXPECT_EQ(Rfcsv(dir, std::string("export ") + name + " -").status, 2) << name;
  }
}

TEST(Rfcsv, ANameWithACharacterCodePage437LacksIsRefusedInsteadOfWrittenAsAnother) {
  TempDir dir;
  dir.Write("in.csv", "Interpret,Titel\nA,B\n");
  ASSERT_EQ(Rfcsv(dir, "import neu in.csv").status, 0);
  const std::set<std::string> before = dir.Names();
  // Code page 437 has the ó but neither Ł nor ź. One case puts the name in the export's target,
  // the other in the database.
  for (const char* arguments : {"export neu Łódź.csv", "import Łódź in.csv"}) {
    const testing::ProgramRun run = Rfcsv(dir, arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_TRUE(run.errors.starts_with("rfcsv: Łódź")) << arguments << ": " << run.errors;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_EQ(dir.Names(), before) << arguments;
  }
}

TEST(Rfcsv, ExportOverTheDatabaseItselfIsRefused) {
  TempDir dir;
  dir.Write("in.csv", "Interpret,Titel\nA,B\n");
  ASSERT_EQ(Rfcsv(dir, "import neu in.csv").status, 0);
  const std::string database = dir.Read("NEU.DB");
  // "neu" and "NEU.DB" are two spellings of one file, so comparing the arguments as typed would
  // not notice the clash.
  const testing::ProgramRun run = Rfcsv(dir, "export neu NEU.DB");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.errors.starts_with("rfcsv: ")) << run.errors;
  // The content is compared because a refusal that came after the file was opened for writing
  // would also end with status 1.
  EXPECT_EQ(dir.Read("NEU.DB"), database);
}

TEST(Rfcsv, AFileOfManyBlankLinesIsImportedWithinASmallAddressSpace) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own mappings do not fit under such a limit";
#endif
  TempDir dir;
  // 400,000 line ends: room for as many carriers would not fit under the limit.
  dir.Write("in.csv", "Interpret;Titel\n" + std::string(400000, '\n') + "A;B\n");
  // The limit is in KiB, so 262144 is 256 MiB. At 892 bytes, the size of a database with one
  // carrier, 400,000 carriers would take about 357 million bytes. The command is written out
  // because Rfcsv puts `exec` first and leaves no place for ulimit.
  const testing::ProgramRun run = testing::RunCommand(
      dir.path(), "ulimit -v 262144 && exec '" RFCSV_PATH "' import neu in.csv");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(run.out.starts_with("rfcsv: NEU.DB: 1 Tonträger übernommen,")) << run.out;
  EXPECT_EQ(dir.Read("NEU.DB").size(), 892u);
}

TEST(Rfcsv, AFileTooLargeForTheMemoryEndsWithStatusOneAndSaysWhy) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own mappings do not fit under such a limit";
#endif
  TempDir dir;
  // Far larger than the address space allowed; sparse, so it costs no disk.
  dir.Write("in.csv", "");
  // 1 << 30 bytes is 1 GiB, four times the address space allowed below.
  std::filesystem::resize_file(dir / "in.csv", std::uintmax_t{1} << 30);
  const testing::ProgramRun run = testing::RunCommand(
      dir.path(), "ulimit -v 262144 && exec '" RFCSV_PATH "' import neu in.csv");
  EXPECT_EQ(run.status, 1) << run.errors;
  // The text is what the standard library's exception says of itself, so a library that words it
  // differently would fail this line.
  EXPECT_EQ(run.errors, "rfcsv: std::bad_alloc\n");
  EXPECT_FALSE(dir.Exists("NEU.DB"));
}

TEST(Rfcsv, AnswersHelpAndVersion) {
  TempDir dir;
  // The same usage text as for a wrong command line, but asked for: it goes to standard output and
  // the status is 0.
  const testing::ProgramRun help = Rfcsv(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Aufruf: rfcsv export")) << help.out;
  const testing::ProgramRun version = Rfcsv(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("rfcsv ")) << version.out;
}

}  // namespace
}  // namespace rf
