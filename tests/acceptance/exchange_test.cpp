// Export and import as a collector uses them from the file menu, through the headless display:
// the dialogs and boxes on the screen, and the bytes of the CSV file and of the database.
#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

// The import dialog's title carries the open database's name, so ImportDialog fits only runs that
// have NEU.DB open, as InMainWindow arranges.
const std::string kImportTitle = kBaseTitle + " - [NEU.DB] - IMPORTIEREN";

// Opens NEU.DB made from `file`, plays `steps` in the main window and ends there.
acceptance::Run InMainWindow(const TempDir& dir, const std::string& file,
                             const std::string& steps) {
  // This replaces any NEU.DB in the directory. Other files that the steps use, such as a CSV to
  // import, must be written by the test before this call.
  dir.Write("NEU.DB", file);
  // The closing check of the main window means that `steps` must close every dialog and box it
  // opens and leave NEU.DB open. A box that the steps don't expect therefore shows up as a
  // non-zero exit status, which the tests assert on.
  return RunRfwin(dir.path(),
                  OpenDatabase("neu") + steps + ExpectMainWindow(DatabaseTitle("NEU.DB")));
}

// Chooses the import of `csv` and checks what the dialog says, line by line.
std::string ImportDialog(const std::string& csv, const std::vector<std::string>& texts) {
  // The returned steps leave the dialog open, so the caller has to append the click that imports
  // (111) or one that leaves (112).
  std::string steps = "menu 16\nfile " + Quote(csv) +
                      "\nexpect dialog \"IMPORTIEREN\"\nexpect title " + Quote(kImportTitle) + "\n";
  // The texts belong to consecutive controls from 101 on, so a full list of eight reaches 108. A
  // shorter list checks only the first lines, and an empty one only the dialog and its title.
  for (std::size_t k = 0; k < texts.size(); ++k)
    steps += "expect text " + std::to_string(101 + k) + " " + Quote(texts[k]) + "\n";
  return steps;
}

// The first carrier holds what is awkward in a CSV file: a semicolon, a leading equals sign,
// quotation marks and umlauts. The second is nearly empty and has a negative value. `wert` counts
// hundredths, so 1250 is exported as 12,50 and -350 as -3,50.
const std::vector<Disc> kStored = {
    {.medium = "CD",
     .genre = "Rock",
     .artist = "Grönemeyer",
     .title = "Mensch",
     .year = "2002",
     .label = "EMI; Grönland",
     .remark1 = "=signiert",
     .remark2 = "Sag \"Ja\"",
     .wert = 1250,
     .tracks = {"Mensch", "Lächeln"}},
    {.medium = "LP", .artist = "Kraftwerk", .title = "Autobahn", .wert = -350}};

// A database is its records one after another, with no header. That is why the tests can write an
// expected file as StoredFile() with further records added before or after it.
std::string StoredFile() {
  std::string bytes;
  for (const Disc& d : kStored)
    bytes += Bytes(Record(d));
  return bytes;
}

TEST(Exchange, ExportWritesTheSpreadsheetPresetBesideTheDatabase) {
  TempDir dir;
  const acceptance::Run run =
      InMainWindow(dir, StoredFile(),
                   "menu 15\nexpect dialog \"EXPORTIEREN\"\nexpect check 101 1\nexpect text 103 " +
                       Quote("2 Tonträger werden exportiert.") + "\nclick 104\nfile \"NEU.csv\"\n" +
                       ConfirmNotice("Datensätze wurden exportiert!"));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const std::string csv = dir.Read("NEU.csv");
  // The three bytes in front are the UTF-8 byte order mark, which this preset writes and the one
  // chosen with control 102 does not.
  ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBFMedium;Musikart;Interpret;Titel;Jahr;")) << csv;
  // The first carrier has two tracks. The 16 semicolons after the second one stand for 16 empty
  // fields, which makes 18 track columns in each row.
  const std::string empty_tracks(16, ';');
  // The label is quoted because it contains the separator, and the quotation marks in the second
  // remark are doubled. The apostrophe before =signiert keeps a spreadsheet from reading the text
  // as a formula, while the negative value -3,50 gets none.
  EXPECT_NE(csv.find("\r\nCD;Rock;Grönemeyer;Mensch;2002;;\"EMI; Grönland\";'=signiert;"
                     "\"Sag \"\"Ja\"\"\";;12,50;Mensch;Lächeln" +
                     empty_tracks + "\r\nLP;;Kraftwerk;Autobahn;;;;;;;-3,50;"),
            std::string::npos)
      << csv;
  EXPECT_EQ(dir.Read("NEU.DB"), StoredFile());
}

