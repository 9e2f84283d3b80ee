// Opening, creating and saving databases as a person does it: F3 or the menu, the file dialog
// of the headless display, the question before a file is replaced, and the files left behind.
#include <set>

#include "common/carrier.h"
#include "tests/acceptance/shell_test_support.h"

namespace rf::acceptance {
namespace {

// A database of records whose artists are `prefix` 1, `prefix` 2, ...
std::string Records(const std::string& prefix, int count) {
  // The bytes depend on the prefix and the count alone, so the same call both fills a file before
  // a run and says what it must hold afterwards. The number goes into the artist, the title and
  // the value: record 2 of "Neu" has artist "Neu 2", "Titel 2" and 200. Records that are missing,
  // swapped or mixed in from another collection therefore show up in a plain comparison of bytes.
  std::string bytes;
  for (int n = 1; n <= count; ++n) {
    Carrier record;
    record.SetText(kTontraeger, "CD");
    record.SetText(kInterpret, prefix + " " + std::to_string(n));
    record.SetText(kTitel, "Titel " + std::to_string(n));
    record.SetWert(100 * n);
    bytes.append(record.bytes.data(), record.bytes.size());
  }
  return bytes;
}

std::string Title(const std::string& name) {
  return kBaseTitle + " - [" + name + "]";
}

// What a start leaves in its directory besides the databases.
const std::set<std::string> kConfigFiles = {"drucker.cfg", "drucker.dat", "musikart.dat"};

// `names` is taken by value, so adding to it leaves kConfigFiles as it is for the next test.
// Comparing the result with a directory's names is exact both ways: a missing database fails, and
// so does a leftover work file.
std::set<std::string> With(std::set<std::string> names, std::initializer_list<std::string> more) {
  names.insert(more);
  return names;
}

// The tests look for this text in run.errors, where the scenario's `dump` step puts it. The
// directory must be given as RealPath, since the dump shows the resolved path and not the one the
// test may have typed.
std::string OpenDialogDump(const std::string& directory, const std::string& name) {
  return "open file dialog \"Datei öffnen/anlegen\" directory " + Quote(directory) + " name " +
         Quote(name);
}

std::string SaveDialogDump(const std::string& directory, const std::string& name) {
  return "save file dialog \"Datei speichern unter\" directory " + Quote(directory) + " name " +
         Quote(name);
}

// The blank before the second ">" and the one before the last line break belong to the text as the
// box shows it. `expect text` is given exactly this string, so tidying the wording here would make
// the question tests fail.
std::string DateidelText(const std::string& name) {
  return "Die Datei <" + name + "> existiert bereits!\r\nSoll die Datei <" + name +
         " > überschrieben \r\nwerden?";
}

// A name typed without a directory lands in the one the dialog shows, here the start directory.
// The dump comes before the `file` step because that step answers the dialog and closes it.
TEST(DatabaseDialogs, TypingNeuCreatesTheDatabaseInTheShownDirectory) {
  TempDir dir;
  const acceptance::Run run =
      RunRfwin(dir.path(), "key F3\ndump\nfile \"neu\"\n" + ExpectMainWindow(Title("NEU.DB")));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_NE(run.errors.find(OpenDialogDump(RealPath(dir), "*.db")), std::string::npos)
      << run.errors;
  // This is what proves that the file was made. The comparison with "" after it adds that the new
  // database starts with no header and no records.
  EXPECT_EQ(dir.Names(), With(kConfigFiles, {"NEU.DB"}));
  EXPECT_EQ(dir.Read("NEU.DB"), "");
  // Nothing was open before, so nothing is traced about the file.
  EXPECT_TRUE(TraceLinesStartingWith(run, "Pfad").empty()) << run.trace;
}

TEST(DatabaseDialogs, TypedNamesBecomeCapitalsWithTheExtensionDb) {
  // ".DB" is added unless the name already ends in it, whatever the case: "liste.txt" keeps its
  // own ending and becomes LISTE.TXT.DB, while "Neu.Db" is just put into capitals. A blank inside
  // the name stays.
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {
      {"liste.txt", "LISTE.TXT.DB"},
      {"Neu.Db", "NEU.DB"},
      {"alt.DB", "ALT.DB"},
      {"sammlung 1990", "SAMMLUNG 1990.DB"},
  };
  for (const auto& c : cases) {
    // Each case gets its own directory, so the exact comparison of names below sees the file of
    // this case and none from an earlier one.
    TempDir dir;
    const acceptance::Run run = RunRfwin(
        dir.path(), "menu 11\nfile " + Quote(c.typed) + "\n" + ExpectMainWindow(Title(c.name)));
    EXPECT_EQ(run.exitStatus, 0) << c.typed << ": " << run.errors;
    EXPECT_EQ(dir.Names(), With(kConfigFiles, {c.name})) << c.typed;
  }
}

TEST(DatabaseDialogs, DirectoriesKeepTheirCaseAndBecomeTheCurrentDirectory) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Platten/Alte Sachen");
  const std::string platten = RealPath(dir) + "/Platten";
  // The first name is relative to the directory shown, the second is absolute, and the third
  // dialog is cancelled after its dump. The two dumps thus show where the dialog starts after each
  // of the two openings.
  const std::string scenario = "key F3\nfile \"Platten/neu\"\n" +
                               ExpectMainWindow(Title("NEU.DB")) +
                               // The next dialog starts where the database is, offering its name.
                               "key F3\ndump\nfile " + Quote(platten + "/Alte Sachen/alt") + "\n" +
                               ExpectMainWindow(Title("ALT.DB")) + "key F3\ndump\nfile \"\"\n" +
                               ExpectMainWindow(Title("ALT.DB"));
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_TRUE(dir.Exists("Platten/NEU.DB"));
  EXPECT_TRUE(dir.Exists("Platten/Alte Sachen/ALT.DB"));
  // The configuration files stay in the start directory, although the database's directory has
  // moved twice by then.
  EXPECT_EQ(dir.Names(), With(kConfigFiles, {"Platten"}));
  EXPECT_NE(run.errors.find(OpenDialogDump(platten, "NEU.DB")), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(OpenDialogDump(platten + "/Alte Sachen", "ALT.DB")), std::string::npos)
      << run.errors;
  // One line for two openings: the first had no open database before it and traces nothing, and
  // the cancelled dialog at the end adds nothing either.
  EXPECT_EQ(TraceLinesStartingWith(run, "Pfad"),
            std::vector<std::string>{"Pfad      : " + platten + "/Alte Sachen"});
}

TEST(DatabaseDialogs, DirectoriesWithUmlautsAreTheDirectoriesOnDisk) {
  // Started in a home like /home/jürgen, where the catalogue's own files go too.
  TempDir dir;
  dir.Write("Jürgen/Mädchen/ALT.DB", Records("Alt", 2));
  // A directory where the copy should go: the copy fails and its work file must go again.
  dir.Write("Jürgen/Mädchen/KAPUTT.DB/X", "x");
  const std::string maedchen = RealPath(dir) + "/Jürgen/Mädchen";
  // "alt", "kaputt" and "kopie" are typed without a directory and must all be taken from Mädchen,
  // where the first step led. KAPUTT.DB is a directory that exists, so the question comes first
  // and the error box follows the yes. ALT.DB is still current after that, which is why KOPIE.DB
  // becomes a copy of it.
  const std::string scenario = "key F3\nfile \"Mädchen/neu\"\n" +
                               ExpectMainWindow(Title("NEU.DB")) + "key F3\ndump\nfile \"alt\"\n" +
                               ExpectMainWindow(Title("ALT.DB")) +
                               "menu 13\nfile \"kaputt\"\nexpect dialog \"JN\"\nclick 1002\n"
                               "expect dialog \"FEHLER\"\nclick 1002\n" +
                               ExpectMainWindow(Title("ALT.DB")) + "menu 13\nfile \"kopie\"\n" +
                               ExpectMainWindow(Title("KOPIE.DB"));
  const acceptance::Run run = RunRfwin(dir / "Jürgen", scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("Jürgen/Mädchen/NEU.DB"), "");
  EXPECT_EQ(dir.Read("Jürgen/Mädchen/ALT.DB"), Records("Alt", 2));
  EXPECT_EQ(dir.Read("Jürgen/Mädchen/KOPIE.DB"), Records("Alt", 2));
  EXPECT_EQ(dir.Names("Jürgen"), With(kConfigFiles, {"Mädchen"}));
  // The exact set shows that the failed copy left no work file, and that no second directory with
  // a differently encoded name took any of the files.
  EXPECT_EQ(dir.Names("Jürgen/Mädchen"),
            (std::set<std::string>{"ALT.DB", "NEU.DB", "KAPUTT.DB", "KOPIE.DB"}));
  EXPECT_NE(run.errors.find(OpenDialogDump(maedchen, "NEU.DB")), std::string::npos) << run.errors;
  EXPECT_EQ(TraceLinesStartingWith(run, "Druckerdatei"),
            std::vector<std::string>{"Druckerdatei: " + RealPath(dir) + "/Jürgen/drucker.dat"});
  // The single line comes from opening ALT.DB while NEU.DB was open. Save as changes the current
  // database to KOPIE.DB without tracing a path.
  EXPECT_EQ(TraceLinesStartingWith(run, "Pfad"),
            std::vector<std::string>{"Pfad      : " + maedchen});
}

TEST(DatabaseDialogs, OpeningAnotherDatabaseTracesItsPathLengthAndRecords) {
  TempDir dir;
  dir.Write("NEU.DB", Records("Neu", 1));
  // Three records of 892 bytes and 100 more make 2776 bytes. The length is traced as it is, but
  // only whole records count: 2776 / 892 gives 3, with the 100 bytes left over.
  dir.Write("ALT.DB", Records("Alt", 3) + std::string(100, 'x'));  // an incomplete last record
  const std::string scenario = "key F3\nfile \"neu\"\n" + ExpectMainWindow(Title("NEU.DB")) +
                               "key F3\nfile \"alt\"\n" + ExpectMainWindow(Title("ALT.DB")) +
                               // The same name again opens it again and traces nothing.
                               "key F3\nfile \"ALT.DB\"\n" + ExpectMainWindow(Title("ALT.DB"));
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // Three openings leave one block of file lines. The first finds no database open and the third
  // names the one that is already current, so the change from NEU.DB to ALT.DB is the one that is
  // traced.
  EXPECT_EQ(TraceAfter(run, MainLoopTrace(256, 114, 11)),
            (std::vector<std::string>{MainLoopTrace(256, 114, 11), "Pfad      : " + RealPath(dir),
                                      "Datei     : ALT.DB", "Dateilänge:  2776 Bytes",
                                      "Datensätze:  3", MainLoopTrace(256, 114, 11)}));
  // Opening must not cut off the incomplete record: the 100 bytes are still there after two
  // openings.
  EXPECT_EQ(dir.Read("ALT.DB"), Records("Alt", 3) + std::string(100, 'x'));
  EXPECT_EQ(dir.Read("NEU.DB"), Records("Neu", 1));
}

TEST(DatabaseDialogs, OpeningANewFileAfterAnotherTracesItEmpty) {
  TempDir dir;
  dir.Write("ALT.DB", Records("Alt", 2));
  // "alt" has to be opened first, because an opening with no database before it traces nothing
  // about the file.
  const acceptance::Run run =
      RunRfwin(dir.path(), "key F3\nfile \"alt\"\nkey F3\nfile \"frisch\"\n" +
                               ExpectMainWindow(Title("FRISCH.DB")));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // The prefix "Dat" picks the lines for the name, the length and the record count and leaves out
  // the path, which would need the directory of this run.
  EXPECT_EQ(TraceLinesStartingWith(run, "Dat"),
            (std::vector<std::string>{"Datei     : FRISCH.DB", "Dateilänge:  0 Bytes",
                                      "Datensätze:  0"}));
  EXPECT_EQ(dir.Read("FRISCH.DB"), "");
}

// Both files are called NEU.DB, so the title cannot tell them apart. The directory in the last
// dump does: it shows that the second opening really changed files and did not stop at the equal
// name.
TEST(DatabaseDialogs, TheSameNameInAnotherDirectoryIsThatDirectorysFile) {
  TempDir dir;
  dir.Write("NEU.DB", Records("Hier", 2));
  std::filesystem::create_directory(dir / "anders");
  const acceptance::Run run =
      RunRfwin(dir.path(), "key F3\nfile \"neu\"\nkey F3\nfile \"anders/neu\"\n" +
                               ExpectMainWindow(Title("NEU.DB")) + "key F3\ndump\nfile \"\"\n");
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("anders/NEU.DB"), "");
  EXPECT_EQ(dir.Read("NEU.DB"), Records("Hier", 2));
  EXPECT_NE(run.errors.find(OpenDialogDump(RealPath(dir) + "/anders", "NEU.DB")), std::string::npos)
      << run.errors;
  // The same name: nothing is traced about the file.
  EXPECT_TRUE(TraceLinesStartingWith(run, "Pfad").empty()) << run.trace;
}

