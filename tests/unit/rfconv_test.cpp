// rfconv: version 4 records become version 5 records byte for byte, with Wert 0 and the tracks
// 8 bytes further on; refusals write nothing. Tested in-process and as the real program.
#include "converter/convert.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "tests/support/failure_of.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace rf::converter {
namespace {

using platform::Failure;
using platform::FailureKind;
using platform::FileLength;
using rf::testing::FailureOf;
using rf::testing::ReadBytes;
using rf::testing::TempDir;
using rf::testing::WriteBytes;

// A version 4 record with a different byte at nearly every offset, so any shifted or lost
// byte shows, and a readable artist and first track.
std::string OldRecord(int n) {
  std::string record(kOldRecordLength, ' ');
  for (std::size_t i = 0; i < record.size(); ++i) {
    // 31 is odd, so the pattern repeats only after 256 bytes, and a shift by 8 changes each
    // patterned byte by 248 modulo 256. Record 3 starts with 21, 52, 83. The next record number
    // adds 7 at the same offset, so swapped records show as well.
    record[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(n) * 7) % 256);
  }
  std::string artist = "Interpret " + std::to_string(n);
  // Padded to the field's 30 bytes before it goes in: replacing 30 bytes with a shorter text would
  // shorten the record and pull the later bytes forward.
  artist.resize(30, ' ');
  record.replace(25, 30, artist);
  // Track 1 starts at 344 and is 30 bytes wide; the 22 bytes behind these 8 keep the pattern.
  // Track 18 starts at 344 + 17 * 30 = 854 and ends with the record at 884.
  record.replace(344, 8, "Track 1 ");
  return record;
}

// What version 5 makes of it: the fields before 344 in place, 8 zero bytes, the tracks after.
std::string NewRecord(int n) {
  const std::string old = OldRecord(n);
  // 344 + 8 + 540 bytes give the 892 of a version 5 record. The 8 zero bytes are the new Wert.
  return old.substr(0, 344) + std::string(8, '\0') + old.substr(344);
}

// Keeps the padding to 30 bytes, because the progress lines print the whole field with its
// trailing blanks.
std::string Artist(int n) {
  return OldRecord(n).substr(25, 30);
}

// Written without _cp, unlike the failure reasons below: what reaches the output stream is
// compared as UTF-8.
const std::string kBanner =
    std::string(75, '-') +
    "\n"
    "Konvertierung RFWIN4E nach RFWIN5E\n"
    "rfconv - Datenbank-Konverter von Rillenfix\n"
    "Wandelt eine Datenbank der Version 4 (884 Byte je Satz) in die Datenbank\n"
    "RFWIN5.DB der Version 5 (892 Byte je Satz) im aktuellen Verzeichnis um.\n"
    "Neu ist das Feld Wert (Preis des Tonträgers); jeder Satz erhält 0,00.\n" +
    std::string(75, '-') + "\n";

// Two lines for one record, the read before the write, both with the same number and artist.
std::string ProgressLines(const std::string& old_name, const std::string& new_name, int n) {
  char number[8];
  // Right-aligned in five places: 1 becomes four blanks and "1". The buffer takes seven characters
  // and the closing NUL; 32767, the highest record number the converter accepts, needs five.
  std::snprintf(number, sizeof number, "%5d", n);
  return "Lese alte Datei: " + old_name + " -Satz: " + number + " -> " + Artist(n) + "\n" +
         "Schreibe neue Datei: " + new_name + " -Satz: " + number + " -> " + Artist(n) + "\n";
}

const std::string kDone = "Konvertierung abgeschlossen!\n\n";

TEST(ConvertRecord, CopiesEveryFieldAddsWertZeroAndMovesTheTracksBy8Bytes) {
  const std::string old = OldRecord(3);
  // The span has a fixed extent, so the count given must equal kOldRecordLength; any other count
  // is undefined behaviour.
  const Carrier record = ConvertRecord(std::span<const char, kOldRecordLength>(old.data(), 884));
  EXPECT_EQ(std::string(record.bytes.begin(), record.bytes.end()), NewRecord(3));
  EXPECT_EQ(record.Wert(), 0);
  // Text drops the trailing blanks of the 30-byte field, while Raw below gives the bytes as they
  // lie in the record.
  EXPECT_EQ(record.Text(kInterpret), "Interpret 3");
  EXPECT_EQ(record.Raw(Einzeltitel(1)).substr(0, 8), "Track 1 ");
  // The last track moves from 854 to 862, so this also shows that nothing was cut off at the
  // record's end.
  EXPECT_EQ(record.Raw(Einzeltitel(18)), old.substr(344 + 17 * 30, 30));
}

