// Stepping through the carriers as a person does it in the browse dialog, played through the
// headless display in this process: every record, or the hits of a search, with the tracks and
// the change dialog on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rfwin/app.h"
#include "search/browse.h"
#include "store/record_store.h"
#include "tests/acceptance/in_process_app.h"
#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

using search::BrowseDialog;
using search::BrowseEnd;

// The filter text of a search, which Hits stores in the app. The browse is expected to show it
// between "Suchmodus: <" and ">!" in control 136, so the two constants must change together.
const std::string kSearchMode = "CD-Morlands-";
const std::string kModeLine = "Suchmodus: <CD-Morlands->!";

// Records 1 to count: artist An, title Tn, the genre of list line n % 16, one track.
std::string Numbered(int count) {
  // The records are joined end to end, so the position in the string gives the record number. For
  // the largest file used here, 32,767 records of 892 bytes, that is 29,228,164 bytes, and
  // reserving them up front avoids repeated regrowth.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(count) * kRecordLength);
  for (int n = 1; n <= count; ++n) {
    const std::string k = std::to_string(n);
    bytes += Bytes(Record({.medium = "CD",
                           .genre = kBuiltInGenres[static_cast<std::size_t>(n % 16)],
                           .artist = "A" + k,
                           .title = "T" + k,
                           .tracks = {"Lied " + k}}));
  }
  return bytes;
}

// The browse shows record `number`, which holds the carrier first stored as record `carrier`.
std::string Shows(int number, int carrier) {
  // The number is expected with a blank in front, the artist without one. Shows(8, 9) asks for "
  // 8" in control 100 and "A9" in control 111, which is how a record that moved up after a
  // deletion is told from one that was always there.
  return "expect text 100 \" " + std::to_string(number) + "\"\nexpect text 111 \"A" +
         std::to_string(carrier) + "\"\n";
}
// For files in which nothing has been deleted, where record n still holds carrier n.
std::string Shows(int number) {
  return Shows(number, number);
}

std::string Click(int id) {
  return "click " + std::to_string(id) + "\n";
}

// The fixture for the tests below. A test calls Start, then Hits if it wants a search result, and
// last BrowseDialog, which plays the whole scenario prepared beforehand; expectations on the app's
// state follow once it has returned.
class Browse : public testing::InProcessApp {
 protected:
  // NEU.DB holds `file`; the scenario plays from the browse dialog on record n among all
  // records, as the main menu starts it.
  void Start(const std::string& file, int n, const std::string& scenario) {
    StartDisplay(scenario, "browse.txt");
    // The list in memory holds CP437 text while the built-in names are UTF-8, hence the
    // conversion. Their order is kept, so the list lines match the indexes used by Numbered.
    for (const std::string& genre : kBuiltInGenres)
      app_.genres.Musikartliste.push_back(Utf8ToCp437(genre));
    OpenDatabase("NEU.DB", file);
    app_.currentRecordNumber = static_cast<std::int16_t>(n);
    app_.records.fillGenreList = true;
  }

  // Then the browse walks through these hits of a search from the one at `position`, as the
  // search dialog starts it from its result list.
  void Hits(const std::vector<int>& hits, int position) {
    // This value marks the walk as one through hits; without a call of Hits the mode stays empty,
    // as the Excursions test checks.
    app_.search.filterMode = "FILTER";
    app_.search.searchMode = kSearchMode;
    // The record index counts from 1, so hits[0] goes to entry 1 and entry 0 is left alone. With
    // 32,767 hits the last one lands in entry 32,767.
    for (std::size_t k = 0; k < hits.size(); ++k)
      app_.records.recordIndex[k + 1] = static_cast<std::int16_t>(hits[k]);
    app_.search.hitCount = static_cast<int>(hits.size());
    app_.search.hitPosition = static_cast<std::int16_t>(position);
    // `position` counts from 1 as well and must lie within the hits: for {4, 9, 15} and position 2
    // the current record becomes 9. Zero or an empty list would read outside the vector.
    app_.currentRecordNumber = static_cast<std::int16_t>(hits[position - 1]);
  }

  // Reads the hits back in the form Hits was given them, entries 1 to hitCount, so that a
  // deletion's effect on both the count and the renumbered entries shows in one comparison.
  std::vector<int> HitsLeft() const {
    std::vector<int> hits;
    for (int k = 1; k <= app_.search.hitCount; ++k)
      hits.push_back(app_.records.recordIndex[static_cast<std::size_t>(k)]);
    return hits;
  }

