// The search engine over small databases: which carriers each criterion finds, what the search
// keeps for the dialog and the lists, its trace, and its totals; and one search read from the
// real search dialog's controls.
#include "search/search_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/text.h"
#include "records/database_sort.h"
#include "records/record_delete.h"
#include "search/ids/plattensuchen.h"
#include "shell/dialog_loop.h"
#include "store/file_replacement.h"
#include "tests/acceptance/in_process_app.h"
#include "tests/acceptance/records_test_support.h"

namespace rf::search {
namespace {

using acceptance::Disc;

// The criteria as a person types them (UTF-8); the search cleans and converts them.
struct Typed {
  // An empty text means the criterion is not given. The defaults let a case name just the fields
  // it needs.
  std::string medium{}, artist{}, title{}, track{}, label{};
};

// The result is filled by position, so the order here must follow the members of TypedCriteria.
// Converting at this point gives the search CP437 texts, the same encoding the dialog's texts are
// compared in.
TypedCriteria Criteria(const Typed& t) {
  return {Utf8ToCp437(t.medium), Utf8ToCp437(t.artist), Utf8ToCp437(t.title), Utf8ToCp437(t.track),
          Utf8ToCp437(t.label)};
}

class SearchEngine : public testing::InProcessApp {
 protected:
  // The empty first argument is the script of expected dialogs; a test that makes the program show
  // one needs a script, as SearchAfterChanges has.
  void SetUp() override { StartDisplay("", "search.txt"); }

  // Opens a database of these carriers.
  void Open(const std::vector<Disc>& discs) {
    std::string file;
    // The records are joined without anything between them, so a carrier's place in the list,
    // counted from 1, is its record number.
    for (const Disc& disc : discs)
      file += acceptance::Bytes(acceptance::Record(disc));
    OpenDatabase("S.DB", file);
  }