TEST(Exchange, ExportAsksBeforeItReplacesAFileAndKeepsItOnNo) {
  TempDir dir;
  dir.Write("ALT.CSV", "alt");
  // One run makes the same choice twice. The first question is answered with 1003 (no), after
  // which the export is started again from the menu, and the second with 1002 (yes). Control 102
  // picks the preset with commas as separators.
  const acceptance::Run run = InMainWindow(
      dir, StoredFile(),
      "menu 15\nclick 102\nclick 104\nfile \"ALT.CSV\"\nexpect dialog \"JN\"\nexpect text 1001 " +
          Quote("Die Datei <ALT.CSV> existiert bereits!\r\nSoll die Datei <ALT.CSV > "
                "überschrieben \r\nwerden?") +
          "\nclick 1003\n" + "menu 15\nclick 102\nclick 104\nfile \"ALT.CSV\"\nclick 1002\n" +
          ConfirmNotice("Datensätze wurden exportiert!"));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const std::string csv = dir.Read("ALT.CSV");
  EXPECT_TRUE(csv.starts_with("Medium,Musikart,Interpret,Titel,Jahr,")) << csv;
  // With the comma as separator the decimal sign is a point, so -350 becomes -3.50 and needs no
  // quoting.
  EXPECT_NE(csv.find("\r\nLP,,Kraftwerk,Autobahn,,,,,,,-3.50,"), std::string::npos) << csv;
}

TEST(Exchange, ExportOverTheOpenDatabaseIsRefusedAndLeavesItWhole) {
  TempDir dir;
  // The dump has to come before the click that closes the box: it puts the box's text into
  // run.errors, where the check below looks for it.
  const acceptance::Run run = InMainWindow(
      dir, StoredFile(),
      "menu 15\nclick 104\nfile \"NEU.DB\"\nexpect dialog \"FEHLER\"\ndump\nclick 1002\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_NE(run.errors.find("wird gerade von einem anderen Programm benutzt!"), std::string::npos)
      << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), StoredFile());
}

TEST(Exchange, ExportedAndImportedIntoAnEmptyDatabaseGivesTheSameFile) {
  TempDir dir;
  ASSERT_EQ(InMainWindow(dir, StoredFile(),
                         "menu 15\nclick 104\nfile \"NEU.csv\"\n" +
                             ConfirmNotice("Datensätze wurden exportiert!"))
                .exitStatus,
            0);
  // The import runs in a directory of its own, so that nothing but the CSV file can carry the
  // carriers over.
  TempDir empty;
  empty.Write("NEU.csv", dir.Read("NEU.csv"));
  const acceptance::Run run = InMainWindow(
      empty, "",
      ImportDialog("NEU.csv", {"Datei: NEU.csv",
                               "Format: Spalten des Katalogs, UTF-8 mit BOM, Trennzeichen "
                               "Semikolon",
                               "Übernommen werden: 2 Tonträger", "Schon vorhanden (doppelt): 0",
                               "Gekürzte Texte: 0", "Zeichen, die zu \"?\" werden: 0",
                               "Nicht übernommene Spalten: keine", "Nicht lesbare Zeilen: 0"}) +
          "expect count 109 0\nclick 111\n" + ConfirmNotice("Datensätze wurden importiert!"));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // Equal bytes also mean that the import undoes what the export added: the apostrophe before
  // =signiert, the doubled quotation marks and the decimal comma.
  EXPECT_EQ(empty.Read("NEU.DB"), StoredFile());
  EXPECT_EQ(empty.Read("DATEI.BAK"), "");
  EXPECT_FALSE(empty.Exists("PROBE.TMP"));
}

const std::string kMixedCsv =
    "Interpret;Titel;Medium;Farbe\r\n"
    "Kraftwerk;Autobahn;LP;rot\r\n"                      // already stored
    "Neu;Eins;CD;blau;zu viel\r\n"                       // too many fields
    "Neu;Zwei;CD;\r\n"                                   // taken
    "Neu;Zwei;CD;\r\n"                                   // twice in the file
    ";Ohne Interpret;CD;\r\n"                            // no artist
    "Sehr lange Namen hat diese Band nun;Drei;MC;\r\n";  // taken, the artist cut