TEST(ConvertDatabase, ConvertsEveryWholeRecordAndIgnoresAPartialTail) {
  TempDir dir;
  // 3 * 884 + 500 = 3152 bytes: three whole records and a rest too short for a fourth. The rest is
  // neither converted nor reported.
  WriteBytes(dir / "ALT.DB", OldRecord(1) + OldRecord(2) + OldRecord(3) + std::string(500, 'R'));
  std::ostringstream out;
  platform::Console console(out, false);
  EXPECT_EQ(ConvertDatabase(dir / "ALT.DB", dir / "RFWIN5.DB", console), 3u);
  EXPECT_EQ(ReadBytes(dir / "RFWIN5.DB"), NewRecord(1) + NewRecord(2) + NewRecord(3));
  EXPECT_EQ(out.str(), kBanner + ProgressLines(dir / "ALT.DB", dir / "RFWIN5.DB", 1) +
                           ProgressLines(dir / "ALT.DB", dir / "RFWIN5.DB", 2) +
                           ProgressLines(dir / "ALT.DB", dir / "RFWIN5.DB", 3) + kDone);
  // The full list of names also proves that no working file stays behind.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"ALT.DB", "RFWIN5.DB"}));
}

TEST(ConvertDatabase, EmptyOldFileGivesAnEmptyDatabase) {
  TempDir dir;
  // One byte short of a record, so the file is not empty but holds no whole record.
  WriteBytes(dir / "ALT.DB", std::string(883, 'x'));
  // A database that exists but has length 0 does not block the conversion; one with content does,
  // as the refusal cases show.
  WriteBytes(dir / "RFWIN5.DB", "");
  std::ostringstream out;
  platform::Console console(out, false);
  EXPECT_EQ(ConvertDatabase(dir / "ALT.DB", dir / "RFWIN5.DB", console), 0u);
  EXPECT_EQ(FileLength(dir / "RFWIN5.DB"), 0u);
  EXPECT_EQ(out.str(), kBanner + kDone);
}

// The second Console argument decides between plain lines and a screen with cursor addresses; the
// other in-process cases pass false.
TEST(ConvertDatabase, OnATerminalTheProgressLinesStayInPlace) {
  TempDir dir;
  WriteBytes(dir / "ALT.DB", OldRecord(1));
  std::ostringstream out;
  platform::Console console(out, true);
  ConvertDatabase(dir / "ALT.DB", dir / "RFWIN5.DB", console);
  const std::string screen = out.str();
  // rfind with position 0 can match at the start alone, so this asks whether the output begins
  // with clearing the screen, the cursor at the top left and the banner's rule.
  EXPECT_EQ(screen.rfind("\x1b[2J\x1b[H\x1b[1;1H" + std::string(75, '-'), 0), 0u);
  // Row 10, column 2 is the fixed place of the reading line; the writing line has row 12. Later
  // records would overwrite them there instead of scrolling.
  EXPECT_NE(screen.find("\x1b[10;2HLese alte Datei: " + dir / "ALT.DB" + " -Satz:     1 -> "),
            std::string::npos);
  EXPECT_NE(screen.find("\x1b[12;2HSchreibe neue Datei: "), std::string::npos);
  EXPECT_NE(screen.find("\x1b[14;10HKonvertierung abgeschlossen!\n\n"), std::string::npos);
}