  bool Traced(const std::string& line) const {
    const std::vector<std::string> trace = Trace();
    // The whole line has to match, including the two blanks before a one-digit number.
    return std::find(trace.begin(), trace.end(), line) != trace.end();
  }
};

// The hits of a search that found all records: position and record number are then equal, which
// takes the walk up to the 16-bit limit on both at once.
std::vector<int> Every(int count) {
  std::vector<int> all;
  for (int n = 1; n <= count; ++n)
    all.push_back(n);
  return all;
}

struct Walk {
  const char* name;
  int records;
  std::vector<int> hits;                   // empty: every record
  int start;                               // the position among the hits, or the record number
  std::vector<std::pair<int, int>> steps;  // the button, then the record shown
};
// GoogleTest finds this overload through the type's namespace and prints the case by its name in a
// failure message, where it would otherwise dump the bytes of the struct.
void PrintTo(const Walk& c, std::ostream* out) {
  *out << c.name;
}

class Walking : public Browse, public ::testing::WithParamInterface<Walk> {};

TEST_P(Walking, StepsRoundBothEnds) {
  const Walk& w = GetParam();
  // The record shown first: the position is looked up among the hits, or taken as the record
  // number itself when there are none. Start 2 in {4, 9, 15} gives record 9, start 1 without hits
  // gives record 1.
  const int first = w.hits.empty() ? w.start : w.hits[static_cast<std::size_t>(w.start - 1)];
  std::string scenario = "expect dialog \"PLATTENAUSGABE\"\n" + Shows(first);
  for (const auto& [button, shown] : w.steps)
    scenario += Click(button) + Shows(shown);
  // The closing click on 121 belongs to the scenario because BrowseDialog returns only when the
  // dialog ends; its result then proves that the walk got to that last step.
  Start(Numbered(w.records), first, scenario + Click(121));
  if (!w.hits.empty())
    Hits(w.hits, w.start);
  EXPECT_EQ(BrowseDialog(app_), BrowseEnd::kCancelled);
}

// Button numbers of the browse dialog. They hold for this dialog alone: in PLATTENAENDERN, 116
// deletes the record and 117 cancels.
constexpr int kNext = 115, kPrevious = 116, kFirst = 117, kLast = 118;

