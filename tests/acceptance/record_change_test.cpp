// Changing and deleting a stored carrier as a person does it in the change dialog, played
// through the headless display in this process: the dialog is opened for a record the way the
// browse dialog and the search dialog's record list open it.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/failure.h"
#include "records/record_change.h"
#include "rfwin/app.h"
#include "store/record_store.h"
#include "tests/acceptance/in_process_app.h"
#include "tests/acceptance/records_test_support.h"
#include "tests/support/failure_of.h"

namespace rf::acceptance {
namespace {

// Plays scripted change and delete dialogs against a small database file, then checks how the
// dialog ended, the file's bytes, the backup and the trace. Start queues the whole scenario before
// anything runs; the steps are played only once a test calls SatzAendern. That call takes its
// input from the App: the open database, currentRecordNumber and the record in
// buffers.Arbeitssatz, which must belong together. The dialogs write their edits into that same
// buffer, so a test can see a buffer that differs from the file.
class RecordChange : public testing::InProcessApp {
 protected:
  // The database `name` holds `file`; the scenario plays from the change dialog of record n on.
  void Start(const std::string& file, int n, const std::string& scenario,
             const std::string& name = "NEU.DB") {
    StartDisplay(scenario, "change.txt");
    app_.shell.hilfePath = dir_ / "rfwin.hlp";
    // The genre list is filled in the order of kBuiltInGenres, which the scenarios rely on:
    // counted from 0, "Jazz" is entry 4, the selection expected for record 2.
    for (const std::string& genre : kBuiltInGenres)
      app_.genres.Musikartliste.push_back(Utf8ToCp437(genre));
    OpenDatabase(name, file);
    app_.currentRecordNumber = static_cast<std::int16_t>(n);
    // The dialog is handed a record already read, as its callers do it. The number and the buffer
    // have to name the same record, or a save would put one carrier's data in another's place.
    SatzLesen(app_.database, static_cast<std::int16_t>(n), app_.buffers.Arbeitssatz);
  }
};

// Five carriers, artists A1 to A5.
std::string FiveRecords() {
  // The records differ on purpose: 2 has a genre and a price, 3 a label, 5 two tracks and no
  // medium. Tests pick the number whose fields they need, so a change here reaches many
  // expectations.
  return File({{.medium = "CD", .artist = "A1", .title = "T1"},
               {.medium = "LP", .genre = "Jazz", .artist = "A2", .title = "T2", .wert = 200},
               {.medium = "MC", .artist = "A3", .title = "T3", .label = "L3"},
               {.medium = "DAT", .artist = "A4", .title = "T4"},
               {.artist = "A5", .title = "T5", .tracks = {"Eins", "Zwei"}}});
}

const std::string kChanged = ConfirmNotice("Datensatz wurde geändert!");

TEST_F(RecordChange, SavingOverwritesOnlyThatRecordInPlace) {
  const std::string title = DatabaseTitle("NEU.DB") + " - PLATTEN ÄNDERN";
  Start(FiveRecords(), 2,
        "expect dialog \"PLATTENAENDERN\"\nexpect title " + Quote(title) +
            "\nexpect text 100 \" 2\"\n"
            "expect check 102 1\nexpect selected 107 4\nexpect text 111 \"A2\"\n"
            "expect text 129 \"2,00\"\nexpect focus 101\n"
            "type 111 \"Anders\"\nclick 115\n" +
            kChanged);
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kSaved);
  std::string expected = FiveRecords();
  // Records have a fixed length and no header before them, so record 2 starts at byte (2 - 1) *
  // kRecordLength. Comparing the whole file afterwards also shows that records 1 and 3 to 5 kept
  // their bytes.
  expected.replace(
      kRecordLength, kRecordLength,
      Bytes(Record(
          {.medium = "LP", .genre = "Jazz", .artist = "Anders", .title = "T2", .wert = 200})));
  EXPECT_EQ(dir_.Read("NEU.DB"), expected);
  // The caller shows what was saved.
  EXPECT_EQ(app_.buffers.Arbeitssatz.Text(kInterpret), "Anders");
  const std::vector<std::string> trace = Trace();
  EXPECT_EQ(trace.front(), "Dialog: ÄNDERN - Plattentitel ändern");
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Datensatz-Nr.:  2"), trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Update Satz  2 durchgeführt!"), trace.end());
}

