// Entering carriers as a collector does it: F4, the mask, the save button, the next mask, the
// tracks, and what reaches the database file byte for byte.
#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

// Plays whole sessions of the program in a temporary directory: a script of typed text, clicks and
// expectations goes in, then the exit status, the trace and the database file are checked. Entry
// wraps the common session around a test's steps; tests that leave the mask or switch databases
// call RunRfwin themselves. File builds the bytes expected of a whole database, while RecordAt
// picks one record where a few fields matter. Tracks are typed in a second dialog over the same
// mask record, so they reach the file only with the title mask's save.
const std::string kEntryTitle = DatabaseTitle("NEU.DB") + " - PLATTEN EINGEBEN (TITEL)";

// Opens NEU.DB (made from `file` first when given), starts the entry with F4, plays `steps` in
// the mask and closes it.
acceptance::Run Entry(const TempDir& dir, const std::string& steps) {
  // The steps must end in a line end and leave the title mask open, because the close that follows
  // is meant for it.
  return RunRfwin(dir.path(), OpenDatabase("neu") + "key F4\nexpect dialog \"PLATTENEINGABE\"\n" +
                                  steps + "close\n" + ExpectMainWindow(DatabaseTitle("NEU.DB")));
}

// Follows one save from the empty mask to the next one. Record numbers are shown two wide, hence "
// 1" and " 2"; the price starts at "0,00", and three blank remarks show as three line ends.
TEST(TitleEntry, ASavedCarrierIsAppendedAndTheNextMaskKeepsMediumAndGenre) {
  TempDir dir;
  const acceptance::Run run =
      Entry(dir, "expect title " + Quote(kEntryTitle) +
                     "\n"
                     "expect text 100 \" 1\"\nexpect text 129 \"0,00\"\nexpect focus 101\n"
                     "expect count 107 16\nexpect line 107 0 \"Country\"\n"
                     "expect selected 107 -1\nexpect check 101 0\n"
                     "click 102\nselect 107 4\n"
                     "type 111 \"Morlands\"\ntype 112 \"Fallen\"\ntype 123 \"1999\"\n"
                     "type 125 \"Live\"\ntype 127 \"Hiddenwolf\"\n"
                     "type 114 \"Erste Zeile\\r\\nZweite\"\ntype 129 \"12,5\"\n"
                     "click 115\n" +
                     kSaved +
                     "expect dialog \"PLATTENEINGABE\"\nexpect text 100 \" 2\"\n"
                     "expect check 102 1\nexpect check 101 0\nexpect selected 107 4\n"
                     "expect text 111 \"\"\nexpect text 112 \"\"\nexpect text 127 \"\"\n"
                     "expect text 129 \"0,00\"\nexpect text 114 \"\\r\\n\\r\\n\\r\\n\"\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), File({{.medium = "LP",
                                       .genre = "Jazz",
                                       .artist = "Morlands",
                                       .title = "Fallen",
                                       .year = "1999",
                                       .recording = "Live",
                                       .label = "Hiddenwolf",
                                       .remark1 = "Erste Zeile",
                                       .remark2 = "Zweite",
                                       .wert = 1250}}));
  // The order is part of the check: the mask is read and its remarks split before the record is
  // added, and the next mask is set up only afterwards. Each "Rest" line is what remains once a
  // remark was taken off; with nothing left, no third remark is traced.
  EXPECT_EQ(TraceAfter(run, MainLoopTrace(256, 115, 21)),
            (std::vector<std::string>{
                "Dialog: EINGABE",
                "Maske initialisieren - Plattentitel",
                "Reset Listbox - Musikart",
                "Update Listbox - Musikart",
                "Satznummer:  1",
                "Maske -> Datenbank - Plattentitel",
                "Bemerkung1: Erste Zeile",
                "Rest: Zweite",
                "Bemerkung2: Zweite",
                "Rest: ",
                "Dialog: EINGABE Datensatz Nr.: 1 hinzufügen!",
                "Dialog: EINGABE nächster Satz:  2",
                "Datenbank -> Maske - Plattentitel",
                "Maske initialisieren - Plattentitel",
                "Reset Listbox - Musikart",
                "Update Listbox - Musikart",
                "Satznummer:  2",
                "Ende -> Dialog: EINGABE",
            }));
}