  // The hits stand in recordIndex from slot 1 on; slot 0 is skipped, and what lies behind hitCount
  // is not looked at. The result is a copy, so it outlasts the next search.
  std::vector<int> Hits() const {
    const auto& index = app_.records.recordIndex;
    return {index.begin() + 1, index.begin() + 1 + app_.search.hitCount};
  }
};

// Thirteen carriers that the cases tell apart.
const std::vector<Disc> kCollection = {
    {.medium = "CD",
     .artist = "The Morlands",
     .title = "Real Love",
     .label = "Tonwerk",
     .wert = 1000,
     .tracks = {"Intro", "Help"}},
    {.medium = "LP",
     .artist = "MORLANDS",
     .title = "Love Songs",
     .label = "tonwerk records",
     .tracks = {"Lovesong"}},
    {.medium = "Single", .artist = "Morlands Tribute", .title = "FÜR ELISE", .wert = 250},
    {.medium = "SINGLE", .artist = "Mor lands", .title = "STRASSE"},
    {.medium = "single", .artist = "Abba", .title = "Große Straße"},
    {.medium = "MAXI", .artist = "Abba", .title = "Waterloo"},
    {.medium = "MAXI-CD",
     .artist = "Abba",
     .title = "Live",
     .tracks = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                "16", "Yesterday (Live)"}},
    {},  // every field blank
    {.medium = "DAT", .artist = "morlands", .title = "Help!", .label = "Blank"},
    {.medium = "CD", .artist = "X", .title = "Love Me", .tracks = {"Hold"}},
    {.medium = "LP", .artist = "Y", .title = "Lovely", .tracks = {"Help"}},
    {.medium = "CD", .artist = "Z", .title = "Other", .tracks = {"Help"}},
    // "He" ends track 1 and "lp" starts track 2: no single title holds "help".
    {.medium = "CD", .title = "Love", .tracks = {std::string(28, 'x') + "He", "lp me"}},
};

// The medium must equal the whole field, the other criteria may occur anywhere in theirs. "morl"
// finds records 1, 2, 3 and 9 but not 4, whose "Mor lands" has a blank inside. Blanks typed at the
// end are dropped, those at the start count: " Love" finds "Real Love" and no title that begins
// with Love.
TEST_F(SearchEngine, FindsTheCarriersThatMatchEveryCriterionGivenInRecordOrder) {
  const struct {
    const char* what;
    // The case with the NUL passes its length, 8, because a string built from the bare literal
    // would end at the NUL.
    Typed typed;
    // Medium CD, title "love" and track "help" together leave only record 1, and records 10 to 13
    // each miss exactly one of the three: 10 and 13 the track, 11 the medium, 12 the title. A
    // criterion that was skipped would therefore add a hit.
    std::vector<int> hits;
  } cases[] = {
      {"a part of the artist, any case", {.artist = "morl"}, {1, 2, 3, 9}},
      {"blanks typed at the end count as none", {.artist = "morl   "}, {1, 2, 3, 9}},
      {"the typed room's NUL and what follows it",
       {.artist = std::string("morl \0 x", 8)},
       {1, 2, 3, 9}},
      {"a leading blank must occur", {.title = " Love"}, {1}},
      {"umlauts fold", {.title = "für"}, {3}},
      {"ß matches only ß", {.title = "straße"}, {5}},
      {"the medium in any case", {.medium = "Single"}, {3, 4, 5}},
      {"MAXI is not MAXI-CD", {.medium = "MAXI"}, {6}},
      {"MAXI-CD", {.medium = "MAXI-CD"}, {7}},
      {"the 17th track title", {.track = "yesterday"}, {7}},
      {"a run across two track titles is in neither", {.track = "help"}, {1, 11, 12}},
      {"medium, title and track title together",
       {.medium = "CD", .title = "love", .track = "help"},
       {1}},
      {"the label", {.label = "TONWERK"}, {1, 2}},
      {"all five",
       {.medium = "LP", .artist = "m", .title = "songs", .track = "love", .label = "rec"},
       {2}},
      {"no criterion: every carrier", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"nothing found", {.artist = "Queen"}, {}},
  };
  // Opened once for all cases, so each search must also clear away the result before it: the last
  // case has to go from thirteen hits to none.
  Open(kCollection);
  for (const auto& c : cases) {
    RunSearchFor(app_, Criteria(c.typed));
    EXPECT_EQ(Hits(), c.hits) << c.what;
  }
}

TEST_F(SearchEngine, KeepsTheTextsAsTypedAndTheCriteriaUpperCased) {
  Open(kCollection);
  // The medium leaves records 3, 4 and 5, the artist only 3, and the title drops that one too,
  // because "FÜR ELISE" has no blank before it. So no record is ever compared with the label.
  RunSearchFor(app_, Criteria({.medium = "Single",
                               .artist = "morl  ",
                               .title = " für",
                               .track = "",
                               .label = "Ton werk"}));
  const State& s = app_.search;
  // The blanks at the end are gone, while the leading blank of the title and the one inside the
  // label stay.
  EXPECT_EQ(s.artistText, "morl");
  EXPECT_EQ(s.titleText, " für"_cp.view());
  EXPECT_EQ(s.trackText, "");
  EXPECT_EQ(s.labelText, "Ton werk");
  // Upper-cased also where no record came to the test: no carrier came as far as the label.
  EXPECT_EQ(s.mediumCriterion, "SINGLE");
  // The upper-cased criteria are kept apart from the texts, which keep the case they were typed
  // in.
  EXPECT_EQ(s.artistCriterion, "MORL");
  EXPECT_EQ(s.titleCriterion, " FÜR"_cp.view());
  EXPECT_EQ(s.trackCriterion, "");
  EXPECT_EQ(s.labelCriterion, "TON WERK");
  EXPECT_EQ(s.hitCount, 0);
}

TEST_F(SearchEngine, CodesTheCriteriaGivenAndDescribesThemAsTyped) {
  const struct {
    Typed typed;
    std::string code, mode;
  } cases[] = {
      {{.medium = "CD", .artist = "Morlands"}, "AI", "CD-Morlands-"},
      {{.medium = "CD", .artist = "Morlands   "}, "AI", "CD-Morlands-"},
      {{.label = "Tonwerk"}, "L", "Tonwerk"},
      {{.medium = "MAXI-CD", .title = "Love", .track = "help"}, "ATE", "MAXI-CD-Love-help-"},
      {{.medium = "DAT", .artist = "a", .title = "b", .track = "c", .label = "d"},
       "AITEL",
       "DAT-a-b-c-d"},
      {{.artist = "    "}, "", ""},
      {{}, "", ""},
  };
  Open(kCollection);
  for (const auto& c : cases) {
    RunSearchFor(app_, Criteria(c.typed));
    EXPECT_EQ(app_.search.criteriaCode, c.code) << c.mode;
    EXPECT_EQ(app_.search.searchMode, c.mode);
  }
}

TEST_F(SearchEngine, TracesTheCriteriaAsTypedAndTheHitCount) {
  Open(kCollection);
  RunSearchFor(app_, Criteria({.medium = "CD", .artist = "morl ", .track = "Hölp"}));
  // Each criterion has its line even when it is empty, and the texts appear as typed, without the
  // blanks at the end. The ö that went in as CP437 is compared here as UTF-8.
  EXPECT_EQ(Trace(),
            (std::vector<std::string>{"Routine: SUCHEN... Suchbegriffe:", "Tonträgerart: CD",
                                      "Interpret   : morl", "Titel       : ", "Einzeltitel : Hölp",
                                      "Label       : ", "Anzahl gefundene Sätze:  0"}));
  // Empties the trace so that the last line read next belongs to the second search.
  trace_.str("");
  RunSearchFor(app_, {});
  EXPECT_EQ(Trace().back(), "Anzahl gefundene Sätze:  13");
}

TEST_F(SearchEngine, ShowsItIsSearchingInTheTitleAndEndsWithTheLastRecordRead) {
  Open(kCollection);
  // The hits are records 5, 6 and 7. The last record of the collection is none of them, which is
  // what tells "last read" from "last hit" below.
  RunSearchFor(app_, Criteria({.artist = "abba"}));
  EXPECT_EQ(app_.shell.windowTitle, "Rillenfix für Windows Suche..."_cp.view());
  EXPECT_EQ(app_.buffers.Arbeitssatz, acceptance::Record(kCollection.back()));
}

TEST_F(SearchEngine, TotalsTheValuesOfTheHits) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  const struct {
    // The values are in hundredths: 1000 + 250 gives 1250, shown as 12,50.
    std::vector<std::int64_t> werte;
    std::int64_t total;
    // The number is set right-aligned in nine places, so 999999,99 just fits. A longer one is
    // shown in full behind a percent sign. A total of zero or below gives an empty text.
    std::string text;
  } cases[] = {
      {{1000, 0, 250}, 1250, "    12,50 DM"},
      {{123450}, 123450, "  1234,50 DM"},
      {{99999999}, 99999999, "999999,99 DM"},
      {{99999999, 1}, 100000000, "%1000000,00 DM"},
      {{0, 0}, 0, ""},
      {{-500, 200}, -300, ""},
      {{500, -500}, 0, ""},
      // Beyond 64 bits: the total stays at the largest Wert and the text shows the exact sum.
      {{kMost, kMost}, kMost, "%184467440737095516,14 DM"},
      {{kLeast, -1}, kLeast, ""},
      // Past the end of 64 bits and back: the sum is exact throughout.
      {{kMost, 100, kLeast}, 99, "     0,99 DM"},
  };
  // In the case that passes the end and comes back, the largest value + 100 + the smallest value
  // is 99. Clamping after each addition would lose the 100 and end at -1, so the limit may be
  // applied only to the finished sum.
  for (const auto& c : cases) {
    std::string file;
    for (std::int64_t wert : c.werte)
      file += acceptance::Bytes(acceptance::Record({.artist = "Abba", .wert = wert}));
    // A record that does not match: its 777 would show in the total if the search added up more
    // than its hits.
    file += acceptance::Bytes(acceptance::Record({.artist = "Queen", .wert = 777}));
    OpenDatabase("T.DB", file);
    RunSearchFor(app_, Criteria({.artist = "abba"}));
    EXPECT_EQ(app_.search.totalValue, c.total) << c.text;
    EXPECT_EQ(app_.search.totalValueText, c.text);
  }
}