INSTANTIATE_TEST_SUITE_P(
    Browse, Walking,
    ::testing::Values(
        Walk{"ThreeRecords",
             3,
             {},
             1,
             {{kNext, 2}, {kNext, 3}, {kNext, 1}, {kPrevious, 3}, {kFirst, 1}, {kLast, 3}}},
        Walk{"OneRecord", 1, {}, 1, {{kNext, 1}, {kPrevious, 1}, {kLast, 1}}},
        Walk{"ThreeHitsFromTheSecond",
             15,
             {4, 9, 15},
             2,
             {{kNext, 15}, {kNext, 4}, {kPrevious, 15}, {kFirst, 4}, {kLast, 15}}},
        Walk{"OneHit", 5, {2}, 1, {{kNext, 2}, {kPrevious, 2}, {kFirst, 2}, {kLast, 2}}},
        // One past the last 16-bit record number wraps to 1, not below 0.
        Walk{"AsManyRecordsAsAFileHolds",
             kMaxRecords,
             {},
             kMaxRecords,
             {{kNext, 1}, {kPrevious, kMaxRecords}, {kFirst, 1}, {kLast, kMaxRecords}}},
        Walk{"AsManyHitsAsAFileHolds",
             kMaxRecords,
             Every(kMaxRecords),
             kMaxRecords,
             {{kNext, 1}, {kPrevious, kMaxRecords}}}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

TEST_F(Browse, ShowsEveryFieldOfTheCarrierInItsOwnControls) {
  // The price is given in hundredths, so 1250 must appear as "12,50". The two remarks share
  // control 114, where each line ends with CR LF and an empty third line follows them.
  const std::string file = File({{.medium = "DAT",
                                  .genre = "Jazz",
                                  .artist = "Morlands",
                                  .title = "Fallen",
                                  .year = "1994",
                                  .recording = "live",
                                  .label = "Tonwerk",
                                  .remark1 = "erste",
                                  .remark2 = "zweite",
                                  .wert = 1250}});
  Start(file, 1,
        "expect dialog \"PLATTENAUSGABE\"\nexpect check 132 1\nexpect check 101 0\n"
        "expect selected 107 4\nexpect text 111 \"Morlands\"\nexpect text 112 \"Fallen\"\n"
        "expect text 123 \"1994\"\nexpect text 125 \"live\"\nexpect text 127 \"Tonwerk\"\n"
        "expect text 114 \"erste\\r\\nzweite\\r\\n\\r\\n\"\nexpect text 134 \"12,50\"\n"
        "click 121\n");
  EXPECT_EQ(BrowseDialog(app_), BrowseEnd::kCancelled);
}

// The caption and the mode line in each mode, also after a step.
class Marking : public Browse, public ::testing::WithParamInterface<bool> {};

TEST_P(Marking, ASearchResultSaysSoInTheCaptionAndTheModeLine) {
  const bool hits = GetParam();
  const std::string caption = hits ? "Platten ausgeben (Suchergebnis)" : "Platten ausgeben";
  const std::string mode_line = hits ? kModeLine : "";
  const std::string title = DatabaseTitle("NEU.DB") + " - PLATTENTITEL AUSGEBEN";
  // The same block is played before and after a step, so title, mode line and focus have to
  // survive the move to another record. The dump writes the dialog's caption to standard error,
  // where the test picks it up.
  const std::string look = "expect title " + Quote(title) + "\nexpect text 136 " +
                           Quote(mode_line) + "\nexpect focus 101\ndump\n";
  Start(Numbered(15), 9, look + Click(kNext) + look + Click(121));
  if (hits)
    Hits({4, 9, 15}, 2);
  ::testing::internal::CaptureStderr();
  const BrowseEnd end = BrowseDialog(app_);
  const std::string dumped = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(end, BrowseEnd::kCancelled);
  const std::string heading = "PLATTENAUSGABE " + Quote(caption) + "\n";
  const std::size_t at = dumped.find(heading);
  // The second search starts behind the first match, so two dumps with the right caption are
  // needed. Stopping here when there is no match keeps `at + 1` from wrapping from npos to 0.
  ASSERT_NE(at, std::string::npos) << dumped;
  EXPECT_NE(dumped.find(heading, at + 1), std::string::npos) << dumped;
}

INSTANTIATE_TEST_SUITE_P(Browse, Marking, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "SearchResult" : "AllRecords");
                         });

TEST_F(Browse, TheGenreListKeepsOneLineTheShownCarriersGenre) {
  // Jazz is line 4, Rock 10, Pop 7; the third carrier has no genre.
  const std::string file = File({{.medium = "CD", .genre = "Jazz", .artist = "A1", .title = "T"},
                                 {.medium = "LP", .genre = "Rock", .artist = "A2", .title = "T"},
                                 {.medium = "MC", .artist = "A3", .title = "T"},
                                 {.medium = "CD", .genre = "Pop", .artist = "A4", .title = "T"}});
  // The walk goes through records 1, 2, 3, 4, 3, 1 and 4. Record 3 has no genre and must clear the
  // selection (-1) instead of leaving Rock selected from record 2.
  Start(file, 1,
        "expect count 107 16\nexpect selected 107 4\nexpect check 101 1\n"
        // A line picked by hand does not stay.
        "select 107 0\nclick 115\nexpect selected 107 10\nexpect check 102 1\n"
        "expect check 101 0\nclick 115\nexpect selected 107 -1\nexpect check 103 1\n"
        "click 115\nexpect selected 107 7\nclick 116\nexpect selected 107 -1\n"
        "click 117\nexpect selected 107 4\nclick 118\nexpect selected 107 7\n"
        // Filled once: the steps add no lines.
        "expect count 107 16\nexpect line 107 15 \"Volksmusik\"\nclick 121\n");
  EXPECT_EQ(BrowseDialog(app_), BrowseEnd::kCancelled);
}

// A visit to another dialog from the browse and back, on carrier 9.
struct Excursion {
  const char* name;
  int button;
  std::string there;  // the steps in the other dialog, up to leaving it
  std::string back;   // what the browse shows besides the carrier
};
void PrintTo(const Excursion& c, std::ostream* out) {
  *out << c.name;
}

const std::string kChanged = ConfirmNotice("Datensatz wurde geändert!");

class Excursions : public Browse,
                   public ::testing::WithParamInterface<std::tuple<bool, Excursion>> {};