TEST(DatabaseDialogs, AnExistingDatabaseIsFoundWithoutRegardToCase) {
  // However the name is given, the collection in sammlung.db is what opens: its records are
  // counted, kept when the dialog is cancelled, and copied by save as; no SAMMLUNG.DB appears.
  for (const char* typed : {"sammlung", "sammlung.db", "SAMMLUNG.DB", "Sammlung.Db"}) {
    TempDir dir;
    // NEU.DB is opened first so that the change to the collection is traced. Its length of 3 * 892
    // = 2676 bytes then shows that sammlung.db was opened and not a new, empty file.
    dir.Write("NEU.DB", Records("Neu", 1));
    dir.Write("sammlung.db", Records("Alt", 3));
    const std::string scenario = "key F3\nfile \"neu\"\nkey F3\nfile " + Quote(typed) + "\n" +
                                 ExpectMainWindow(Title("SAMMLUNG.DB")) +
                                 "key F3\ndump\nfile \"\"\n" +
                                 ExpectMainWindow(Title("SAMMLUNG.DB")) +
                                 "menu 13\nfile \"kopie\"\n" + ExpectMainWindow(Title("KOPIE.DB"));
    const acceptance::Run run = RunRfwin(dir.path(), scenario);
    EXPECT_EQ(run.exitStatus, 0) << typed << ": " << run.errors;
    EXPECT_EQ(TraceLinesStartingWith(run, "Dat"),
              (std::vector<std::string>{"Datei     : SAMMLUNG.DB", "Dateilänge:  2676 Bytes",
                                        "Datensätze:  3"}))
        << typed;
    EXPECT_NE(run.errors.find(OpenDialogDump(RealPath(dir), "SAMMLUNG.DB")), std::string::npos)
        << typed << ": " << run.errors;
    EXPECT_EQ(dir.Read("sammlung.db"), Records("Alt", 3)) << typed;
    EXPECT_EQ(dir.Read("KOPIE.DB"), Records("Alt", 3)) << typed;
    // The title speaks of SAMMLUNG.DB while the file keeps its own spelling on disk. The file
    // system can hold both names side by side, so a second file in capitals would appear in this
    // set.
    EXPECT_EQ(dir.Names(), With(kConfigFiles, {"NEU.DB", "sammlung.db", "KOPIE.DB"})) << typed;
  }
}