// The stored texts are shown selected when reached by an access key or Tab, so what is typed
// replaces them instead of joining them.
TEST_F(RecordChange, TypingAfterAnAccessKeyOrTabReplacesTheStoredText) {
  Start(FiveRecords(), 2,
        "key Alt+I\nwrite \"Anders\\tT9\"\nkey Alt+W\nwrite \"3,5\"\nkey Alt+S\n" + kChanged);
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kSaved);
  EXPECT_EQ(
      RecordAt(dir_.Read("NEU.DB"), 2),
      Record({.medium = "LP", .genre = "Jazz", .artist = "Anders", .title = "T9", .wert = 350}));
}

// Record 3 gets the medium, artist and title of record 1 and is still saved. The size check shows
// that it was overwritten and not appended, and the label "L3" shows that fields left alone
// survive.
TEST_F(RecordChange, AChangeMayMakeADuplicate) {
  Start(FiveRecords(), 3, "click 101\ntype 111 \"A1\"\ntype 112 \"T1\"\nclick 115\n" + kChanged);
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kSaved);
  const std::string file = dir_.Read("NEU.DB");
  EXPECT_EQ(file.size(), 5 * kRecordLength);
  EXPECT_EQ(RecordAt(file, 3),
            Record({.medium = "CD", .artist = "A1", .title = "T1", .label = "L3"}));
}

TEST_F(RecordChange, LabelAndTracksChangedTogetherAreSavedTogether) {
  // The label is typed before the track dialog opens and must still be there on return, so both
  // dialogs have to work on one record. Track k sits in control 129 + k: 131 turns "Zwei" into
  // "Zwo" and 132 adds a third track. The notice comes after the final click 115.
  Start(FiveRecords(), 5,
        "type 127 \"Neues Label\"\nclick 118\n"
        "expect dialog \"EINZELTITELAENDERN\"\nexpect text 101 \" 5\"\nexpect text 103 \"A5\"\n"
        "expect text 130 \"Eins\"\nexpect text 131 \"Zwei\"\n"
        "type 131 \"Zwo\"\ntype 132 \"Drei\"\nclick 150\n"
        "expect dialog \"PLATTENAENDERN\"\nexpect text 127 \"Neues Label\"\nclick 115\n" +
            kChanged);
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kSaved);
  EXPECT_EQ(RecordAt(dir_.Read("NEU.DB"), 5), Record({.artist = "A5",
                                                      .title = "T5",
                                                      .label = "Neues Label",
                                                      .tracks = {"Eins", "Zwo", "Drei"}}));
}

TEST_F(RecordChange, TracksEmptiedThenCancelledStayEmptyUntilTheChangeIsCancelled) {
  // Emptying the tracks takes effect on the working record at once, so leaving by 152 does not
  // bring them back and the second visit still finds them empty. The two visits end differently,
  // by 152 and by closing, which is why the trace must hold both an "Abbruch" and an "Ende" line.
  Start(FiveRecords(), 5,
        "click 118\nclick 151\nexpect text 130 \"\"\nclick 152\n"
        "expect dialog \"PLATTENAENDERN\"\nclick 118\nexpect text 130 \"\"\nclose\n"
        "expect dialog \"PLATTENAENDERN\"\nclick 117\n");
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kCancelled);
  EXPECT_EQ(dir_.Read("NEU.DB"), FiveRecords());
  // The caller's record holds what the dialogs made of it; the file does not.
  EXPECT_EQ(app_.buffers.Arbeitssatz.Text(Einzeltitel(1)), "");
  const std::vector<std::string> trace = Trace();
  for (const char* line :
       {"Abbruch - Dialog: ÄNDERN EINZELTITEL", "Ende - Dialog: ÄNDERN EINZELTITEL",
        "Abbruch - Dialog: ÄNDERN - Plattentitel ändern"})
    EXPECT_NE(std::find(trace.begin(), trace.end(), line), trace.end()) << line;
}

TEST_F(RecordChange, EscInTheTrackChangeDialogIsAbbruchAndInTheChangeDialogTheCloseBox) {
  // Text merely typed into a track is dropped on Esc: the second visit shows "Eins" again, unlike
  // tracks emptied with button 151.
  Start(FiveRecords(), 5,
        "click 118\ntype 130 \"Weg\"\nkey Esc\nexpect dialog \"PLATTENAENDERN\"\n"
        "click 118\nexpect text 130 \"Eins\"\nclick 152\ntype 111 \"Weg\"\nkey Esc\n");
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kCancelled);
  EXPECT_EQ(dir_.Read("NEU.DB"), FiveRecords());
}