TEST_P(Excursions, ComeBackOnTheSameCarrierInTheSameModeWithTheGenresFilled) {
  const auto& [hits, excursion] = GetParam();
  // Played before the visit and again after it. A count of 16 the second time shows that the genre
  // list was neither lost nor filled twice.
  const std::string browse = "expect dialog \"PLATTENAUSGABE\"\n" + Shows(9) +
                             "expect count 107 16\nexpect selected 107 9\nexpect text 136 " +
                             Quote(hits ? kModeLine : "") + "\n";
  // The step after the return tells whether the mode survived: from record 9 the next hit in {4,
  // 9, 15} is 15, while the next record of the file is 10.
  Start(Numbered(15), 9,
        browse + Click(excursion.button) + excursion.there + browse + excursion.back +
            "expect title " + Quote(DatabaseTitle("NEU.DB") + " - PLATTENTITEL AUSGEBEN") + "\n" +
            Click(kNext) + Shows(hits ? 15 : 10) + Click(121));
  if (hits)
    Hits({4, 9, 15}, 2);
  EXPECT_EQ(BrowseDialog(app_), BrowseEnd::kCancelled);
  EXPECT_EQ(app_.search.filterMode, hits ? "FILTER" : "");
}

// Combine plays each visit in both modes. The cancelled change types "Weg" into the label and
// expects it empty afterwards; the saved one expects the new label, so the browse has to show the
// record as it is after the change.
INSTANTIATE_TEST_SUITE_P(
    Browse, Excursions,
    ::testing::Combine(
        ::testing::Bool(),
        ::testing::Values(
            Excursion{"TracksLeftWithTheButton", 119,
                      "expect dialog \"EINZELTITELAUSGABE\"\nexpect title " +
                          Quote(DatabaseTitle("NEU.DB") + " - EINZELTITEL AUSGEBEN") +
                          "\nexpect text 101 \" 9\"\nexpect text 103 \"A9\"\n"
                          "expect text 105 \"T9\"\nexpect text 130 \"Lied 9\"\n"
                          "expect text 131 \"\"\nexpect text 147 \"\"\nexpect focus 150\n"
                          "click 150\n",
                      ""},
            Excursion{"TracksLeftWithTheCloseBox", 119,
                      "expect dialog \"EINZELTITELAUSGABE\"\nclose\n", ""},
            Excursion{"ChangeCancelled", 120,
                      "expect dialog \"PLATTENAENDERN\"\nexpect text 100 \" 9\"\n"
                      "type 127 \"Weg\"\nclick 117\n",
                      "expect text 127 \"\"\n"},
            Excursion{"ChangeSaved", 120,
                      "expect dialog \"PLATTENAENDERN\"\ntype 127 \"Neues Label\"\nclick 115\n" +
                          kChanged,
                      "expect text 127 \"Neues Label\"\n"})),
    [](const ::testing::TestParamInfo<std::tuple<bool, Excursion>>& info) {
      // Both parts are needed for a unique name, such as "SearchResultChangeSaved", because each
      // visit occurs once per mode.
      return std::string(std::get<0>(info.param) ? "SearchResult" : "AllRecords") +
             std::get<1>(info.param).name;
    });

struct Deletion {
  const char* name;
  int records;
  std::vector<int> hits;  // empty: every record
  int start;              // the position among the hits, or the record number
  std::string after;      // the steps after the delete notice
  BrowseEnd end;
  std::vector<int> hitsLeft;
};
void PrintTo(const Deletion& c, std::ostream* out) {
  *out << c.name;
}

class Deleting : public Browse, public ::testing::WithParamInterface<Deletion> {};

// Deletes the shown carrier through the change dialog and then follows the browse. Carriers behind
// the deleted one move down by one number, so later hits must be lowered too: deleting 5 from {2,
// 5, 9} leaves {2, 8}, and record 8 shows artist A9.
TEST_P(Deleting, TheBrowseFollowsTheFile) {
  const Deletion& d = GetParam();
  const int shown = d.hits.empty() ? d.start : d.hits[static_cast<std::size_t>(d.start - 1)];
  Start(Numbered(d.records), shown,
        Shows(shown) + "click 120\nexpect dialog \"PLATTENAENDERN\"\nclick 116\nclick 1002\n" +
            ConfirmNotice("Datensatz Nr.  " + std::to_string(shown) + " wurde gelöscht!") +
            d.after);
  if (!d.hits.empty())
    Hits(d.hits, d.start);
  EXPECT_EQ(BrowseDialog(app_), d.end);
  EXPECT_EQ(SatzAnzahl(app_.database), d.records - 1);
  // Without a search there are no hits to compare, and hitsLeft is empty in those cases.
  if (!d.hits.empty()) {
    EXPECT_EQ(HitsLeft(), d.hitsLeft);
  }
}