TEST(Exchange, ImportShowsWhatItWouldDoAndAddsTheReadableCarriersWithTheChosenGenre) {
  TempDir dir;
  dir.Write("MIX.CSV", kMixedCsv);
  const acceptance::Run run = InMainWindow(
      dir, StoredFile(),
      ImportDialog("MIX.CSV",
                   {"Datei: MIX.CSV", "Format: Spalten des Katalogs, UTF-8, Trennzeichen Semikolon",
                    "Übernommen werden: 2 Tonträger", "Schon vorhanden (doppelt): 2",
                    "Gekürzte Texte: 1", "Zeichen, die zu \"?\" werden: 0",
                    "Nicht übernommene Spalten: Farbe", "Nicht lesbare Zeilen: 2"}) +
          "expect count 109 2\n"
          "expect line 109 0 \"Zeile 3: zu viele Felder: 5, die Kopfzeile hat 4\"\n"
          "expect line 109 1 \"Zeile 6: Interpret oder Titel fehlt\"\n"
          "expect line 110 0 \"(keine)\"\nexpect selected 110 0\n"
          "select 110 5\nclick 111\n" +
          ConfirmNotice("Datensätze wurden importiert!"));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // Entry 0 of the genre list is "(keine)", so entry 5 is kBuiltInGenres[4]. New carriers follow
  // the stored ones in the order of the CSV file, and the long artist name is cut to 30
  // characters.
  EXPECT_EQ(
      dir.Read("NEU.DB"),
      StoredFile() +
          Bytes(Record(
              {.medium = "CD", .genre = kBuiltInGenres[4], .artist = "Neu", .title = "Zwei"})) +
          Bytes(Record({.medium = "MC",
                        .genre = kBuiltInGenres[4],
                        .artist = "Sehr lange Namen hat diese Ban",
                        .title = "Drei"})));
  // The backup holds the database as it was before the import.
  EXPECT_EQ(dir.Read("DATEI.BAK"), StoredFile());
}

TEST(Exchange, ADiscogsCollectionMovesInWithTheGenreChosenOnce) {
  TempDir dir;
  // In the second row the doubled quotation mark inside the quoted format stands for a single one,
  // as in 7", and the commas there do not split the field.
  dir.Write(
      "collection.csv",
      "Catalog#,Artist,Title,Label,Format,Rating,Released,release_id,CollectionFolder,"
      "Date Added,Collection Media Condition,Collection Sleeve Condition,Collection Notes\n"
      "1C 064,Kraftwerk (2),Radio-Aktivität,\"Philips, Vertigo (3)\",\"Vinyl, LP, Album\",5,1974,"
      "1,Uncategorized,2020-01-02 10:00:00,Mint (M),Very Good (VG),erste Pressung\n"
      "PRE 7,Prince,Kiss,Paisley Park,\"Vinyl, 7\"\", Single\",,0,2,Uncategorized,"
      "2020-01-03 10:00:00,,,\n");
  const acceptance::Run run = InMainWindow(
      dir, StoredFile(),
      ImportDialog("collection.csv",
                   {"Datei: collection.csv", "Format: Discogs-Sammlung, UTF-8, Trennzeichen Komma",
                    "Übernommen werden: 2 Tonträger", "Schon vorhanden (doppelt): 0",
                    "Gekürzte Texte: 0", "Zeichen, die zu \"?\" werden: 0",
                    "Nicht übernommene Spalten: Rating, release_id, CollectionFolder, Date Added",
                    "Nicht lesbare Zeilen: 0"}) +
          "select 110 11\nexpect selected 110 11\nexpect line 110 11 \"Rock\"\nclick 111\n" +
          ConfirmNotice("Datensätze wurden importiert!"));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // The number in brackets after an artist is dropped, and only the first of several labels is
  // kept. The medium is picked out of the format list, and a release year of 0 becomes an empty
  // year. Catalogue number, conditions and notes go to the three remarks, and the remarks stay
  // empty where the second row has nothing for them.
  EXPECT_EQ(dir.Read("NEU.DB"),
            StoredFile() +
                Bytes(Record({.medium = "LP",
                              .genre = "Rock",
                              .artist = "Kraftwerk",
                              .title = "Radio-Aktivität",
                              .year = "1974",
                              .label = "Philips",
                              .remark1 = "Kat.-Nr.: 1C 064",
                              .remark2 = "Medium: Mint (M), Hülle: Very Good (VG)",
                              .remark3 = "erste Pressung"})) +
                Bytes(Record({.medium = "Single",
                              .genre = "Rock",
                              .artist = "Prince",
                              .title = "Kiss",
                              .label = "Paisley Park",
                              .remark1 = "Kat.-Nr.: PRE 7"})));
}