TEST_F(RecordChange, ABlankArtistIsRefusedAndTheStoredRecordShownAgain) {
  // The new title is lost along with the blank artist: the refusal puts the stored record back in
  // the mask, so "T1" is shown and not "Neu".
  Start(FiveRecords(), 1,
        "type 112 \"Neu\"\ntype 111 \"\"\nclick 115\n" +
            ConfirmError("Die Felder <Interpret> und <Titel> müssen Eingaben enthalten!") +
            "expect dialog \"PLATTENAENDERN\"\nexpect text 111 \"A1\"\nexpect text 112 \"T1\"\n"
            "click 117\n");
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kCancelled);
  EXPECT_EQ(dir_.Read("NEU.DB"), FiveRecords());
}

TEST_F(RecordChange, APriceShownBehindPercentIsSavedUnchanged) {
  const std::string file = File({{.artist = "Teuer", .title = "Sammlerstück", .wert = 12345678}});
  // 12345678 hundredths are shown as "%123456,78". The mask's text has to be read back with its
  // percent sign to the same amount, or an untouched price would change on saving.
  Start(file, 1, "expect text 129 \"%123456,78\"\nclick 115\n" + kChanged);
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kSaved);
  EXPECT_EQ(dir_.Read("NEU.DB"), file);
}

TEST_F(RecordChange, TheLargestAndSmallestPricesAreSavedUnchanged) {
  // An import stores every amount a record can hold; a change of another field keeps it.
  const std::string file =
      File({{.artist = "Hoch", .title = "T", .wert = std::numeric_limits<std::int64_t>::max()},
            {.artist = "Tief", .title = "T", .wert = std::numeric_limits<std::int64_t>::min()}});
  // One scenario serves two calls of SatzAendern, the first for the maximum and the second for the
  // minimum. All digits must survive, down to the last hundredth, so a detour through floating
  // point would fail here.
  Start(file, 1,
        "expect text 129 \"%92233720368547758,07\"\nclick 115\n" + kChanged +
            "expect text 129 \"%-92233720368547758,08\"\nclick 115\n" + kChanged);
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kSaved);
  // The second call needs both the number and the buffer moved on to record 2; otherwise it would
  // show the first record again.
  app_.currentRecordNumber = 2;
  SatzLesen(app_.database, 2, app_.buffers.Arbeitssatz);
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kSaved);
  EXPECT_EQ(dir_.Read("NEU.DB"), file);
}

TEST_F(RecordChange, AMediumNoButtonNamesIsKeptWhenAnotherFieldIsChanged) {
  // An import keeps media of its own ("Video"); the mask can show none of its buttons on.
  Start(File({{.medium = "Video", .artist = "A", .title = "T"}}), 1,
        "expect check 101 0\nexpect check 121 0\ntype 127 \"Neu\"\nclick 115\n" + kChanged);
  // With no medium button on, saving must leave the stored medium alone instead of writing a blank
  // one.
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kSaved);
  EXPECT_EQ(dir_.Read("NEU.DB"),
            File({{.medium = "Video", .artist = "A", .title = "T", .label = "Neu"}}));
}

TEST_F(RecordChange, DeletingAnsweredNoDropsTheEditsAndShowsTheStoredRecord) {
  // The question opens with the focus on No (1003), so a stray Enter does not choose deletion.
  // After No the mask shows "A3" again, not the typed "Weg".
  Start(FiveRecords(), 3,
        "type 111 \"Weg\"\nclick 116\nexpect dialog \"JN\"\n"
        "expect text 1001 \"Datensatz Nr.  3 löschen?\"\nexpect focus 1003\nclick 1003\n"
        "expect dialog \"PLATTENAENDERN\"\nexpect text 111 \"A3\"\nclick 117\n");
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kCancelled);
  EXPECT_EQ(dir_.Read("NEU.DB"), FiveRecords());
  EXPECT_FALSE(dir_.Exists("DATEI.BAK"));
}

const std::string kDeleteThird =
    "click 116\nclick 1002\n" + ConfirmNotice("Datensatz Nr.  3 wurde gelöscht!");

TEST_F(RecordChange, DeletingRecordThreeOfFiveKeepsTheOldFileAsBackup) {
  Start(FiveRecords(), 3, kDeleteThird);
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kDeleted);
  const std::string old = FiveRecords();
  // Records 1 and 2 are the bytes before 2 * kRecordLength, records 4 and 5 those from 3 *
  // kRecordLength on; the later ones move up by one place.
  EXPECT_EQ(dir_.Read("NEU.DB"), old.substr(0, 2 * kRecordLength) + old.substr(3 * kRecordLength));
  EXPECT_EQ(dir_.Read("DATEI.BAK"), old);
  EXPECT_EQ(SatzAnzahl(app_.database), 4);
  // The exact set of names also shows that the work file PROBE.TMP is not left behind.
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"NEU.DB", "DATEI.BAK"}));
  const std::vector<std::string> trace = Trace();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Löschen Satz  3 durchgeführt!"), trace.end());
}