TEST_F(SearchEngine, NumbersTheHitsOfAFullDatabaseAcrossItsReads) {
  // Every record number as its artist: the hits for "327" are exactly the numbers holding it.
  std::string file;
  // Filled in ascending order, which is also the order the search has to deliver.
  std::vector<int> expected;
  for (int n = 1; n <= kMaxRecords; ++n) {
    // The artist tells which record was read, so a number that slips between two reads shows up as
    // a wrong hit.
    file += acceptance::Bytes(acceptance::Record({.artist = std::to_string(n)}));
    if (std::to_string(n).find("327") != std::string::npos)
      expected.push_back(n);
  }
  OpenDatabase("VOLL.DB", file);
  RunSearchFor(app_, Criteria({.artist = "327"}));
  EXPECT_EQ(Hits(), expected);
  RunSearchFor(app_, {});
  EXPECT_EQ(app_.search.hitCount, kMaxRecords);
  // Slot 0 is unused, so the index needs kMaxRecords + 1 slots for a search that finds everything.
  // The last one is checked because a miscount would show there.
  EXPECT_EQ(app_.records.recordIndex[kMaxRecords], kMaxRecords);
}

// Puts the text in the last track title and leaves the others blank, so that the match has to
// reach the end of the track list.
std::vector<std::string> LastTrack(const std::string& text) {
  std::vector<std::string> tracks(kTrackCount);
  tracks.back() = text;
  return tracks;
}

