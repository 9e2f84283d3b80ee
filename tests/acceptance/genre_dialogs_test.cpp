// The genre list as a person keeps it: adding genres (command 211), searching the list (221),
// choosing a hit and renaming or deleting it, and what "musikart.dat" holds afterwards.
#include "tests/acceptance/shell_test_support.h"

namespace rf::acceptance {
namespace {

using Genres = std::vector<std::string>;

const Genres kBuiltInSorted = {"Country", "Deutsch-Rock", "Folk",   "Independent",
                               "Jazz",    "Klassik",      "Metal",  "Pop",
                               "Punk",    "Reggae",       "Rock",   "Rythm & Blues",
                               "Soul",    "Tanzmusik",    "Techno", "Volksmusik"};

const std::string kChangeTitle = kBaseTitle + " - [] - MUSIKART ÄNDERN";

// Takes the genres by value, so the constant passed in stays unchanged. The new ones go to the end
// unsorted, because an addition is appended to the file while only the list box is sorted.
Genres With(Genres genres, std::initializer_list<std::string> more) {
  genres.insert(genres.end(), more);
  return genres;
}

// The steps that check every line of list box `id` (texts in UTF-8).
std::string ExpectList(int id, const Genres& lines) {
  const std::string list = std::to_string(id);
  // The count comes first because the line checks alone would not notice surplus lines after the
  // expected ones. With no lines at all, the count of 0 is the only check.
  std::string steps = "expect count " + list + " " + std::to_string(lines.size()) + "\n";
  for (std::size_t k = 0; k < lines.size(); ++k)
    steps += "expect line " + list + " " + std::to_string(k) + " " + Quote(lines[k]) + "\n";
  return steps;
}

// A box is shown with `text` (UTF-8) and answered with `button`.
std::string AnswerBox(const std::string& resource, int text_id, const std::string& text,
                      int button) {
  // The click must come last, since it answers the box whose resource and text are checked before
  // it. What appears afterwards is not checked here, so a caller that cares adds its own "expect
  // dialog".
  return "expect dialog " + Quote(resource) + "\nexpect text " + std::to_string(text_id) + " " +
         Quote(text) + "\nclick " + std::to_string(button) + "\n";
}

// Ends with the press of 102 and does not answer the box that follows. The caller continues with
// AnswerBox, or with a bare "click 802" when the text does not matter; after an empty name no box
// appears.
std::string AddGenre(const std::string& name) {
  return "type 101 " + Quote(name) + "\nclick 102\n";
}

// From the main window: the search dialog, a search for `text`, and its hit list.
std::string SearchFor(const std::string& text) {
  // Stops right after the search is started. Depending on the text, either the hit list or the
  // "nicht gefunden" box is then open, and the caller has to deal with it.
  return "menu 221\nexpect dialog \"SUCHENMUSIKART\"\nexpect focus 101\ntype 101 " + Quote(text) +
         "\nclick 102\n";
}

// A file of these genres (CP437) as the dialogs write it.
std::string GenreFile(const Genres& genres) {
  // The texts are not converted here, so a genre with an umlaut must be passed in as CP437, as
  // "Österreich"_cp is. Plain ASCII names are the same in both encodings.
  return CrLfLines(genres);
}

// 50 genres G01 ... G50: a full list.
Genres FullList() {
  Genres genres;
  // The zero pads the numbers to two digits: 9 gives "G09" and 10 gives "G10". The duplicate case
  // that types "g07" depends on this spelling.
  for (int n = 1; n <= 50; ++n)
    genres.push_back((n < 10 ? "G0" : "G") + std::to_string(n));
  return genres;
}

TEST(GenreDialogs, AddingAppendsTheGenreAndShowsItInTheSortedList) {
  TempDir dir;
  const std::string scenario =
      "menu 211\n"
      "expect dialog \"EINGABEMUSIKART\"\n"
      "expect focus 101\n" +
      ExpectList(105, kBuiltInSorted) + AddGenre("Rockabilly") +
      AnswerBox("MESSAGE1", 801, "Musikart <Rockabilly> wurde hinzugefügt!", 802) +
      "expect dialog \"EINGABEMUSIKART\"\n"
      "expect text 101 \"\"\n"
      "expect focus 101\n" +
      "expect line 105 10 \"Rock\"\nexpect line 105 11 \"Rockabilly\"\n"
      "expect line 105 12 \"Rythm & Blues\"\n" +
      // The dialog stays for the next genre.
      AddGenre("blues") + AnswerBox("MESSAGE1", 801, "Musikart <blues> wurde hinzugefügt!", 802) +
      "expect line 105 0 \"blues\"\nexpect line 105 1 \"Country\"\n"
      "expect count 105 18\n"
      "click 103\n" +
      ExpectMainWindow();
  // The qualified name is needed inside a TEST body: the fixture class inherits a member function
  // called Run from testing::Test, and that would hide the struct.
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // The built-in genres reached the empty file first, the new ones follow as typed.
  EXPECT_EQ(dir.Read("musikart.dat"), GenreFile(With(kBuiltInSorted, {"Rockabilly", "blues"})));
  // One "OK" stands for each press of 102 and "ABBRUCH" for leaving with 103. The parentheses
  // around the vector keep the preprocessor from splitting the macro's arguments at the commas
  // inside the braces.
  EXPECT_EQ(TraceAfter(run, MainLoopTrace(273, 211, 211)),
            (std::vector<std::string>{"MSG: OK", "MSG: OK", "MSG: ABBRUCH"}));
}

TEST(GenreDialogs, AGenreTheListHasInAnyCaseOrAFullListIsRefusedAndNothingIsWritten) {
  // The file needs the CP437 form, while the typed text and the message in the same case are
  // UTF-8. The case thus shows that "ö" and "Ö" count as the same letter across the two encodings.
  const std::string oesterreich = "Österreich"_cp;
  const struct {
    const char* what;
    std::string file;  // CP437; empty: the built-in genres, which reach the file on opening
    int lines;         // of the list, before and after
    std::string typed;
    std::string text;  // of the error box
  } cases[] = {
      {"small letters", "", 16, "rock", "Die Musikart <rock> existiert schon!"},
      {"capitals", "", 16, "ROCK", "Die Musikart <ROCK> existiert schon!"},
      {"umlauts upper-cased", GenreFile({oesterreich}), 1, "österreich",
       "Die Musikart <österreich> existiert schon!"},
      {"a 51st genre", GenreFile(FullList()), 50, "Neu",
       "Die Liste der Musikarten ist voll! Es sind höchstens 50 Musikarten möglich."},
      {"a full list is tested for duplicates first", GenreFile(FullList()), 50, "g07",
       "Die Musikart <g07> existiert schon!"},
  };
  for (const auto& c : cases) {
    // A fresh directory for each case keeps one case's file from becoming the next one's starting
    // list.
    TempDir dir;
    dir.Write("musikart.dat", c.file);
    // For an empty starting file the expected content is not empty: opening the dialog already
    // stores the built-in genres, and the refusal then adds nothing to them.
    const std::string file = c.file.empty() ? GenreFile(kBuiltInSorted) : c.file;
    const std::string shown = std::to_string(c.lines);
    // After a refusal the typed name stays in the edit so that it can be corrected, whereas a
    // successful addition clears it. The count is checked before and after to show that the list
    // kept its size.
    const std::string scenario = "menu 211\nexpect count 105 " + shown + "\n" + AddGenre(c.typed) +
                                 AnswerBox("FEHLER", 1001, c.text, 1002) +
                                 "expect dialog \"EINGABEMUSIKART\"\n"
                                 "expect focus 101\n"
                                 "expect text 101 " +
                                 Quote(c.typed) + "\nexpect count 105 " + shown + "\nclick 103\n" +
                                 ExpectMainWindow();
    const acceptance::Run run = RunRfwin(dir.path(), scenario);
    EXPECT_EQ(run.exitStatus, 0) << c.what << ": " << run.errors;
    EXPECT_EQ(dir.Read("musikart.dat"), file) << c.what;
  }
}

TEST(GenreDialogs, AnEmptyNameDoesNothingButOpeningKeepsTheBuiltInGenres) {
  TempDir dir;
  // The entry dialog is expected directly after the press of 102, with no box in between, so a
  // message for the empty name would fail the scenario.
  const std::string scenario = "menu 211\n" + AddGenre("") +
                               "expect dialog \"EINGABEMUSIKART\"\nexpect focus 101\n" +
                               ExpectList(105, kBuiltInSorted) + "click 103\n" + ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("musikart.dat"), GenreFile(kBuiltInSorted));
  // The press of 102 is traced as "OK" even though it added nothing, so this trace line is no
  // proof of an addition.
  EXPECT_EQ(TraceAfter(run, MainLoopTrace(273, 211, 211)),
            (std::vector<std::string>{"MSG: OK", "MSG: ABBRUCH"}));
}

// Two orders are at work. A list just loaded puts capitals before small letters, and an addition
// sorts it again without regard to case. It takes two runs to see both.
TEST(GenreDialogs, AfterARestartSmallLettersSortBehindCapitalsUntilTheNextAddition) {
  TempDir dir;
  dir.Write("musikart.dat", GenreFile({"Rock", "Jazz"}));
  // "blues" is shown ahead of "Jazz" at once, because the addition has just sorted the list. The
  // file still gets it as its last line.
  const acceptance::Run first =
      RunRfwin(dir.path(), "menu 211\n" + AddGenre("blues") + "click 802\n" +
                               ExpectList(105, {"blues", "Jazz", "Rock"}) + "click 103\n");
  EXPECT_EQ(first.exitStatus, 0) << first.errors;
  EXPECT_EQ(dir.Read("musikart.dat"), GenreFile({"Rock", "Jazz", "blues"}));

  // Uses the same directory, so this run loads what the first one wrote. "blues" now stands behind
  // "Rock", until adding "Ska" brings it back to the top.
  const acceptance::Run second =
      RunRfwin(dir.path(), "menu 211\n" + ExpectList(105, {"Jazz", "Rock", "blues"}) +
                               AddGenre("Ska") + "click 802\n" +
                               ExpectList(105, {"blues", "Jazz", "Rock", "Ska"}) + "click 103\n");
  EXPECT_EQ(second.exitStatus, 0) << second.errors;
  // The file keeps the order of entry through both runs; the sorting for display does not reach it
  // when a genre is added.
  EXPECT_EQ(dir.Read("musikart.dat"), GenreFile({"Rock", "Jazz", "blues", "Ska"}));
}

TEST(GenreDialogs, AFileWhoseLastLineHasNoLineEndGetsTheNewGenreOnALineOfItsOwn) {
  TempDir dir;
  // Written as a raw string because GenreFile would end the last line. If the missing line end
  // were not supplied first, the addition would run into "RockRockabilly".
  dir.Write("musikart.dat", "Blues\r\nRock");
  const acceptance::Run first =
      RunRfwin(dir.path(), "menu 211\n" + AddGenre("Rockabilly") + "click 802\nclick 103\n");
  EXPECT_EQ(first.exitStatus, 0) << first.errors;
  EXPECT_EQ(dir.Read("musikart.dat"), "Blues\r\nRock\r\nRockabilly\r\n");
  // Loads the file again to show that it reads back as three separate genres.
  const acceptance::Run second = RunRfwin(
      dir.path(), "menu 211\n" + ExpectList(105, {"Blues", "Rock", "Rockabilly"}) + "click 103\n");
  EXPECT_EQ(second.exitStatus, 0) << second.errors;
}

TEST(GenreDialogs, TheAddDialogIsLeftByItsButtonItsCloseBoxOrEsc) {
  const struct {
    const char* what;
    const char* step;
  } cases[] = {{"Abbruch", "click 103\n"}, {"close box", "close\n"}, {"Esc", "key Esc\n"}};
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("musikart.dat", GenreFile({"Jazz"}));
    // Typed but not added: nothing reaches the file.
    const std::string scenario =
        "menu 211\ntype 101 \"Ska\"\n" + std::string(c.step) + ExpectMainWindow();
    const acceptance::Run run = RunRfwin(dir.path(), scenario);
    EXPECT_EQ(run.exitStatus, 0) << c.what << ": " << run.errors;
    EXPECT_EQ(dir.Read("musikart.dat"), GenreFile({"Jazz"})) << c.what;
    // Each way out leaves the same single "ABBRUCH" and no "OK", so the close box and Esc are
    // handled like the button.
    EXPECT_EQ(TraceAfter(run, MainLoopTrace(273, 211, 211)),
              std::vector<std::string>{"MSG: ABBRUCH"})
        << c.what;
  }
}