// The lines overwrite each other there, so they are written for the first record and the last
// of each block only, and the last record's stay.
TEST(ConvertDatabase, OnATerminalTheProgressIsShownPerBlock) {
  TempDir dir;
  std::string old;
  for (int n = 1; n <= 300; ++n)
    old += OldRecord(n);
  WriteBytes(dir / "ALT.DB", old);
  std::ostringstream out;
  platform::Console console(out, true);
  EXPECT_EQ(ConvertDatabase(dir / "ALT.DB", dir / "RFWIN5.DB", console), 300u);
  const std::string screen = out.str();
  std::vector<std::string> shown;
  const std::string mark = "\x1b[12;2HSchreibe neue Datei: " + dir / "RFWIN5.DB" + " -Satz: ";
  for (auto at = screen.find(mark); at != std::string::npos; at = screen.find(mark, at + 1))
    shown.push_back(screen.substr(at + mark.size(), 5));
  EXPECT_EQ(shown, (std::vector<std::string>{"    1", "  256", "  300"}));
  EXPECT_NE(screen.find("  300 -> " + Artist(300) + "\x1b[14;10HKonvertierung abgeschlossen!\n\n"),
            std::string::npos);
}

// Covers the three reasons to refuse: no old file, a database with content, and an old file with
// too many records.
TEST(ConvertDatabase, RefusalsWriteNothingAndLeaveEveryFileAsItWas) {
  const std::string existing = NewRecord(9);
  const struct {
    const char* what;
    std::string old_bytes;     // empty: no old file
    std::string target_bytes;  // empty: no RFWIN5.DB
    FailureKind kind;
    const char* failing_name;
    std::string reason;
  } cases[] = {
      {"missing old file", "", "", FailureKind::kFile, "ALT.DB", "Datei nicht gefunden"},
      {"existing database", OldRecord(1), existing, FailureKind::kFile, "RFWIN5.DB",
       "Datei besteht bereits und ist nicht leer; sie bleibt unverändert"_cp},
      {"old file too long", "sparse", "", FailureKind::kIndex, "ALT.DB",
       "Mehr als 32767 Sätze: keine Datenbank der Version 4"_cp},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // "sparse" is a marker and not file content: it asks for a file that is long enough to be
    // refused.
    if (c.old_bytes == "sparse") {
      WriteBytes(dir / "ALT.DB", "");
      // 32768 records of 884 bytes are one more than allowed. Resizing sets the length without
      // building some 29 million bytes in memory.
      std::filesystem::resize_file(dir / "ALT.DB", 32768u * kOldRecordLength);
    } else if (!c.old_bytes.empty()) {
      WriteBytes(dir / "ALT.DB", c.old_bytes);
    }
    if (!c.target_bytes.empty())
      WriteBytes(dir / "RFWIN5.DB", c.target_bytes);
    // Taken after the set-up and before the call, so the comparison below catches a database or
    // working file created by a refused conversion.
    const auto names_before = dir.Names();

    std::ostringstream out;
    platform::Console console(out, false);
    const Failure failure =
        FailureOf([&] { ConvertDatabase(dir / "ALT.DB", dir / "RFWIN5.DB", console); });
    EXPECT_EQ(failure.kind(), c.kind) << c.what;
    EXPECT_EQ(failure.name(), dir / c.failing_name) << c.what;
    EXPECT_EQ(failure.reason(), c.reason) << c.what;
    // Not even the banner may appear, so the checks have to run before the first output.
    EXPECT_EQ(out.str(), "") << c.what;
    EXPECT_EQ(dir.Names(), names_before) << c.what;
    // Where no database existed, the comparison of names has already shown that none was created.
    if (!c.target_bytes.empty()) {
      EXPECT_EQ(ReadBytes(dir / "RFWIN5.DB"), c.target_bytes) << c.what;
    }
  }
}

// Blanks alone count as no file name. The call then returns 2, where a failed conversion ends the
// program with 1, and the help goes to the error stream.
TEST(RunRfconv, EmptyCommandLineShowsHowToCallTheProgram) {
  for (const char* line : {"", "   "}) {
    std::ostringstream out, errors;
    platform::Console console(out, false);
    EXPECT_EQ(RunRfconv(line, console, errors), 2);
    EXPECT_EQ(errors.str(),
              "Aufruf: rfconv ALTE-DATEI\n"
              "Wandelt die Datenbank ALTE-DATEI der Version 4 in die Datenbank RFWIN5.DB der\n"
              "Version 5 im aktuellen Verzeichnis um.\n");
    EXPECT_EQ(out.str(), "");
  }
}

// The real program, run in `dir` with its output redirected (so not on a terminal).
testing::ProgramRun RunProgram(const TempDir& dir, const std::string& arguments) {
  // exec replaces the shell with the program, so the status is the program's own. The arguments
  // reach the shell unquoted; a case that needs blanks or names kept together brings its own
  // quotes.
  return testing::RunCommand(dir.path(), "exec '" RFCONV_PATH "' " + arguments);
}