TEST(SearchTests, UpperCaseTheirCriterionAndMatchTheFieldWithoutItsTrailingBlanks) {
  using Test = bool (*)(const Carrier&, std::string&);
  // Thirty characters, the full width of the text fields used here, so no blanks at the end are
  // left to cut and a match must reach the last byte.
  const std::string thirty = "Abcdefghijklmnopqrstuvwxyz1234";
  const struct {
    const char* what;
    // The criterion is passed by reference and can change: the test function upper-cases it in
    // place.
    Test test;
    Disc disc;
    // These functions take the criterion as it is. Cutting the blanks typed at the end is left to
    // the search that calls them, which is why "cd " does not match the medium CD here, while the
    // field's own trailing blanks are ignored.
    std::string criterion;
    bool match;
  } cases[] = {
      {"medium equal", TestMedium, {.medium = "Maxi"}, "maxi", true},
      {"medium longer", TestMedium, {.medium = "MAXI-CD"}, "maxi", false},
      {"medium blank", TestMedium, {}, "cd", false},
      {"medium with a trailing blank", TestMedium, {.medium = "CD"}, "cd ", false},
      {"medium wider than the field", TestMedium, {.medium = "Single"}, "single single", false},
      {"a blank artist", TestArtist, {}, "a", false},
      {"a criterion's trailing blank is not in the text",
       TestArtist,
       {.artist = "Real Love"},
       "love ",
       false},
      {"the whole field", TestArtist, {.artist = thirty}, thirty, true},
      {"at the field's end", TestTitle, {.title = thirty}, "z1234", true},
      {"a title", TestTitle, {.title = "Für Elise"}, "ÜR E", true},
      {"a label", TestLabel, {.label = "Tonwerk"}, "werk", true},
      {"not a label", TestLabel, {.label = "Tonwerk"}, "werke", false},
      {"a track's end", TestTrack, {.tracks = {"", thirty}}, "1234", true},
      {"the last track's end", TestTrack, {.tracks = LastTrack(thirty)}, "z1234", true},
      {"track 18 alone", TestTrack, {.tracks = LastTrack("Zuletzt")}, "zuletzt", true},
      {"blank tracks", TestTrack, {}, "a", false},
  };
  for (const auto& c : cases) {
    // A new string for each case, because the call below writes to it.
    std::string criterion = Utf8ToCp437(c.criterion);
    EXPECT_EQ(c.test(acceptance::Record(c.disc), criterion), c.match) << c.what;
    // Holds for the cases without a match as well: a blank medium still turns "cd" into "CD".
    EXPECT_EQ(criterion, UpperCase(Utf8ToCp437(c.criterion))) << c.what;
  }
}