TEST(DatabaseDialogs, SaveAsOverALowerCaseFileAsksAndReplacesThatFile) {
  // Button 1003 is no and 1002 is yes. The file there has five records and the copy two, so either
  // outcome is plain from the contents: five "Alt" records left alone, or exactly two "Neu" ones.
  const struct {
    const char* answer;
    std::string title;
    std::string kopie;  // kopie.db afterwards
  } cases[] = {
      {"click 1003", Title("NEU.DB"), Records("Alt", 5)},
      {"click 1002", Title("KOPIE.DB"), Records("Neu", 2)},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("NEU.DB", Records("Neu", 2));
    dir.Write("kopie.db", Records("Alt", 5));
    const std::string scenario =
        "key F3\nfile \"neu\"\nmenu 13\nfile \"kopie\"\n"
        "expect dialog \"JN\"\nexpect text 1001 " +
        Quote(DateidelText("KOPIE.DB")) + "\n" + c.answer + "\n" + ExpectMainWindow(c.title) +
        // Whichever file is current now is what the next save as copies.
        "menu 13\nfile \"danach\"\n" + ExpectMainWindow(Title("DANACH.DB"));
    const acceptance::Run run = RunRfwin(dir.path(), scenario);
    EXPECT_EQ(run.exitStatus, 0) << c.answer << ": " << run.errors;
    EXPECT_EQ(dir.Read("kopie.db"), c.kopie) << c.answer;
    EXPECT_EQ(dir.Read("NEU.DB"), Records("Neu", 2)) << c.answer;
    // The bytes are the same after both answers, since the copy equals its source; the title
    // checked earlier tells which file is current. If no had still switched to kopie.db, five
    // "Alt" records would turn up here.
    EXPECT_EQ(dir.Read("DANACH.DB"), Records("Neu", 2)) << c.answer;
    // The replaced file keeps its lower case name. A copy written under the typed name would leave
    // KOPIE.DB beside kopie.db.
    EXPECT_EQ(dir.Names(), With(kConfigFiles, {"NEU.DB", "kopie.db", "DANACH.DB"})) << c.answer;
  }
}