// A duplicate needs medium, artist and title to match, and case counts; the year does not. The
// stored carrier is CD, OKTAN, Rot, 1990, so the first case is refused although its year is 2001.
// Another medium, a blank one or "Oktan" makes a new carrier.
TEST(TitleEntry, DuplicatesAreRefusedByMediumArtistAndTitleExactly) {
  const Disc stored{.medium = "CD", .artist = "OKTAN", .title = "Rot", .year = "1990"};
  const struct {
    const char* name;
    const char* medium;  // the button clicked, "" for none
    const char* artist;
    bool refused;
  } cases[] = {
      {"same medium, artist and title, other year", "101", "OKTAN", true},
      {"another medium", "102", "OKTAN", false},
      {"artist in other case", "101", "Oktan", false},
      {"blank medium against CD", "", "OKTAN", false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("NEU.DB", File({stored}));
    const std::string medium = *c.medium ? std::string("click ") + c.medium + "\n" : "";
    // One carrier is stored, so the mask stands at number 2: a refusal keeps it there, a save
    // moves it on to 3.
    const std::string answer =
        c.refused ? ConfirmError("Der Datensatz <OKTAN> - <Rot> ist schon vorhanden!") +
                        // The input stays in the mask.
                        "expect text 111 \"OKTAN\"\nexpect text 123 \"2001\"\nexpect text 100 \" "
                        "2\"\n"
                  : kSaved + "expect text 100 \" 3\"\n";
    const acceptance::Run run =
        Entry(dir, medium + "type 111 " + Quote(c.artist) +
                       "\ntype 112 \"Rot\"\ntype 123 \"2001\"\nclick 115\n" + answer);
    ASSERT_EQ(run.exitStatus, 0) << c.name << ": " << run.errors;
    // The comparison goes through std::string because two plain char pointers would be compared by
    // address.
    const std::string medium_text = *c.medium == 0                   ? ""
                                    : c.medium == std::string("101") ? "CD"
                                                                     : "LP";
    const std::string expected =
        c.refused
            ? File({stored})
            : File({stored,
                    {.medium = medium_text, .artist = c.artist, .title = "Rot", .year = "2001"}});
    EXPECT_EQ(dir.Read("NEU.DB"), expected) << c.name;
  }
}

// Tries both gaps: an artist without a title at the save button, then a title without an artist at
// the track button.
TEST(TitleEntry, ArtistAndTitleAreRequiredAndTheInputStays) {
  TempDir dir;
  const acceptance::Run run = Entry(
      dir, "click 103\ntype 111 \"Nur Interpret\"\ntype 129 \"7\"\ntype 114 \"a#b\"\nclick 115\n" +
               ConfirmError("Die Felder <Interpret> und <Titel> müssen Eingaben enthalten!") +
               // Shown again from the mask record: the price re-formatted, the remarks re-joined.
               "expect dialog \"PLATTENEINGABE\"\nexpect text 111 \"Nur Interpret\"\n"
               "expect text 129 \"7,00\"\nexpect text 114 \"a\\r\\nb\\r\\n\\r\\n\"\n"
               "expect check 103 1\nexpect text 100 \" 1\"\n"
               // The track button does not open without them either.
               "type 111 \"\"\ntype 112 \"Titel\"\nclick 118\nexpect dialog \"PLATTENEINGABE\"\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), "");
  EXPECT_TRUE(TraceHasLine(run, "Dialog: EINGABE -> Fehler: keine Daten eingegeben!")) << run.trace;
}

// A line end or a # closes a remark. What exceeds 70 characters is dropped, not moved to the next
// remark, so of the 80 typed the ten digits are lost. An empty line keeps its place: "a", blank
// and "c" fill remarks 1 and 3.
TEST(TitleEntry, RemarksAreSplitIntoThreeLinesOfSeventy) {
  const std::string seventy(70, 'x');
  const struct {
    const char* name;
    std::string typed;
    std::string line1, line2, line3;
  } cases[] = {
      {"four lines keep three", "eins\r\nzwei\r\ndrei\r\nvier", "eins", "zwei", "drei"},
      {"a # starts a line", "a#b", "a", "b", ""},
      {"a line of 80 keeps 70", seventy + "0123456789", seventy, "", ""},
      {"an empty second line", "a\r\n\r\nc", "a", "", "c"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // EnterDisc supplies the artist and title, without which the save would be refused, and then
    // saves.
    const acceptance::Run run =
        Entry(dir, "type 114 " + Quote(c.typed) + "\n" + EnterDisc("A", "T"));
    ASSERT_EQ(run.exitStatus, 0) << c.name << ": " << run.errors;
    const Carrier stored = RecordAt(dir.Read("NEU.DB"), 1);
    EXPECT_EQ(stored.Text(kBemerkung1), c.line1) << c.name;
    EXPECT_EQ(stored.Text(kBemerkung2), c.line2) << c.name;
    EXPECT_EQ(stored.Text(kBemerkung3), c.line3) << c.name;
  }
}

// The comma is the decimal sign and the amount is kept as a whole number: "12,5" gives 1250,
// "-3,5" gives -350. An empty field or text that is no number gives 0 and does not stop the save.
TEST(TitleEntry, PricesAreStoredInHundredths) {
  const struct {
    const char* name;
    std::string steps;
    std::int64_t wert;
  } cases[] = {
      {"12,5", "type 129 \"12,5\"\n", 1250},
      {"empty", "type 129 \"\"\n", 0},
      {"letters", "type 129 \"zwölf\"\n", 0},
      {"negative", "type 129 \"-3,5\"\n", -350},
      {"button 116 empties the field", "type 129 \"9,99\"\nclick 116\nexpect text 129 \"\"\n", 0},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const acceptance::Run run = Entry(dir, c.steps + EnterDisc("A", "T"));
    ASSERT_EQ(run.exitStatus, 0) << c.name << ": " << run.errors;
    EXPECT_EQ(RecordAt(dir.Read("NEU.DB"), 1).Wert(), c.wert) << c.name;
  }
}

TEST(TitleEntry, APriceTooWideForItsPictureIsKeptWhenTheMaskIsShownAgain) {
  // Shown behind "%" after the refused save; saving that shown text must keep the amount.
  TempDir dir;
  // The title is missing on purpose: the refusal makes the mask show its record again, and that
  // puts the price behind the percent sign. The second save reads this text, so "%123456,78" must
  // give 12345678 and not 0, as letters do.
  const acceptance::Run run =
      Entry(dir, "type 111 \"A\"\ntype 129 \"123456,78\"\nclick 115\n" +
                     ConfirmError("Die Felder <Interpret> und <Titel> müssen Eingaben "
                                  "enthalten!") +
                     "expect text 129 \"%123456,78\"\n" + "type 112 \"T\"\nclick 115\n" + kSaved);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(RecordAt(dir.Read("NEU.DB"), 1).Wert(), 12345678);
}

// Button 116 goes back to the medium and genre of the last saved carrier, not to those clicked
// since: 106 was saved, 101 clicked later, and 106 is checked again. The price becomes blank,
// unlike the "0,00" of a fresh mask.
TEST(TitleEntry, Button116EmptiesTheTextsAndKeepsMediumAndGenreOfTheLastCarrier) {
  TempDir dir;
  const acceptance::Run run =
      Entry(dir, "click 106\nselect 107 10\n" + EnterDisc("Eins", "1") +
                     "click 101\ntype 111 \"Weg\"\ntype 125 \"Studio\"\ntype 129 \"5\"\n"
                     "click 116\nexpect text 111 \"\"\nexpect text 125 \"\"\nexpect text 129 \"\"\n"
                     "expect check 106 1\nexpect check 101 0\nexpect selected 107 10\n" +
                     EnterDisc("Zwei", "2"));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"),
            File({{.medium = "MAXI-CD", .genre = "Rock", .artist = "Eins", .title = "1"},
                  {.medium = "MAXI-CD", .genre = "Rock", .artist = "Zwei", .title = "2"}}));
}

TEST(TitleEntry, TheGenreIsTheChosenOneOrThePreviousCarriers) {
  TempDir dir;
  // A genre longer than a record's 15 characters.
  dir.Write("musikart.dat", "Jazz\r\nElektronische Musik\r\n");
  const acceptance::Run run =
      Entry(dir, "select 107 0\n" + EnterDisc("Eins", "1") +
                     // The list shows the whole name, the record has 15 characters
                     // of it, so the next mask selects nothing; nothing chosen
                     // keeps the previous carrier's genre.
                     "expect selected 107 -1\n" + EnterDisc("Zwei", "2") + "select 107 1\n" +
                     EnterDisc("Drei", "3") + "expect selected 107 1\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // The second carrier has the cut genre although no line was selected in its mask.
  EXPECT_EQ(dir.Read("NEU.DB"), File({{.genre = "Elektronische M", .artist = "Eins", .title = "1"},
                                      {.genre = "Elektronische M", .artist = "Zwei", .title = "2"},
                                      {.genre = "Jazz", .artist = "Drei", .title = "3"}}));
}

// Control numbers belong to their dialog: 103 is the MC button in the mask but closes the genre
// dialog, where 102 adds the name. Coming back must refresh the genre list without emptying what
// was typed before.
TEST(TitleEntry, AGenreAddedFromTheMaskIsInItsListAndTheTypedMaskStays) {
  TempDir dir;
  dir.Write("musikart.dat", "Jazz\r\nRock\r\n");
  const acceptance::Run run =
      Entry(dir,
            "click 103\ntype 111 \"Morlands\"\ntype 112 \"Fallen\"\nclick 131\n"
            "expect dialog \"EINGABEMUSIKART\"\ntype 101 \"Rockabilly\"\nclick 102\n"
            "expect dialog \"MESSAGE1\"\nclick 802\nclick 103\n"
            "expect dialog \"PLATTENEINGABE\"\nexpect title " +
                Quote(kEntryTitle) +
                "\nexpect count 107 3\nexpect line 107 2 \"Rockabilly\"\n"
                "expect text 111 \"Morlands\"\nexpect text 112 \"Fallen\"\nexpect check 103 1\n"
                "select 107 2\nclick 115\n" +
                kSaved);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("musikart.dat"), "Jazz\r\nRock\r\nRockabilly\r\n");
  EXPECT_EQ(
      dir.Read("NEU.DB"),
      File({{.medium = "MC", .genre = "Rockabilly", .artist = "Morlands", .title = "Fallen"}}));
}

TEST(TitleEntry, F5PutsBackTheLastArtistOnceAlsoAfterTheDialogWasLeft) {
  TempDir dir;
  const acceptance::Run run =
      RunRfwin(dir.path(),
               OpenDatabase("neu") + "key F4\n" + EnterDisc("Morlands", "Fallen") +
                   "key F5\nexpect text 111 \"Morlands\"\n"
                   // The key is used up: the polls after typing leave the typed artist alone.
                   "type 111 \"Anders\"\nexpect text 111 \"Anders\"\nexpect text 111 \"Anders\"\n"
                   "click 117\n" +
                   ExpectMainWindow(DatabaseTitle("NEU.DB")) +
                   // The remembered artist outlives the dialog; it is the last one a save or the
                   // track button read, so "Anders", never read, is not it. The mask starts empty.
                   "key F4\nexpect text 111 \"\"\nexpect text 100 \" 2\"\nkey F5\n"
                   "expect text 111 \"Morlands\"\nclose\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // F5 only puts text into the mask, so the one carrier saved is still the whole file.
  EXPECT_EQ(dir.Read("NEU.DB"), File({{.artist = "Morlands", .title = "Fallen"}}));
}

// The Esc that ends the first dialog must be used up by it; were it still pending, the second
// dialog would close before "Bleibt" could be saved.
TEST(TitleEntry, EscLeavesTheDialogAndTheNextOneStaysOpen) {
  TempDir dir;
  const acceptance::Run run =
      RunRfwin(dir.path(), OpenDatabase("neu") + "key F4\ntype 111 \"Weg\"\nkey Esc\n" +
                               ExpectMainWindow(DatabaseTitle("NEU.DB")) +
                               "key F4\nexpect dialog \"PLATTENEINGABE\"\n"
                               "expect text 111 \"\"\n" +
                               EnterDisc("Bleibt", "Da") + "close\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), File({{.artist = "Bleibt", .title = "Da"}}));
  EXPECT_EQ(TraceLinesStartingWith(run, "Ende -> Dialog: "),
            (std::vector<std::string>{"Ende -> Dialog: EINGABE", "Ende -> Dialog: EINGABE"}));
}

// Takes the same way twice, by F4 and by menu 21: the error box, then the file dialog. The first
// round ends at the main window without a database; the second names one and goes straight on into
// the entry mask.
TEST(TitleEntry, WithoutADatabaseTheOpenDialogIsOfferedFirst) {
  TempDir dir;
  const acceptance::Run run = RunRfwin(
      dir.path(), "key F4\nexpect dialog \"FEHLER\"\nclick 1002\nfile \"\"\n" + ExpectMainWindow() +
                      "menu 21\nexpect dialog \"FEHLER\"\nclick 1002\nfile \"neu\"\n"
                      "expect dialog \"PLATTENEINGABE\"\nexpect text 100 \" 1\"\n" +
                      EnterDisc("Erst", "Jetzt") + "click 117\n" +
                      ExpectMainWindow(DatabaseTitle("NEU.DB")));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), File({{.artist = "Erst", .title = "Jetzt"}}));
  // Left by the first round, which gave up before a mask opened.
  EXPECT_TRUE(TraceHasLine(run, "Abbruch -> Dialog: EINGABE")) << run.trace;
}

// After menu 13 the copy is the current database. The next number is 2 because the copied carrier
// counts.
TEST(TitleEntry, AfterSaveAsNewCarriersGoToTheNewFile) {
  TempDir dir;
  dir.Write("ALT.DB", File({{.artist = "Alt", .title = "1"}}));
  const acceptance::Run run = RunRfwin(
      dir.path(), OpenDatabase("alt") + "menu 13\nfile \"kopie\"\n" +
                      ExpectMainWindow(DatabaseTitle("KOPIE.DB")) +
                      "key F4\nexpect text 100 \" 2\"\n" + EnterDisc("Neu", "2") + "close\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // A save still going to the old file would show here as a second carrier.
  EXPECT_EQ(dir.Read("ALT.DB"), File({{.artist = "Alt", .title = "1"}}));
  EXPECT_EQ(dir.Read("KOPIE.DB"),
            File({{.artist = "Alt", .title = "1"}, {.artist = "Neu", .title = "2"}}));
}

// --- tracks ---

const std::string kTrackTitle = DatabaseTitle("NEU.DB") + " - EINZELTITEL EINGEBEN";

// Edit 130 is track 1, 131 is track 2 and 134 is track 5. Tracks 3 and 4 were left blank and must
// stay so: a later track does not move up to fill a gap.
TEST(TrackEntry, TracksAreStoredInTheirPositionsAndCutTo30) {
  TempDir dir;
  const std::string long_title(35, 'L');
  const acceptance::Run run =
      Entry(dir,
            "type 111 \"Morlands\"\ntype 112 \"Fallen\"\nclick 118\n"
            "expect dialog \"PLATTENEINGABE2\"\nexpect title " +
                Quote(kTrackTitle) +
                "\nexpect text 101 \" 1\"\nexpect text 103 \"Morlands\"\n"
                "expect text 105 \"Fallen\"\nexpect focus 130\n"
                "type 130 \"Eins\"\ntype 131 " +
                Quote(long_title) +
                "\ntype 134 \"F\xC3\xBCnf\"\nclick 150\n"
                // The title entry opens again on the mask record, tracks and all.
                "expect dialog \"PLATTENEINGABE\"\nexpect text 111 \"Morlands\"\n"
                "click 115\n" +
                kSaved);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const Carrier stored = RecordAt(dir.Read("NEU.DB"), 1);
  EXPECT_EQ(stored.Text(Einzeltitel(1)), "Eins");
  EXPECT_EQ(stored.Text(Einzeltitel(2)), std::string(30, 'L'));
  EXPECT_EQ(stored.Text(Einzeltitel(3)), "");
  EXPECT_EQ(stored.Text(Einzeltitel(4)), "");
  // The script is UTF-8 but the file is in code page 437, where ü is the single byte 0x81.
  EXPECT_EQ(stored.Text(Einzeltitel(5)), "F\x81nf");
  EXPECT_EQ(stored.Text(Einzeltitel(18)), "");
  EXPECT_EQ(TraceLinesStartingWith(run, "Dialog: EINZELTITEL"),
            std::vector<std::string>{"Dialog: EINZELTITEL EINGEBEN"});
}

// Abbruch, button 152, takes the typed tracks into the mask record, while Esc and the close box
// drop them. None of the three writes the file; the later click 115 saves the carrier with or
// without the track.
TEST(TrackEntry, EscDropsTheTypedTracksAndAbbruchTakesThemOver) {
  const struct {
    const char* name;
    const char* leave;
    const char* trace;
    const char* track;
  } cases[] = {
      {"Esc", "key Esc\n", "Ende - Dialog: EINZELTITEL EINGEBEN", ""},
      {"close box", "close\n", "Ende - Dialog: EINZELTITEL EINGEBEN", ""},
      {"Abbruch", "click 152\n", "Abbruch - Dialog: EINZELTITEL EINGEBEN", "Neu"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const acceptance::Run run = Entry(
        dir, std::string("type 111 \"A\"\ntype 112 \"T\"\nclick 118\n") + "type 130 \"Neu\"\n" +
                 c.leave + "expect dialog \"PLATTENEINGABE\"\nclick 115\n" + kSaved);
    ASSERT_EQ(run.exitStatus, 0) << c.name << ": " << run.errors;
    EXPECT_EQ(RecordAt(dir.Read("NEU.DB"), 1).Text(Einzeltitel(1)), c.track) << c.name;
    EXPECT_TRUE(TraceHasLine(run, c.trace)) << c.name << "\n" << run.trace;
  }
}

// A blank first track must not be taken for an empty track list: "Zwei" in track 2 has to show
// when the dialog opens again and to survive button 152.
TEST(TrackEntry, ATrackListWithTrackOneBlankIsShownAndKeptByAbbruch) {
  TempDir dir;
  const acceptance::Run run =
      Entry(dir,
            "type 111 \"A\"\ntype 112 \"T\"\nclick 118\ntype 131 \"Zwei\"\nclick 150\n"
            "click 118\nexpect dialog \"PLATTENEINGABE2\"\nexpect text 130 \"\"\n"
            "expect text 131 \"Zwei\"\nclick 152\nclick 115\n" +
                kSaved);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(RecordAt(dir.Read("NEU.DB"), 1).Text(Einzeltitel(2)), "Zwei");
}

// Button 151 clears the tracks in the mask record as well as the edits. The Esc after it proves
// this: Esc drops changes made in the edits alone, so without the clearing the next opening would
// show "Eins" again.
TEST(TrackEntry, Button151EmptiesEditsAndTracksAtOnce) {
  TempDir dir;
  const acceptance::Run run =
      Entry(dir,
            "type 111 \"A\"\ntype 112 \"T\"\nclick 118\ntype 130 \"Eins\"\nclick 150\n"
            "click 118\nexpect text 130 \"Eins\"\nclick 151\nexpect text 130 \"\"\n"
            "expect focus 130\nkey Esc\nclick 118\nexpect text 130 \"\"\nkey Esc\n"
            "click 115\n" +
                kSaved);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(RecordAt(dir.Read("NEU.DB"), 1).Text(Einzeltitel(1)), "");
}

// Medium and genre carry over to the next mask, tracks must not: one left in the mask record would
// be saved unseen with the second carrier, whose track dialog is not opened here.
TEST(TrackEntry, TheNextCarrierStartsWithoutThePreviousTracks) {
  TempDir dir;
  const acceptance::Run run =
      Entry(dir,
            "type 111 \"A\"\ntype 112 \"1\"\nclick 118\ntype 130 \"Alt\"\nclick 150\n"
            "click 115\n" +
                kSaved + EnterDisc("B", "2"));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const std::string file = dir.Read("NEU.DB");
  // Checked as well, so that emptying the mask for the next carrier cannot come before the tracks
  // are written.
  EXPECT_EQ(RecordAt(file, 1).Text(Einzeltitel(1)), "Alt");
  EXPECT_EQ(RecordAt(file, 2).Text(Einzeltitel(1)), "");
}

}  // namespace
}  // namespace rf::acceptance
