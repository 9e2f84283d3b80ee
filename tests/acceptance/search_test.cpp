// Finding carriers as a collector does it: F6, the criteria, the result list, the browse through
// the hits, the list of every record and the change of one of them, and F8.
#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

// Plays text scenarios against the program in a temporary directory, then judges the exit status
// and, where needed, the trace and the database bytes. A test's steps mostly go to Search, which
// puts F6 and a check of the search dialog before them and the same check plus button 113 after
// them; InMainWindow adds opening the database and a final look at the main window. Steps given to
// Search must therefore end with the search dialog in front. The small collection below is shared,
// and the expectations depend on its order, values and spellings.
const std::string kSearchTitle = DatabaseTitle("NEU.DB") + " - SUCHKRITERIEN";
const std::string kResultTitle = DatabaseTitle("NEU.DB") + " - SUCHERGEBNIS";
const std::string kCriteria =
    "expect dialog \"PLATTENSUCHEN\"\nexpect title " + Quote(kSearchTitle) + "\n";
const std::string kNotFound = ConfirmError("Keine Datensätze mit dem Suchbegriff gefunden!");

// Opens NEU.DB made from `file`, plays `steps` from the main window and ends there.
acceptance::Run InMainWindow(const TempDir& dir, const std::string& file,
                             const std::string& steps) {
  dir.Write("NEU.DB", file);
  return RunRfwin(dir.path(),
                  OpenDatabase("neu") + steps + ExpectMainWindow(DatabaseTitle("NEU.DB")));
}

// F6, then `steps` in the search dialog and what follows it; "Abbruch" ends it.
acceptance::Run Search(const TempDir& dir, const std::string& file, const std::string& steps) {
  // The second kCriteria proves that the steps have come back to the search dialog, so that 113 is
  // clicked there and not in another window.
  return InMainWindow(dir, file, "key F6\n" + kCriteria + steps + kCriteria + "click 113\n");
}

// The count comes first so that surplus rows fail too, which the checks of single lines would
// miss. Two lines give "expect count 101 2" and checks of rows 0 and 1; an empty vector gives a
// count of 0 alone.
std::string Lines(const std::vector<std::string>& lines) {
  std::string steps = "expect count 101 " + std::to_string(lines.size()) + "\n";
  for (std::size_t k = 0; k < lines.size(); ++k)
    steps += "expect line 101 " + std::to_string(k) + " " + Quote(lines[k]) + "\n";
  return steps;
}

// The line a carrier has in the lists, as the tests write carriers.
std::string LineOf(const Disc& d) {
  // The width counts CP437 characters of one byte, not UTF-8 bytes: "Für immer" has 10 bytes in
  // UTF-8 but 9 in CP437, so it gets 21 blanks in a column of 30. The text must not be longer than
  // its column, because the difference is unsigned.
  auto cell = [](const std::string& text, std::size_t width) {
    return text + std::string(width - Utf8ToCp437(text).size(), ' ');
  };
  return cell(d.medium, 10) + " -> " + cell(d.genre, 15) + " -> " + cell(d.artist, 30) + " -> " +
         cell(d.title, 30);
}

const Disc kMorlands{.medium = "CD", .artist = "The Morlands", .title = "Für immer", .wert = 1000};
const Disc kCapitals{.medium = "Single", .artist = "MORLANDS", .title = "STRASSE"};
// The blank inside the artist keeps "morl" from matching, and the title has the blank before
// "Love" that "Love Songs" lacks.
const Disc kApart{.medium = "SINGLE", .artist = "Mor lands", .title = "Real Love", .wert = 250};
// Track 17 of 18.
std::vector<std::string> SeventeenthTrack(const std::string& title) {
  // The title lands at index 16 and the sixteen tracks before it stay empty, so a hit shows that
  // the search reaches far down the track list.
  std::vector<std::string> tracks(17);
  tracks.back() = title;
  return tracks;
}