TEST(DatabaseDialogs, AFileThatCannotBeOpenedLeavesNoDatabaseOpen) {
  TempDir dir;
  dir.Write("NEU.DB", Records("Neu", 1));
  // A directory of that name is found but cannot be opened as a database. By then NEU.DB has been
  // given up and is not taken back, unlike after a cancelled dialog, where the previous database
  // stays current.
  std::filesystem::create_directory(dir / "ALT.DB");
  // The title must not name a database that is not open: save as then has nothing to copy.
  const std::string scenario =
      "key F3\nfile \"neu\"\nkey F3\nfile \"alt\"\n"
      "expect dialog \"FEHLER\"\nclick 1002\n" +
      ExpectMainWindow() + "menu 13\nmenu 41\nexpect dialog \"MESSAGE3\"\nclick 8002\n";
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), Records("Neu", 1));
}

TEST(DatabaseDialogs, APathTooLongForTheFileRoomIsTakenAsCancelled) {
  // The name field holds a file name, so the path grows too long through its directories: five
  // of 220 characters each, entered one after the other.
  const std::string deep(220, 'a');
  // Five names of 220 characters with their separators come to 1105 characters, even before the
  // path of the temporary directory. Each single name stays below the usual limit of 255 bytes, so
  // the directories can really be created.
  std::string down;
  for (int level = 0; level < 5; ++level)
    down += "file " + Quote(deep) + "\n";
  const struct {
    const char* what;
    std::string steps;
  } cases[] = {
      {"open", "key F3\n" + down + "file \"neu\"\n"},
      {"save as", "menu 13\n" + down + "file \"neu\"\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("NEU.DB", Records("Neu", 1));
    // The directories must exist, or the dialog could not enter them and the path would not grow
    // to the length that the test needs.
    std::filesystem::path inside = dir.path();
    for (int level = 0; level < 5; ++level)
      inside /= deep;
    std::filesystem::create_directories(inside);
    const acceptance::Run run =
        RunRfwin(dir.path(), "key F3\nfile \"neu\"\n" + c.steps +
                                 ExpectMainWindow(Title("NEU.DB")) + "menu 13\nfile \"kopie\"\n");
    EXPECT_EQ(run.exitStatus, 0) << c.what << ": " << run.errors;
    // The copy lies beside NEU.DB: the next dialog starts from the current database again and not
    // from the deep directory that the refused one had reached.
    EXPECT_EQ(dir.Read("KOPIE.DB"), Records("Neu", 1)) << c.what;
    EXPECT_EQ(dir.Names(), With(kConfigFiles, {"NEU.DB", "KOPIE.DB", deep})) << c.what;
  }
}

TEST(DatabaseDialogs, CancellingWithoutADatabaseLeavesNoneOpen) {
  TempDir dir;
  // Save as needs an open database: it shows no dialog, so the menu step after it can play.
  const acceptance::Run run =
      RunRfwin(dir.path(), "key F3\nfile \"\"\n" + ExpectMainWindow() +
                               "menu 13\nmenu 41\nexpect dialog \"MESSAGE3\"\nclick 8002\n" +
                               ExpectMainWindow());
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // A cancelled dialog creates no file, not even an empty one.
  EXPECT_EQ(dir.Names(), kConfigFiles);
}

// The `file "kopie"` step is itself a check. With no database open, save as would show no dialog
// and that step would have nothing to answer.
TEST(DatabaseDialogs, CancellingKeepsTheOpenDatabaseCurrent) {
  TempDir dir;
  dir.Write("NEU.DB", Records("Neu", 2));
  // After the cancel, save as still copies NEU.DB: it is the current database again.
  const std::string scenario = "key F3\nfile \"neu\"\nkey F3\nfile \"\"\n" +
                               ExpectMainWindow(Title("NEU.DB")) + "menu 13\nfile \"kopie\"\n" +
                               ExpectMainWindow(Title("KOPIE.DB"));
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("KOPIE.DB"), Records("Neu", 2));
}