// The search as the search dialog starts it: the medium and the texts read from its controls.
TEST_F(SearchEngine, ReadsTheDialogsControlsAndFindsTextTypedWithBlanksAtTheEnd) {
  Open(kCollection);
  const gui::Handle dialog = shell::OpenDialog(app_, "PLATTENSUCHEN");
  namespace ids = plattensuchen;
  // Unchecked by hand, so that exactly one medium button is set when the criteria are read.
  gui::SetCheck(gui::GetControl(dialog, ids::kNoMedium), 0);
  gui::SetCheck(gui::GetControl(dialog, ids::kMedia[3]), 1);  // Single
  gui::SetWindowText(gui::GetControl(dialog, ids::kArtist), "morl  ");
  // A title of blanks alone must count as not given: the search below finds its carrier and the
  // code has no T.
  gui::SetWindowText(gui::GetControl(dialog, ids::kTitle), "  ");
  gui::SetWindowText(gui::GetControl(dialog, ids::kLabel), std::string(40, 'x'));
  const TypedCriteria typed = ReadCriteria(dialog);
  EXPECT_EQ(typed.medium, "Single");
  EXPECT_EQ(typed.label, std::string(ids::kCriterionRoom, 'x'));  // cut to the room

  // The long label would let no carrier through, so it is cleared before the search itself is
  // tried.
  gui::SetWindowText(gui::GetControl(dialog, ids::kLabel), "");
  RunSearch(app_, dialog);
  // Single alone would give records 3, 4 and 5; of these only the third has "morl" in its artist.
  EXPECT_EQ(Hits(), std::vector<int>{3});
  EXPECT_EQ(app_.search.artistText, "morl");
  EXPECT_EQ(app_.search.titleText, "");
  EXPECT_EQ(app_.search.searchMode, "Single-morl-");
  EXPECT_EQ(app_.search.criteriaCode, "AI");
  shell::CloseDialog(app_, dialog);
}

// The search keeps its mapping of the file from one search to the next while the file is
// unchanged; after each way the file changes, a search finds the records as they are now.
class SearchAfterChanges : public SearchEngine {
 protected:
  // The sort's closing notice.
  void SetUp() override { StartDisplay("expect dialog \"MESSAGE2\"\nclick 8002\n", "search.txt"); }

  // Searches in the same app each time, so whatever one search keeps of the file is there for the
  // next to reuse wrongly.
  std::vector<int> Find(const std::string& artist) {
    RunSearchFor(app_, Criteria({.artist = artist}));
    return Hits();
  }
};

TEST_F(SearchAfterChanges, FindsTheRecordsAsTheFileIsNowAfterEachChange) {
  const Disc abba{.medium = "CD", .artist = "Abba"};
  Open({{.medium = "LP", .artist = "Zappa"}, abba, {.medium = "MC", .artist = "Cale"}});
  EXPECT_EQ(Find("Abba"), (std::vector<int>{2}));
  EXPECT_EQ(Find("Abba"), (std::vector<int>{2})) << "the same file searched again";

  // Number 3 exists and is replaced: the carrier by Cale becomes a second one by Abba.
  SatzSchreiben(app_.database, 3, acceptance::Record(abba));
  EXPECT_EQ(Find("Abba"), (std::vector<int>{2, 3})) << "a record written over";
  // Number 4 is one past the last record, so this write lengthens the file.
  SatzSchreiben(app_.database, 4, acceptance::Record({.medium = "DAT", .artist = "Abba"}));
  EXPECT_EQ(Find("Abba"), (std::vector<int>{2, 3, 4})) << "a record added";

  // By medium: CD, CD, DAT, LP.
  records::DatenbankSortieren(app_);
  EXPECT_EQ(Find("Abba"), (std::vector<int>{1, 2, 3})) << "the file sorted";

  Carrier buffer;
  // The first of the three Abba records goes and the records behind it move down by one, so Zappa,
  // fourth after the sort, is found as 3 below.
  records::SatzLoeschen(app_, 1, buffer);
  EXPECT_EQ(Find("Abba"), (std::vector<int>{1, 2})) << "a record deleted";
  EXPECT_EQ(Find("Zappa"), (std::vector<int>{3}));

  // Files as long as the one before: only their records tell them apart.
  store::DatenbankErsetzen(app_.database, store::Backup::kNone, [](Database& fresh) {
    // Three records again, as many as the deletion left. A check of the file's length alone would
    // take the old records for current ones.
    for (const char* artist : {"Zappa", "Cale", "Zappa"})
      SatzSchreiben(fresh, NaechsterSatz(fresh), acceptance::Record({.artist = artist}));
  });
  EXPECT_EQ(Find("Abba"), (std::vector<int>{})) << "the file replaced";
  EXPECT_EQ(Find("Zappa"), (std::vector<int>{1, 3}));

  // Also three records, now under another name, so neither the length nor the record count gives
  // the change away.
  std::string other;
  for (const char* artist : {"Cale", "Abba", "Abba"})
    other += acceptance::Bytes(acceptance::Record({.artist = artist}));
  OpenDatabase("T.DB", other);
  EXPECT_EQ(Find("Abba"), (std::vector<int>{2, 3})) << "another database opened";
}

}  // namespace
}  // namespace rf::search