TEST(Exchange, ImportLeftWithAbbruchEscOrTheCloseBoxWritesNothing) {
  for (const std::string leave : {"click 112\n", "key Esc\n", "close\n"}) {
    // Each way of leaving gets a fresh directory, so a file left by one pass cannot affect the
    // next.
    TempDir dir;
    dir.Write("MIX.CSV", kMixedCsv);
    const acceptance::Run run =
        InMainWindow(dir, StoredFile(), ImportDialog("MIX.CSV", {}) + leave);
    ASSERT_EQ(run.exitStatus, 0) << leave << run.errors;
    EXPECT_EQ(dir.Read("NEU.DB"), StoredFile()) << leave;
    EXPECT_FALSE(dir.Exists("DATEI.BAK")) << leave;
    EXPECT_FALSE(dir.Exists("PROBE.TMP")) << leave;
  }
}

TEST(Exchange, AFileWithNothingToTakeWritesNothingAndSaysNoNotice) {
  TempDir dir;
  dir.Write("LEER.CSV", "Medium;Interpret;Titel\r\nLP;Kraftwerk;Autobahn\r\n");
  // No notice is confirmed after click 111. InMainWindow expects the main window next, so a notice
  // would make the run fail.
  const acceptance::Run run = InMainWindow(
      dir, StoredFile(),
      ImportDialog("LEER.CSV", {"Datei: LEER.CSV",
                                "Format: Spalten des Katalogs, UTF-8, Trennzeichen Semikolon",
                                "Übernommen werden: 0 Tonträger", "Schon vorhanden (doppelt): 1"}) +
          "click 111\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), StoredFile());
  EXPECT_FALSE(dir.Exists("DATEI.BAK"));
}

TEST(Exchange, ThePendingSortSortsAfterAnImport) {
  TempDir dir;
  dir.Write("A.CSV", "Medium,Interpret,Titel\nCD,Abba,Gold\n");
  // Menu 231 is chosen before the import, and the sort then follows by itself: its notice comes
  // after the import's, with no further menu step.
  const acceptance::Run run =
      InMainWindow(dir, StoredFile(),
                   "menu 231\n" + ImportDialog("A.CSV", {}) + "click 111\n" +
                       ConfirmNotice("Datensätze wurden importiert!") +
                       ConfirmNotice("Datensätze wurden sortiert!"));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // The import adds Abba behind the two stored carriers, and the sort brings it to the front.
  // Grönemeyer and Kraftwerk are already in order, so their bytes stay together.
  EXPECT_EQ(dir.Read("NEU.DB"),
            Bytes(Record({.medium = "CD", .artist = "Abba", .title = "Gold"})) + StoredFile());
}

TEST(Exchange, AnImportPastTheLastRecordNumberIsRefusedWithTheNumbers) {
  TempDir dir;
  std::string full;
  // This fills the database to one below the limit of 32767. One more carrier would fit, but the
  // two in the CSV file would make 32768.
  for (int n = 1; n <= kMaxRecords - 1; ++n)
    full += Bytes(Record({.medium = "CD", .artist = "A", .title = std::to_string(n)}));
  dir.Write("B.CSV", "Interpret,Titel\nB,1\nB,2\n");
  // ImportDialog is not used here because the error box comes in place of the import dialog.
  const acceptance::Run run = InMainWindow(
      dir, full,
      "menu 16\nfile \"B.CSV\"\n" +
          ConfirmError("Die Datenbank hat 32766 Datensätze, mit den 2 neuen wären es mehr als "
                       "32767!\r\nEs wurde nichts importiert."));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB").size(), full.size());
  EXPECT_FALSE(dir.Exists("DATEI.BAK"));
}

TEST(Exchange, F1ShowsTheHelpTopicOfEachDialog) {
  TempDir dir;
  // The program runs in the temporary directory, so the help file is copied there for it to find.
  dir.Write("rfwin.hlp", testing::ReadBytes(RF_SOURCE_DIR "/resources/rfwin.hlp"));
  dir.Write("A.CSV", "Interpret,Titel\nB,1\n");
  // The export dialog's help is opened with the F1 key and the import dialog's with its button
  // 113. Each time, click 102 closes the help first, and then the dialog below is left with its
  // own button, 105 or 112.
  const acceptance::Run run = InMainWindow(
      dir, StoredFile(),
      "menu 15\nkey F1\nexpect dialog \"HILFE\"\nexpect text 101 " +
          Quote(HelpTopic("$EXPORTIEREN")) + "\nclick 102\nclick 105\n" +
          ImportDialog("A.CSV", {}) + "click 113\nexpect dialog \"HILFE\"\nexpect text 101 " +
          Quote(HelpTopic("$IMPORTIEREN")) + "\nclick 102\nclick 112\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
}

}  // namespace
}  // namespace rf::acceptance