TEST(DatabaseDialogs, SaveAsUnderANewNameLeavesTwoIdenticalFilesAndGoesOnWithTheCopy) {
  TempDir dir;
  dir.Write("NEU.DB", Records("Neu", 3));
  const std::string scenario = "key F3\nfile \"neu\"\nmenu 13\ndump\nfile \"kopie\"\n" +
                               ExpectMainWindow(Title("KOPIE.DB")) +
                               // The copy is current: the next save as starts from it.
                               "menu 13\ndump\nfile \"\"\n" + ExpectMainWindow(Title("KOPIE.DB"));
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // The two dumps differ only in the name offered: NEU.DB before the copy and KOPIE.DB after it.
  // The second shows that the program itself moved on, and not just the window title.
  EXPECT_NE(run.errors.find(SaveDialogDump(RealPath(dir), "NEU.DB")), std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find(SaveDialogDump(RealPath(dir), "KOPIE.DB")), std::string::npos)
      << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), Records("Neu", 3));
  EXPECT_EQ(dir.Read("KOPIE.DB"), Records("Neu", 3));
  // No work file is left beside the copy.
  EXPECT_EQ(dir.Names(), With(kConfigFiles, {"NEU.DB", "KOPIE.DB"}));
  // The "Dialog:" line belongs to replacing a file that has records. Here the name was new, so
  // there was nothing to replace.
  EXPECT_TRUE(TraceLinesStartingWith(run, "Dialog:").empty()) << run.trace;
}