TEST(GenreDialogs, HelpShowsTheTopicOfEachDialogAndGivesTheFocusBack) {
  TempDir dir;
  // The program looks for its help in the working directory, so the real help file is copied
  // there. The expected topics can then be compared with what the boxes show.
  dir.Write("rfwin.hlp", testing::ReadBytes(RF_SOURCE_DIR "/resources/rfwin.hlp"));
  const std::string entry = HelpTopic("$EINGABE-MUSIKART");
  const std::string search = HelpTopic("$MUSIKART SUCHEN");
  // An empty topic would let a help box without text pass, so the test stops here before the
  // scenario runs.
  ASSERT_FALSE(entry.empty());
  ASSERT_FALSE(search.empty());
  // Each dialog is asked for help by F1 and by button 104, and both must show the same topic.
  const std::string scenario =
      "menu 211\n"
      "key F1\n" +
      AnswerBox("HILFE", 101, entry, 102) +
      "expect dialog \"EINGABEMUSIKART\"\n"
      "expect focus 101\n"
      "click 104\n" +
      AnswerBox("HILFE", 101, entry, 102) +
      "expect dialog \"EINGABEMUSIKART\"\n"
      "click 103\n"
      "menu 221\n"
      "key F1\n" +
      AnswerBox("HILFE", 101, search, 102) +
      "expect dialog \"SUCHENMUSIKART\"\n"
      "expect focus 101\n"
      // The search's help ends on the edit even when its button had the focus.
      "click 104\n" +
      AnswerBox("HILFE", 101, search, 102) +
      "expect dialog \"SUCHENMUSIKART\"\n"
      "expect focus 101\n"
      "click 103\n" +
      ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
}