const Disc kTribute{.medium = "MAXI-CD",
                    .artist = "Morlands Tribute",
                    .title = "Love Songs",
                    .tracks = SeventeenthTrack("Yesterday (Live)")};
const Disc kOther{.medium = "single", .artist = "Oktan", .title = "Weit"};

// The order fixes the record numbers 1 to 5 and with them the order of the hits. Changing or
// adding a carrier alters the counts and sums expected below.
std::string Collection() {
  return File({kMorlands, kCapitals, kApart, kTribute, kOther});
}

// Criteria narrow each other: in the row that combines them, 104 leaves kCapitals, kApart and
// kOther, "MORL" drops kApart and kOther, and "s" is found in STRASSE.
TEST(Search, CriteriaFindTheCarriersInRecordOrder) {
  const struct {
    const char* name;
    std::string criteria;  // steps in the search dialog
    std::vector<Disc> hits;
  } cases[] = {
      {"part of the artist in any case", "type 109 \"morl\"\n", {kMorlands, kCapitals, kTribute}},
      {"trailing blanks are no part of it",
       "type 109 \"morl  \"\n",
       {kMorlands, kCapitals, kTribute}},
      {"a leading blank is", "type 110 \" Love\"\n", {kApart}},
      {"umlauts fold", "type 110 \"FÜR\"\n", {kMorlands}},
      {"the medium in any case", "click 104\n", {kCapitals, kApart, kOther}},
      {"the whole medium", "click 106\n", {kTribute}},
      {"a track title", "type 117 \"yesterday\"\n", {kTribute}},
      {"all criteria together", "click 104\ntype 109 \"MORL\"\ntype 110 \"s\"\n", {kCapitals}},
      {"no criterion", "", {kMorlands, kCapitals, kApart, kTribute, kOther}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::vector<std::string> lines;
    for (const Disc& d : c.hits)
      lines.push_back(LineOf(d));
    const acceptance::Run run =
        Search(dir, Collection(),
               c.criteria + "click 111\nexpect dialog \"PLATTENAUSWAHL\"\nexpect title " +
                   Quote(kResultTitle) + "\nexpect focus 101\n" + Lines(lines) + "click 103\n");
    EXPECT_EQ(run.exitStatus, 0) << c.name << ": " << run.errors;
  }
}

// The artist "morl" alone would find three carriers; "straße" rules them all out, STRASSE
// included. The dialog that returns shows "morl" without the two blanks typed after it.
TEST(Search, WithoutAHitTheDialogComesBackWithTheTextsWithoutTrailingBlanks) {
  const struct {
    const char* name;
    std::string criteria, shown;
  } cases[] = {
      {"ß is not SS", "type 109 \"morl  \"\ntype 110 \"straße\"\n",
       "expect text 109 \"morl\"\nexpect text 110 \"straße\"\n"},
      {"MAXI is not MAXI-CD", "click 105\ntype 120 \"Label \"\n", "expect text 120 \"Label\"\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const acceptance::Run run =
        Search(dir, Collection(), c.criteria + "click 111\n" + kNotFound + kCriteria + c.shown);
    EXPECT_EQ(run.exitStatus, 0) << c.name << ": " << run.errors;
  }
}

// The dialog is left and opened again first, so the focus on 101 is that of a newly opened dialog;
// after the help it is on 109.
TEST(Search, HelpShowsItsTopicAndPutsTheFocusOnTheArtist) {
  TempDir dir;
  dir.Write("rfwin.hlp", testing::ReadBytes(RF_SOURCE_DIR "/resources/rfwin.hlp"));
  const std::string topic = HelpTopic("$PLATTEN SUCHEN");
  // HelpTopic returns an empty string for a key it does not find, and the scenario would then
  // expect an empty help text.
  ASSERT_FALSE(topic.empty());
  const acceptance::Run run =
      Search(dir, Collection(),
             "click 113\n" + ExpectMainWindow(DatabaseTitle("NEU.DB")) + "key F6\n" + kCriteria +
                 "expect focus 101\nkey F1\nexpect dialog \"HILFE\"\nexpect text 101 " +
                 Quote(topic) + "\nclick 102\n" + kCriteria + "expect focus 109\n");
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
}

// The value is the sum over the hits, in hundredths: 1000 + 250 gives 12,50 DM for all five
// carriers. One hit changes the wording, and a sum of zero leaves the amount blank, as for
// kCapitals and kTribute in the last case.
TEST(Search, TheSummarySaysHowManyOfHowManyAndTheirValue) {
  const struct {
    std::string criteria;
    std::string summary;
  } cases[] = {
      {"type 109 \"o\"\n",
       "<   5 Datensätze von  5 gefunden! -  Wert dieser Übersicht:     12,50 DM >"},
      {"type 109 \"The\"\n", "<   1 Datensatz von  5 gefunden! -  Wert:     10,00 DM >"},
      {"click 104\ntype 110 \"e\"\n",
       "<   3 Datensätze von  5 gefunden! -  Wert dieser Übersicht:      2,50 DM >"},
      {"type 109 \"r\"\ntype 110 \"s\"\n",
       "<   2 Datensätze von  5 gefunden! -  Wert dieser Übersicht:  >"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const acceptance::Run run =
        Search(dir, Collection(),
               c.criteria + "click 111\nexpect text 105 " + Quote(c.summary) + "\nclick 103\n");
    EXPECT_EQ(run.exitStatus, 0) << c.summary << ": " << run.errors;
  }
}

// Fifteen carriers; the artists of 4, 9 and 15 contain "Treffer".
std::string FifteenWithThreeHits() {
  std::string file;
  for (int n = 1; n <= 15; ++n) {
    // The gaps make a step to the next hit differ from a step to the next record: from 9 it leads
    // to 15, not 10.
    const bool hit = n == 4 || n == 9 || n == 15;
    file += Bytes(Record({.medium = "CD",
                          .artist = (hit ? "Treffer " : "Band ") + std::to_string(n),
                          .title = "Titel " + std::to_string(n)}));
  }
  return file;
}

// Row 1 is the second hit, record 9. Button 115 goes on to 15 and then wraps to 4; 116 goes back
// from 4 to 15.
TEST(Search, AChosenHitIsBrowsedAmongTheHitsAndTheSearchComesBack) {
  TempDir dir;
  const acceptance::Run run = Search(
      dir, FifteenWithThreeHits(),
      "type 109 \"treffer\"\nclick 111\nselect 101 1\nclick 102\n"
      "expect dialog \"PLATTENAUSGABE\"\nexpect text 100 \" 9\"\nexpect text 111 \"Treffer 9\"\n"
      "expect text 136 \"Suchmodus: <treffer->!\"\n"
      "click 115\nexpect text 100 \" 15\"\nclick 115\nexpect text 100 \" 4\"\n"
      "click 116\nexpect text 100 \" 15\"\nclick 121\n" +
          kCriteria + "expect text 109 \"treffer\"\n");
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_TRUE(TraceHasLine(run, "Datensatz:  9")) << run.trace;
}

TEST(Search, EscInTheResultListBringsBackTheSearchThatStaysOpen) {
  TempDir dir;
  const acceptance::Run run =
      Search(dir, Collection(),
             "type 109 \"Morlands\"\ntype 117 \"Yest\"\nclick 111\nexpect dialog "
             "\"PLATTENAUSWAHL\"\nkey Esc\n" +
                 kCriteria + "expect text 109 \"Morlands\"\nexpect text 117 \"Yest\"\n" +
                 // The dialog stays: the Esc is used up.
                 kCriteria + "click 113\n" + ExpectMainWindow(DatabaseTitle("NEU.DB")) +
                 // A new search forgets artist and title, not track title and label.
                 "key F6\n" + kCriteria + "expect text 109 \"\"\nexpect text 117 \"Yest\"\n");
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
}

// Rows count from 0 and records from 1, so row 9 is record 10. Unlike the summary of a search,
// this list writes a total of zero as 0,00 DM.
TEST(Search, ARecordChosenFromAllIsChangedAndTheSearchComesBack) {
  TempDir dir;
  const acceptance::Run run = Search(
      dir, FifteenWithThreeHits(),
      "click 112\nexpect dialog \"PLATTENAUSWAHL\"\nexpect count 101 15\n"
      "expect text 105 \"Wert dieser Übersicht:       0,00 DM\"\n"
      "select 101 9\nclick 102\nexpect dialog \"PLATTENAENDERN\"\nexpect text 100 \" 10\"\n"
      "type 111 \"Geändert\"\nclick 115\n" +
          ConfirmNotice("Datensatz wurde geändert!") + kCriteria +
          // Esc leaves the change dialog, and the search that comes back stays open.
          "click 112\ndblclick 101 0\nexpect dialog \"PLATTENAENDERN\"\nkey Esc\n" + kCriteria);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(RecordAt(dir.Read("NEU.DB"), 10).Text(kInterpret), Utf8ToCp437("Geändert"));
  EXPECT_TRUE(TraceHasLine(run, "Datensatz:  10")) << run.trace;
}

// A negative value lowers the total: 1000 + 250 - 50 = 1200, shown as 12,00 DM.
TEST(Search, TheListOfAllShowsTheTotalOfTheCollection) {
  TempDir dir;
  const acceptance::Run run =
      Search(dir, Collection() + Bytes(Record({.artist = "Schuld", .title = "Minus", .wert = -50})),
             "click 112\nexpect text 105 \"Wert dieser Übersicht:      12,00 DM\"\nclick 103\n");
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
}

TEST(Search, AnEmptyDatabaseIsNotSearched) {
  TempDir dir;
  const acceptance::Run run =
      InMainWindow(dir, "", "key F6\n" + ConfirmError("Keine Daten vorhanden!"));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
}

TEST(Browse, F8WithoutADatabaseOffersToOpenOne) {
  TempDir dir;
  const acceptance::Run run = RunRfwin(
      dir.path(),
      "key F8\n" +
          ConfirmError("Es wurde noch keine Datei angelegt! Bitte legen Sie unter dem Menüpunkt "
                       "<DATEI-NEU> eine neue Datei an oder öffnen Sie eine Datei!") +
          "file \"\"\n" + ExpectMainWindow());
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
}

// A failure in the middle of a search-result browse leaves its hits behind; F8 shows every
// record all the same.
TEST(Browse, F8AfterAFailedBrowseOfHitsWalksEveryRecord) {
  TempDir dir;
  std::filesystem::create_directory(dir / "PROBE.TMP");  // the delete cannot write its file
  // The failure ends in the main window, so Search with its closing check of the search dialog
  // does not fit here. F8 shows records 1 and 2 and steps back past 1 to 15; the leftover hits
  // would give 4 and 9.
  const acceptance::Run run = InMainWindow(
      dir, FifteenWithThreeHits(),
      "key F6\ntype 109 \"treffer\"\nclick 111\ndblclick 101 0\nexpect text 100 \" 4\"\n"
      "click 120\nexpect dialog \"PLATTENAENDERN\"\nclick 116\nclick 1002\n"
      "expect dialog \"FEHLER\"\nclick 1002\n" +
          ExpectMainWindow(DatabaseTitle("NEU.DB")) +
          "key F8\nexpect dialog \"PLATTENAUSGABE\"\nexpect text 100 \" 1\"\nclick 115\n"
          "expect text 100 \" 2\"\nclick 116\nclick 116\nexpect text 100 \" 15\"\nclick 121\n");
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // The failed delete must leave the database byte for byte as it was.
  EXPECT_EQ(dir.Read("NEU.DB"), FifteenWithThreeHits());
}

}  // namespace
}  // namespace rf::acceptance