TEST_F(RecordChange, DeletingTheOnlyRecordLeavesAnEmptyFile) {
  const std::string file = File({{.artist = "Einzig", .title = "Da"}});
  Start(file, 1, "click 116\nclick 1002\n" + ConfirmNotice("Datensatz Nr.  1 wurde gelöscht!"));
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kDeleted);
  EXPECT_EQ(dir_.Read("NEU.DB"), "");
  EXPECT_EQ(dir_.Read("DATEI.BAK"), file);
}

TEST_F(RecordChange, ADeleteThatFailsKeepsTheDatabaseTheOldBackupAndTheDatabaseOpen) {
  // A directory where the work file belongs cannot be written.
  std::filesystem::create_directory(dir_ / "PROBE.TMP");
  dir_.Write("DATEI.BAK", "die alte Sicherung");
  // No notice is scripted after the Yes, because the failure leaves SatzAendern as an exception
  // and is not shown by the dialog.
  Start(FiveRecords(), 3, "click 116\nclick 1002\n");
  EXPECT_THROW(records::SatzAendern(app_), platform::Failure);
  EXPECT_EQ(dir_.Read("NEU.DB"), FiveRecords());
  EXPECT_EQ(dir_.Read("DATEI.BAK"), "die alte Sicherung");
  // The caller goes on using the database after catching the failure, so it must be open again
  // with all five records.
  ASSERT_TRUE(DatenbankOffen(app_.database));
  EXPECT_EQ(SatzAnzahl(app_.database), 5);
}

TEST_F(RecordChange, ADatabaseOpenedAsTheWorkFileIsNotDeletedFrom) {
  // Left behind as the only copy, it is what a person opens to get the records back.
  dir_.Write("DATEI.BAK", "die alte Sicherung");
  // The database itself bears the work file's name here, so writing a work file would destroy the
  // records being copied. The delete must fail before it touches either file, and the failure
  // names PROBE.TMP.
  Start(FiveRecords(), 3, "click 116\nclick 1002\n", "PROBE.TMP");
  const platform::Failure failure = testing::FailureOf([&] { records::SatzAendern(app_); });
  EXPECT_EQ(failure.name(), "PROBE.TMP");
  EXPECT_EQ(dir_.Read("PROBE.TMP"), FiveRecords());
  EXPECT_EQ(dir_.Read("DATEI.BAK"), "die alte Sicherung");
  ASSERT_TRUE(DatenbankOffen(app_.database));
  EXPECT_EQ(SatzAnzahl(app_.database), 5);
}

TEST_F(RecordChange, DeletingDuringASearchResultLeavesTheHitsToTheBrowse) {
  Start(FiveRecords(), 3, kDeleteThird);
  app_.search.filterMode = "FILTER";
  app_.search.hitCount = 2;
  // Hit 1 is the record being deleted and hit 2 is record 5, which becomes record 4 in the file.
  // The index still says 3 and 5 afterwards: whoever calls SatzAendern has to correct the hit list
  // on kDeleted.
  app_.records.recordIndex[1] = 3;
  app_.records.recordIndex[2] = 5;
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kDeleted);
  EXPECT_EQ(app_.search.hitCount, 2);
  EXPECT_EQ(app_.records.recordIndex[1], 3);
  EXPECT_EQ(app_.records.recordIndex[2], 5);
}

TEST_F(RecordChange, ARecordTheFileDoesNotHoldIsNeitherSavedNorDeleted) {
  // The browse shows an empty record once the last one is gone.
  const std::string none = ConfirmError("Keine Daten vorhanden!");
  // Record 6 lies just behind the last of five. Artist and title are filled in so that the refusal
  // cannot come from the check for blank fields. Both refusals leave the dialog open, and 117 ends
  // it.
  Start(FiveRecords(), 6,
        "type 111 \"Neu\"\ntype 112 \"Satz\"\nclick 115\n" + none + "click 116\nclick 1002\n" +
            none + "click 117\n");
  dir_.Write("DATEI.BAK", "die alte Sicherung");
  EXPECT_EQ(records::SatzAendern(app_), records::ChangeEnd::kCancelled);
  // An unchanged file shows that saving did not append the new carrier as a sixth record.
  EXPECT_EQ(dir_.Read("NEU.DB"), FiveRecords());
  EXPECT_EQ(dir_.Read("DATEI.BAK"), "die alte Sicherung");
}

}  // namespace
}  // namespace rf::acceptance