TEST(RfconvProgram, ConvertsTheFileNamedOnTheCommandLineIntoRfwin5Db) {
  const struct {
    const char* file;       // the old file on disk, by its UTF-8 name
    const char* arguments;  // as typed in the shell
  } cases[] = {
      {"ALT.DB", "'  ALT.DB'"},  // leading blanks are skipped
      {"Mädchen/Größe Übel.DB", "'Mädchen/Größe Übel.DB'"},
      {"Größe Übel.DB", "Größe Übel.DB"},  // the shell's words are joined with one blank
  };
  for (const auto& c : cases) {
    TempDir dir;
    // For a plain name the parent is the temporary directory itself, which exists already; that is
    // no error for create_directories.
    std::filesystem::create_directories(std::filesystem::path(dir / c.file).parent_path());
    // The four bytes of "teil" are a partial third record, which must not lead to a third pair of
    // progress lines.
    WriteBytes(dir / c.file, OldRecord(1) + OldRecord(2) + "teil");
    const testing::ProgramRun run = RunProgram(dir, c.arguments);
    EXPECT_EQ(run.status, 0) << c.file << ": " << run.errors;
    EXPECT_EQ(run.errors, "") << c.file;
    // The console shows the name as the system spells it.
    EXPECT_EQ(run.out, kBanner + ProgressLines(c.file, "RFWIN5.DB", 1) +
                           ProgressLines(c.file, "RFWIN5.DB", 2) + kDone)
        << c.file;
    EXPECT_EQ(ReadBytes(dir / "RFWIN5.DB"), NewRecord(1) + NewRecord(2)) << c.file;
    // The conversion reads the old file and leaves it as it was, partial record included.
    EXPECT_EQ(ReadBytes(dir / c.file), OldRecord(1) + OldRecord(2) + "teil") << c.file;
  }
}

// Here the reasons are expected in UTF-8, while the in-process cases compare the Failure's reason
// in CP437: the program converts before it writes to standard error.
TEST(RfconvProgram, FailuresGoToStandardErrorWithANonZeroStatus) {
  const struct {
    const char* what;
    bool existing_database;
    std::string arguments;
    int status;
    std::string errors;
  } cases[] = {
      {"mistyped name", false, "ALT.BD", 1,
       "Fehler bei Datei \"ALT.BD\": Datei nicht gefunden\nRFWIN5.DB wurde nicht geschrieben.\n"},
      {"mistyped name with umlauts", false, "'Mädchen/Größe.DB'", 1,
       "Fehler bei Datei \"Mädchen/Größe.DB\": Datei nicht gefunden\nRFWIN5.DB wurde nicht "
       "geschrieben.\n"},
      {"existing database", true, "ALT.DB", 1,
       "Fehler bei Datei \"RFWIN5.DB\": Datei besteht bereits und ist nicht leer; sie bleibt "
       "unverändert\nRFWIN5.DB wurde nicht geschrieben.\n"},
      {"empty command line", false, "", 2,
       "Aufruf: rfconv ALTE-DATEI\n"
       "Wandelt die Datenbank ALTE-DATEI der Version 4 in die Datenbank RFWIN5.DB der\n"
       "Version 5 im aktuellen Verzeichnis um.\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // ALT.DB exists in every case, so the mistyped names fail by their spelling and the last case
    // by its missing argument.
    WriteBytes(dir / "ALT.DB", OldRecord(1));
    if (c.existing_database)
      WriteBytes(dir / "RFWIN5.DB", NewRecord(7) + NewRecord(8));
    const auto names_before = dir.Names();
    const testing::ProgramRun run = RunProgram(dir, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.errors, c.errors) << c.what;
    // Standard output may hold other text, but a failed run must not claim to have finished.
    EXPECT_EQ(run.out.find("Konvertierung abgeschlossen!"), std::string::npos) << c.what;
    EXPECT_EQ(dir.Names(), names_before) << c.what;
    if (c.existing_database) {
      EXPECT_EQ(ReadBytes(dir / "RFWIN5.DB"), NewRecord(7) + NewRecord(8));
    }
  }
}

// A pipe holds no records, whichever name it has: the program does not wait for another one
// to write into it. Under the new name it is replaced as an empty file would be.
TEST(RfconvProgram, APipeIsNotWaitedFor) {
  const struct {
    const char* pipe;
    std::string old_bytes;  // ALT.DB's, when it is no pipe
    std::string converted;
  } cases[] = {
      {"RFWIN5.DB", OldRecord(1), NewRecord(1)},
      {"ALT.DB", "", ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / c.pipe).c_str(), 0666), 0) << c.pipe;
    if (!c.old_bytes.empty())
      WriteBytes(dir / "ALT.DB", c.old_bytes);
    const testing::ProgramRun run = RunProgram(dir, "ALT.DB");
    EXPECT_EQ(run.status, 0) << c.pipe << ": " << run.errors;
    EXPECT_EQ(ReadBytes(dir / "RFWIN5.DB"), c.converted) << c.pipe;
    if (!c.old_bytes.empty()) {
      EXPECT_EQ(ReadBytes(dir / "ALT.DB"), c.old_bytes) << c.pipe;
    }
  }
}