// Deleting at the end differs by mode. After the last hit the browse goes round to the first one,
// record 2; after the last record of three it stays at the end, on the new last record 2. Losing
// the only hit ends the browse without a message although nine records remain, while an emptied
// database brings the error first.
INSTANTIATE_TEST_SUITE_P(
    Browse, Deleting,
    ::testing::Values(
        // The carrier that was 9 is record 8 now.
        Deletion{"HitInTheMiddle",
                 10,
                 {2, 5, 9},
                 2,
                 Shows(8, 9) + Click(kNext) + Shows(2) + Click(kNext) + Shows(8, 9) + Click(121),
                 BrowseEnd::kCancelled,
                 {2, 8}},
        Deletion{"LastHit",
                 10,
                 {2, 5, 9},
                 3,
                 Shows(2) + Click(kPrevious) + Shows(5) + Click(kPrevious) + Shows(2) + Click(121),
                 BrowseEnd::kCancelled,
                 {2, 5}},
        Deletion{"OnlyHit", 10, {5}, 1, "", BrowseEnd::kNothingToShow, {}},
        Deletion{
            "RecordInTheMiddle",
            3,
            {},
            2,
            Shows(2, 3) + Click(kNext) + Shows(1) + Click(kPrevious) + Shows(2, 3) + Click(121),
            BrowseEnd::kCancelled,
            {}},
        Deletion{"LastRecord",
                 3,
                 {},
                 3,
                 Shows(2) + Click(kNext) + Shows(1) + Click(kLast) + Shows(2) + Click(121),
                 BrowseEnd::kCancelled,
                 {}},
        Deletion{"OnlyRecord",
                 1,
                 {},
                 1,
                 ConfirmError("Keine Daten vorhanden!"),
                 BrowseEnd::kNothingToShow,
                 {}}),
    [](const ::testing::TestParamInfo<Deletion>& info) { return std::string(info.param.name); });

TEST_F(Browse, AnEmptyDatabaseShowsNoDialog) {
  // The current record is 1 although the file has none, so the browse has to look at the record
  // count before it reads.
  Start("", 1, ConfirmError("Keine Daten vorhanden!"));
  EXPECT_EQ(BrowseDialog(app_), BrowseEnd::kNothingToShow);
  EXPECT_TRUE(app_.shell.openDialogs.empty());
}

struct Leaving {
  const char* name;
  std::string step;
  BrowseEnd end;
};
void PrintTo(const Leaving& c, std::ostream* out) {
  *out << c.name;
}

class Leave : public Browse, public ::testing::WithParamInterface<Leaving> {};

TEST_P(Leave, OnlyTheCloseButtonEndsItCancelled) {
  const Leaving& l = GetParam();
  // The step from 2 to 3 gives two commands that arrive on different carriers: the click on Next
  // while 2 is shown, and the leaving while 3 is.
  Start(Numbered(3), 2, Click(kNext) + Shows(3) + l.step);
  EXPECT_EQ(BrowseDialog(app_), l.end);
  EXPECT_TRUE(app_.shell.openDialogs.empty());
  // Each command is traced with the carrier shown when it came.
  EXPECT_TRUE(Traced("Ausgabe Satznummer:  2"));
  EXPECT_TRUE(Traced("Ausgabe Satznummer:  3"));
  // The mask is left blank but for medium and genre, the tracks too.
  const Carrier& mask = app_.buffers.Maskensatz;
  // Artist and first track are blank although carrier 3 had "A3" and "Lied 3"; medium and genre
  // are still those of carrier 3, whose genre is entry 3 of the built-in list.
  EXPECT_EQ(mask.Text(kInterpret), "");
  EXPECT_EQ(mask.Text(Einzeltitel(1)), "");
  EXPECT_EQ(mask.Text(kTontraeger), "CD");
  EXPECT_EQ(mask.Text(kMusikart), "Independent");
  EXPECT_EQ(app_.currentRecordNumber, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Browse, Leave,
    ::testing::Values(Leaving{"CloseBox", "close\n", BrowseEnd::kClosed},
                      Leaving{"CloseButton", "click 121\n", BrowseEnd::kCancelled}),
    [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::acceptance