TEST(DatabaseDialogs, SaveAsOverADatabaseWithRecordsAsksFirst) {
  // ALT.DB is longer than what replaces it, 5 * 892 = 4460 bytes against 2 * 892 = 1784. Writing
  // over it in place without shortening it would leave its records 3 to 5 behind the two new ones,
  // and the comparison would catch that.
  const struct {
    const char* answer;
    std::string title;
    std::string alt;  // ALT.DB afterwards
    std::vector<std::string> trace;
  } cases[] = {
      {"click 1003", Title("NEU.DB"), Records("Alt", 5), {}},
      {"key Enter", Title("NEU.DB"), Records("Alt", 5), {}},  // the focus is on no
      {"click 1002",
       Title("ALT.DB"),
       Records("Neu", 2),  // an exact copy: none of the five old records is left
       {"Dialog: SPEICHERN UNTER Datei <ALT.DB> überschreiben..."}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("NEU.DB", Records("Neu", 2));
    dir.Write("ALT.DB", Records("Alt", 5));
    const std::string scenario =
        "key F3\nfile \"neu\"\nmenu 13\nfile \"alt\"\n"
        "expect dialog \"JN\"\n"
        "expect text 1001 " +
        Quote(DateidelText("ALT.DB")) +
        "\n"
        "expect focus 1003\n" +
        c.answer + "\n" + ExpectMainWindow(c.title) +
        // Whichever is current now is what the next save as copies.
        "menu 13\nfile \"danach\"\n" + ExpectMainWindow(Title("DANACH.DB"));
    const acceptance::Run run = RunRfwin(dir.path(), scenario);
    EXPECT_EQ(run.exitStatus, 0) << c.answer << ": " << run.errors;
    EXPECT_EQ(dir.Read("ALT.DB"), c.alt) << c.answer;
    EXPECT_EQ(dir.Read("NEU.DB"), Records("Neu", 2)) << c.answer;
    EXPECT_EQ(dir.Read("DANACH.DB"), Records("Neu", 2)) << c.answer;
    // The whole list is compared, so both ways of saying no must trace nothing and yes must trace
    // its line exactly once.
    EXPECT_EQ(TraceLinesStartingWith(run, "Dialog:"), c.trace) << c.answer;
    EXPECT_EQ(dir.Names(), With(kConfigFiles, {"NEU.DB", "ALT.DB", "DANACH.DB"})) << c.answer;
  }
}

// An existing file of zero bytes has no records to lose, so the question is left out. The scenario
// has no step for a box and expects the main window straight after the name.
TEST(DatabaseDialogs, SaveAsOverAnEmptyFileReplacesItWithoutAsking) {
  TempDir dir;
  dir.Write("NEU.DB", Records("Neu", 2));
  dir.Write("LEER.DB", "");
  const acceptance::Run run =
      RunRfwin(dir.path(), "key F3\nfile \"neu\"\nmenu 13\nfile \"leer\"\n" +
                               ExpectMainWindow(Title("LEER.DB")));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("LEER.DB"), Records("Neu", 2));
}