// Copies a person keeps beside the database, named as a shell's cp makes them, are theirs.
TEST(RfconvProgram, LeavesThePersonsCopiesOfTheDatabaseBesideIt) {
  TempDir dir;
  WriteBytes(dir / "ALT.DB", OldRecord(1));
  const std::vector<std::string> copies = {"RFWIN5.DB.BACKUP", "RFWIN5.DB.261230"};
  for (const std::string& copy : copies)
    WriteBytes(dir / copy, NewRecord(7));
  const testing::ProgramRun run = RunProgram(dir, "ALT.DB");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadBytes(dir / "RFWIN5.DB"), NewRecord(1));
  for (const std::string& copy : copies) {
    ASSERT_TRUE(FileLength(dir / copy)) << copy;
    EXPECT_EQ(ReadBytes(dir / copy), NewRecord(7)) << copy;
  }
}

// "Ł" would come to the program as "?", which names another file: that one must not be
// converted in its place.
TEST(RfconvProgram, RefusesANameItCouldOnlyReachAsAnotherFile) {
  TempDir dir;
  WriteBytes(dir / "?LT.DB", OldRecord(1));
  const auto names_before = dir.Names();
  const testing::ProgramRun run = RunProgram(dir, "'ŁLT.DB'");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "Fehler bei Datei \"ŁLT.DB\": Der Name enthält ein Zeichen, das Codepage 437 nicht "
            "kennt\nRFWIN5.DB wurde nicht geschrieben.\n");
  EXPECT_EQ(dir.Names(), names_before);
}

}  // namespace
}  // namespace rf::converter

namespace rf::converter {
namespace {

// A catalogue that has the old database or RFWIN5.DB open may be writing it: rfconv leaves
// both alone. This process stands in for the catalogue, holding the file's lock as rfwin does.
TEST(RfconvProgram, RefusesADatabaseThatACatalogueHoldsOpen) {
  const struct {
    const char* held;
    std::string target_bytes;  // empty: no RFWIN5.DB before
  } cases[] = {
      {"ALT.DB", ""},
      {"RFWIN5.DB", ""},  // created empty by a catalogue, which would go on writing the old file
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "ALT.DB", OldRecord(1));
    platform::RecordFile catalogue(dir / c.held, kRecordLength);
    ASSERT_TRUE(catalogue.TryLock());
    const auto names_before = dir.Names();
    const testing::ProgramRun run = RunProgram(dir, "ALT.DB");
    EXPECT_EQ(run.status, 1) << c.held;
    EXPECT_EQ(run.errors, "Fehler bei Datei \"" + std::string(c.held) +
                              "\": Wird gerade von einem anderen Programm benutzt\nRFWIN5.DB "
                              "wurde nicht geschrieben.\n")
        << c.held;
    EXPECT_EQ(dir.Names(), names_before) << c.held;
    EXPECT_EQ(ReadBytes(dir / "ALT.DB"), OldRecord(1)) << c.held;
    if (dir.Exists("RFWIN5.DB")) {
      EXPECT_EQ(ReadBytes(dir / "RFWIN5.DB"), "") << c.held;
    }
  }
}

}  // namespace
}  // namespace rf::converter