TEST(GenreDialogs, SearchingListsTheGenresThatContainTheTextInAnyCase) {
  const struct {
    std::string typed;
    Genres hits;
  } cases[] = {
      {"", kBuiltInSorted},
      {"ROCK", {"Deutsch-Rock", "Rock"}},  // and not Rythm & Blues
      {"musik", {"Tanzmusik", "Volksmusik"}},
      {"k", {"Deutsch-Rock", "Folk", "Klassik", "Punk", "Rock", "Tanzmusik", "Volksmusik"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // The selection of -1 means that no line is chosen when the hit list opens. Leaving takes two
    // presses of 103: the first returns to the search dialog, the second to the main window.
    const std::string scenario = SearchFor(c.typed) +
                                 "expect dialog \"AUSWAHLMUSIKART\"\n"
                                 "expect text 104 " +
                                 Quote("Suchbegriff: <" + c.typed + "> ...") +
                                 "\nexpect focus 101\nexpect selected 101 -1\n" +
                                 ExpectList(101, c.hits) +
                                 "click 103\n"
                                 "expect dialog \"SUCHENMUSIKART\"\n"
                                 "click 103\n" +
                                 ExpectMainWindow();
    const acceptance::Run run = RunRfwin(dir.path(), scenario);
    EXPECT_EQ(run.exitStatus, 0) << c.typed << ": " << run.errors;
    // Searching only reads: the empty file stays empty.
    EXPECT_EQ(dir.Read("musikart.dat"), "") << c.typed;
  }
}

TEST(GenreDialogs, ASearchWithoutAHitSaysSoAndTheSearchStaysOpen) {
  TempDir dir;
  // That Esc leaves the search open is shown by typing straight on in it. In the hit list the same
  // key does close the dialog and leads back to the search.
  const std::string scenario = SearchFor("Ska") +
                               AnswerBox("FEHLER", 1001, "Musikart <Ska> nicht gefunden!", 1002) +
                               "expect dialog \"SUCHENMUSIKART\"\n"
                               // Esc is no way out of the search; the next search finds something.
                               "key Esc\n"
                               "type 101 \"Jazz\"\nclick 102\n"
                               "expect dialog \"AUSWAHLMUSIKART\"\n" +
                               ExpectList(101, {"Jazz"}) +
                               "key Esc\n"
                               "expect dialog \"SUCHENMUSIKART\"\n"
                               "close\n" +
                               ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // Neither the failed search nor a hit list left without a choice may add a trace line.
  EXPECT_TRUE(TraceAfter(run, MainLoopTrace(273, 221, 221)).empty()) << run.trace;
}

TEST(GenreDialogs, AHitIsTakenByDoubleClickOrByTheButtonWithALineSelected) {
  TempDir dir;
  const std::string scenario = SearchFor("ROCK") +
                               // Without a selection the button does nothing.
                               "click 102\n"
                               "expect dialog \"AUSWAHLMUSIKART\"\n"
                               "select 101 1\n"
                               "expect dialog \"AUSWAHLMUSIKART\"\n"
                               "click 102\n"
                               "expect dialog \"AENDERNMUSIKART\"\n"
                               "expect title " +
                               Quote(kChangeTitle) +
                               "\n"
                               "expect text 101 \"Rock\"\n"
                               "expect focus 101\n"
                               "click 104\n"
                               "expect dialog \"SUCHENMUSIKART\"\n"
                               "click 102\n"
                               "dblclick 101 0\n"
                               "expect dialog \"AENDERNMUSIKART\"\n"
                               "expect text 101 \"Deutsch-Rock\"\n"
                               "close\n"
                               "expect dialog \"SUCHENMUSIKART\"\n"
                               "click 103\n" +
                               ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // The names appear in the order they were chosen, one for each opening of the change dialog; the
  // press without a selection leaves none.
  EXPECT_EQ(TraceAfter(run, MainLoopTrace(273, 221, 221)),
            (std::vector<std::string>{"Auswahl: Rock", "Auswahl: Deutsch-Rock"}));
  EXPECT_EQ(dir.Read("musikart.dat"), "");
}

// From the main window: all genres, line `line` of the hits double-clicked.
std::string ChangeLine(int line) {
  return SearchFor("") + "dblclick 101 " + std::to_string(line) +
         "\nexpect dialog \"AENDERNMUSIKART\"\n";
}

// Typed with the keyboard: the name the change dialog opens with, and one reached again by Tab,
// is replaced by what is typed; the entry takes genre after genre with Enter, 20 characters
// each at most.
TEST(GenreDialogs, TypedNamesReplaceTheShownOneAndStopAtTwentyCharacters) {
  TempDir dir;
  dir.Write("musikart.dat", GenreFile({"Rock", "Jazz"}));
  // "Psychedelic Rock 1960s" has 22 characters, so the last two are dropped and "Psychedelic Rock
  // 196" remains. "Soul" is typed over "Rock" and, after Tab and back, replaced by "Blues", so
  // only "Blues" is stored.
  const std::string scenario =
      ChangeLine(1) + "write \"Soul\"\nkey Tab\nkey Shift+Tab\nwrite \"Blues\"\n" +
      "expect text 101 \"Blues\"\nclick 102\nexpect dialog \"SUCHENMUSIKART\"\nclick 103\n" +
      "menu 211\nexpect dialog \"EINGABEMUSIKART\"\n"
      "write \"Psychedelic Rock 1960s\\n\"\n" +
      AnswerBox("MESSAGE1", 801, "Musikart <Psychedelic Rock 196> wurde hinzugefügt!", 802) +
      "write \"Soul\\n\"\n" +
      AnswerBox("MESSAGE1", 801, "Musikart <Soul> wurde hinzugefügt!", 802) + "click 103\n" +
      ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // The rename has written the list sorted, with "Blues" before "Jazz"; the two additions follow
  // in the order they were typed.
  EXPECT_EQ(dir.Read("musikart.dat"), GenreFile({"Blues", "Jazz", "Psychedelic Rock 196", "Soul"}));
}

TEST(GenreDialogs, RenamingStoresTheTypedNameWholeUpToTwentyCharacters) {
  const struct {
    std::string typed;
    Genres file;  // after the change, sorted with small letters among capitals
  } cases[] = {
      {"Psychedelic Rock 60s", {"Jazz", "Psychedelic Rock 60s"}},
      {"Psychedelic Rock 1960s", {"Jazz", "Psychedelic Rock 196"}},
      {"acid", {"acid", "Jazz"}},
      // A rename is taken as typed: neither an empty name nor a duplicate is refused.
      {"", {"", "Jazz"}},
      {"jazz", {"Jazz", "jazz"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("musikart.dat", GenreFile({"Rock", "Jazz"}));
    // The search dialog still holds the empty text, so the second "click 102" lists all genres
    // again and shows the new name in its place.
    const std::string scenario =
        ChangeLine(1) + "expect text 101 \"Rock\"\ntype 101 " + Quote(c.typed) +
        "\nclick 102\n"
        "expect dialog \"SUCHENMUSIKART\"\n"
        "click 102\n" +
        ExpectList(101, c.file) + "click 103\nclick 103\n" + ExpectMainWindow();
    const acceptance::Run run = RunRfwin(dir.path(), scenario);
    EXPECT_EQ(run.exitStatus, 0) << c.typed << ": " << run.errors;
    // Unlike an addition, a rename writes the whole list in sorted order, so "Rock" and "Jazz"
    // become "acid" and "Jazz". An empty name is stored as an empty line.
    EXPECT_EQ(dir.Read("musikart.dat"), GenreFile(c.file)) << c.typed;
  }
}

TEST(GenreDialogs, TheChangeDialogIsLeftByItsButtonItsCloseBoxOrEscWithoutAChange) {
  const struct {
    const char* what;
    const char* step;
  } cases[] = {{"Schließen", "click 104\n"}, {"close box", "close\n"}, {"Esc", "key Esc\n"}};
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("musikart.dat", GenreFile({"Rock", "Jazz"}));
    const std::string scenario = ChangeLine(1) + "type 101 \"Ska\"\n" + c.step +
                                 "expect dialog \"SUCHENMUSIKART\"\n"
                                 "click 102\n"
                                 "expect dialog \"AUSWAHLMUSIKART\"\n" +
                                 ExpectList(101, {"Jazz", "Rock"}) + "click 103\nclick 103\n" +
                                 ExpectMainWindow();
    const acceptance::Run run = RunRfwin(dir.path(), scenario);
    EXPECT_EQ(run.exitStatus, 0) << c.what << ": " << run.errors;
    // The file still has "Rock" before "Jazz". Had it been rewritten, even with the same names, it
    // would be sorted.
    EXPECT_EQ(dir.Read("musikart.dat"), GenreFile({"Rock", "Jazz"})) << c.what;
  }
}

TEST(GenreDialogs, DeletingAsksFirstAndNamesTheGenreAsItWasBeforeEditing) {
  TempDir dir;
  dir.Write("musikart.dat", GenreFile({"Rock", "Jazz", "Pop"}));
  const std::string question = "Soll die Musikart <Rock> \r\ngelöscht werden?";
  const std::string scenario = ChangeLine(2) +
                               "type 101 \"Anders\"\n"
                               "click 103\n"
                               "expect dialog \"JN\"\n"
                               "expect focus 1003\n" +
                               AnswerBox("JN", 1001, question, 1003) +
                               "expect dialog \"AENDERNMUSIKART\"\n"
                               "expect focus 101\n"
                               "click 103\n" +
                               AnswerBox("JN", 1001, question, 1002) +
                               AnswerBox("MESSAGE1", 801, "Musikart <Rock> wurde gelöscht!", 802) +
                               "expect dialog \"SUCHENMUSIKART\"\n"
                               "click 102\n" +
                               ExpectList(101, {"Jazz", "Pop"}) + "click 103\nclick 103\n" +
                               ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("musikart.dat"), GenreFile({"Jazz", "Pop"}));
}

TEST(GenreDialogs, DeletingTheLastGenreLeavesAnEmptyFileAndTheNextStartHasTheBuiltInOnes) {
  TempDir dir;
  dir.Write("musikart.dat", GenreFile({"Rock"}));
  // Within the same run the list stays empty, so even a search for the empty text finds nothing
  // and its message has nothing between the brackets.
  const std::string scenario = ChangeLine(0) + "click 103\nclick 1002\nclick 802\n" +
                               "expect dialog \"SUCHENMUSIKART\"\n"
                               "click 102\n" +
                               AnswerBox("FEHLER", 1001, "Musikart <> nicht gefunden!", 1002) +
                               "click 103\n" + ExpectMainWindow();
  const acceptance::Run first = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(first.exitStatus, 0) << first.errors;
  EXPECT_EQ(dir.Read("musikart.dat"), "");

  // A new start finds the empty file and falls back to the built-in genres.
  const acceptance::Run second = RunRfwin(
      dir.path(), SearchFor("") + ExpectList(101, kBuiltInSorted) + "click 103\nclick 103\n");
  EXPECT_EQ(second.exitStatus, 0) << second.errors;
}

TEST(GenreDialogs, AHitIsItsOwnEntryEvenWhenItsTextDoesNotReadBackWhole) {
  // Lines written by hand that the room of 20 cuts: one longer than the room, and one that
  // fills it with blanks after "Rock", beside "Rock" itself, which its cut text equals.
  const std::string long_genre = "Neue Deutsche Welle Rock";
  // Four letters and sixteen blanks make exactly 20 characters, so the name fits the room but
  // equals "Rock" once its trailing blanks are gone.
  const std::string padded_rock = "Rock" + std::string(16, ' ');
  TempDir dir;
  dir.Write("musikart.dat", GenreFile({padded_rock, long_genre, "Rock"}));
  const std::string scenario =
      SearchFor("") + ExpectList(101, {long_genre, "Rock", padded_rock}) +
      "dblclick 101 0\n"
      "expect dialog \"AENDERNMUSIKART\"\n"
      "expect text 101 " +
      Quote(long_genre) +
      "\n"
      "click 104\n"
      "click 102\n"
      "dblclick 101 2\n"
      "expect dialog \"AENDERNMUSIKART\"\n"
      "expect text 101 " +
      Quote(padded_rock) + "\nclick 103\n" +
      AnswerBox("JN", 1001, "Soll die Musikart <" + padded_rock + "> \r\ngelöscht werden?", 1002) +
      AnswerBox("MESSAGE1", 801, "Musikart <" + padded_rock + "> wurde gelöscht!", 802) +
      "expect dialog \"SUCHENMUSIKART\"\n"
      "click 103\n" +
      ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // Looking the entry up by its cut text could remove the plain "Rock" instead. The rest is
  // written back sorted, and the long name keeps all its 24 characters.
  EXPECT_EQ(dir.Read("musikart.dat"), GenreFile({long_genre, "Rock"}));
  // Only the trace shows the cut forms: the first 20 characters of the long name end in a blank,
  // which is dropped, and the padded name appears as "Rock".
  EXPECT_EQ(TraceLinesStartingWith(run, "Auswahl"),
            (std::vector<std::string>{"Auswahl: Neue Deutsche Welle", "Auswahl: Rock"}));
}

}  // namespace
}  // namespace rf::acceptance