TEST(DatabaseDialogs, SaveAsUnderTheSameNameInAnotherDirectory) {
  // The other directory's NEU.DB holds more records than ours: keeping its records 3 to 5
  // behind our two would mix both collections, so it is asked about and, on yes, replaced.
  const struct {
    const char* what;
    // std::nullopt means that no file is made, while "" makes an empty one. Both must be taken
    // without a question, but they are different cases for the code that looks at the target.
    std::optional<std::string> there;  // NEU.DB in the other directory before
    std::string steps;
    std::string title_directory;  // "" here, "anders" there
    std::string after;            // NEU.DB in the other directory afterwards
  } cases[] = {
      {"no file there", std::nullopt, "", "anders", Records("Hier", 2)},
      {"an empty file there", "", "", "anders", Records("Hier", 2)},
      {"records there, yes", Records("Dort", 5),
       "expect dialog \"JN\"\nexpect text 1001 " + Quote(DateidelText("NEU.DB")) + "\nclick 1002\n",
       "anders", Records("Hier", 2)},
      {"records there, no", Records("Dort", 5), "expect dialog \"JN\"\nclick 1003\n", "",
       Records("Dort", 5)},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("NEU.DB", Records("Hier", 2));
    std::filesystem::create_directory(dir / "anders");
    if (c.there)
      dir.Write("anders/NEU.DB", *c.there);
    // The title reads NEU.DB in all four cases, so it cannot show which of the two files is
    // current. The directory in the next save dialog can: "anders" after a copy, the start
    // directory after a no.
    const std::string current =
        c.title_directory.empty() ? RealPath(dir) : RealPath(dir) + "/" + c.title_directory;
    const std::string scenario = "key F3\nfile \"neu\"\nmenu 13\nfile \"anders/neu\"\n" + c.steps +
                                 ExpectMainWindow(Title("NEU.DB")) +
                                 // The next dialog starts in the current database's directory.
                                 "menu 13\ndump\nfile \"\"\n";
    const acceptance::Run run = RunRfwin(dir.path(), scenario);
    EXPECT_EQ(run.exitStatus, 0) << c.what << ": " << run.errors;
    EXPECT_EQ(dir.Read("anders/NEU.DB"), c.after) << c.what;
    EXPECT_EQ(dir.Read("NEU.DB"), Records("Hier", 2)) << c.what;
    EXPECT_NE(run.errors.find(SaveDialogDump(current, "NEU.DB")), std::string::npos)
        << c.what << ": " << run.errors;
    // A copy is made beside its target, so a forgotten work file would lie in this directory and
    // not in the one where the program was started.
    EXPECT_EQ(dir.Names("anders"), std::set<std::string>{"NEU.DB"}) << c.what;
  }
}

// "neu.db" becomes NEU.DB and so names the open database itself. No question may come, although
// the file has records. The second save as, which is cancelled, shows that the dialog still
// appears and the database is therefore still open.
TEST(DatabaseDialogs, SaveAsUnderTheSameNameAndDirectoryDoesNothing) {
  TempDir dir;
  dir.Write("NEU.DB", Records("Neu", 2));
  const acceptance::Run run =
      RunRfwin(dir.path(), "key F3\nfile \"neu\"\nmenu 13\nfile \"neu.db\"\n" +
                               ExpectMainWindow(Title("NEU.DB")) + "menu 13\nfile \"\"\n" +
                               ExpectMainWindow(Title("NEU.DB")));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), Records("Neu", 2));
  EXPECT_EQ(dir.Names(), With(kConfigFiles, {"NEU.DB"}));
}

TEST(DatabaseDialogs, SaveAsOntoTheOpenDatabaseThroughALinkedDirectoryDoesNothing) {
  // The file is this program's own: no other program uses it, and it holds the records already.
  TempDir dir;
  dir.Write("NEU.DB", Records("Neu", 2));
  // The link points to its own directory, so hier/NEU.DB and NEU.DB are one file under two
  // different paths. Comparing the paths as text would miss this, and save as would go on to
  // replace the database with itself.
  std::filesystem::create_directory_symlink(".", dir / "hier");
  // F4 after the save as shows that the database is still open and usable, since the input dialog
  // appears instead of a message.
  const acceptance::Run run =
      RunRfwin(dir.path(), "key F3\nfile \"neu\"\nmenu 13\nfile \"hier/neu.db\"\n" +
                               ExpectMainWindow(Title("NEU.DB")) + "key F4\n" +
                               "expect dialog \"PLATTENEINGABE\"\nclose\n" +
                               ExpectMainWindow(Title("NEU.DB")));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), Records("Neu", 2));
  EXPECT_EQ(dir.Names(), With(kConfigFiles, {"NEU.DB", "hier"}));
}

TEST(DatabaseDialogs, ACopyThatFailsLeavesThePreviousDatabaseCurrentAndNoWorkFile) {
  TempDir dir;
  dir.Write("NEU.DB", Records("Neu", 2));
  // ALT.DB is a directory: the copy cannot be put in its place.
  std::filesystem::create_directory(dir / "ALT.DB");
  // The copy is refused after the yes, so both boxes have to be answered. The save as that follows
  // copies NEU.DB, which shows that it is still open and readable and not merely named in the
  // title.
  const std::string scenario =
      "key F3\nfile \"neu\"\nmenu 13\nfile \"alt\"\n"
      "expect dialog \"JN\"\nclick 1002\n"
      "expect dialog \"FEHLER\"\ndump\nclick 1002\n" +
      ExpectMainWindow(Title("NEU.DB")) + "menu 13\nfile \"kopie\"\n" +
      ExpectMainWindow(Title("KOPIE.DB"));
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // The box is dumped while it is open, so the person can see from it which file could not be
  // written.
  EXPECT_NE(run.errors.find("ALT.DB"), std::string::npos) << run.errors;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "ALT.DB"));
  // The directory must be left as it was: neither replaced by the copy nor used as a place to put
  // it.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "ALT.DB"));
  EXPECT_EQ(dir.Read("KOPIE.DB"), Records("Neu", 2));
  EXPECT_EQ(dir.Names(), With(kConfigFiles, {"NEU.DB", "ALT.DB", "KOPIE.DB"}));
}

TEST(DatabaseDialogs, CancellingSaveAsKeepsEverythingAsItWas) {
  TempDir dir;
  dir.Write("NEU.DB", Records("Neu", 1));
  const acceptance::Run run = RunRfwin(
      dir.path(), "key F3\nfile \"neu\"\nmenu 13\nfile \"\"\n" + ExpectMainWindow(Title("NEU.DB")));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), Records("Neu", 1));
  // Cancelling comes before any copying, so neither a target nor a work file may appear.
  EXPECT_EQ(dir.Names(), With(kConfigFiles, {"NEU.DB"}));
}

}  // namespace
}  // namespace rf::acceptance
