// Choosing the carrier a printed list starts at, played through the headless display in this
// process as the list options start it: every record in the list's sort order, each line built
// for its grouping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/start_record_selection_list.h"
#include "rfwin/app.h"
#include "tests/acceptance/in_process_app.h"
#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

using printing::StartRecordSelectionList;

// The label has 23 characters, three more than its column holds, so the list must cut it to
// "Barking Pumpkin Reco".
const Disc kZappa{.medium = "LP",
                  .genre = "Rock",
                  .artist = "Zappa",
                  .title = "Joe",
                  .label = "Barking Pumpkin Records"};
// By label this record comes after kZappa, by artist before it. Both tests that use the two store
// them in the opposite of the order they expect, so an unsorted list would fail.
const Disc kAbba{
    .medium = "CD", .genre = "Pop", .artist = "Abba", .title = "Gold", .label = "Polar"};

// The text must not be longer than `width`: the subtraction is unsigned and would wrap to a huge
// count, so a longer text is cut before it comes here.
std::string Cell(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

class StartRecordList : public testing::InProcessApp {
 protected:
  void Start(const std::string& file, const std::string& grouping, const std::string& sortMode,
             const std::string& scenario) {
    StartDisplay(scenario, "start.txt");
    app_.shell.hilfePath = dir_ / "rfwin.hlp";
    OpenDatabase("NEU.DB", file);
    // The state the list options leave for the list: the grouping decides the columns of a line,
    // the sort mode the order of the lines.
    app_.printJob.grouping = grouping;
    app_.records.sortMode = sortMode;
  }
};

TEST_F(StartRecordList, ShowsTheRecordsInSortOrderAndGivesThePositionOfTheChosenLine) {
  const std::string zappa = Cell("Barking Pumpkin Reco", 20) + "  -> " + Cell("LP", 10) + "  -> " +
                            Cell("Zappa", 30) + "  -> " + Cell("Joe", 30);
  const std::string abba = Cell("Polar", 20) + "  -> " + Cell("CD", 10) + "  -> " +
                           Cell("Abba", 30) + "  -> " + Cell("Gold", 30);
  Start(File({kAbba, kZappa}), "GRUPPE2", "GRUPPE2",
        "expect dialog \"DRPLATTENAUSWAHL\"\nexpect title " +
            Quote(DatabaseTitle("NEU.DB") + " - PLATTEN AUSWÄHLEN") +
            "\nexpect focus 101\nexpect count 101 2\nexpect line 101 0 " + Quote(zappa) +
            "\nexpect line 101 1 " + Quote(abba) +
            // The take button does nothing without a line.
            "\nclick 102\nexpect dialog \"DRPLATTENAUSWAHL\"\ndblclick 101 0\n");
  ASSERT_TRUE(StartRecordSelectionList(app_));
  // The first line, whatever record it shows.
  EXPECT_EQ(app_.printJob.startPosition, 1);
  // Position 1 holds record 2, since kZappa is stored second but sorts first; both numbers count
  // from 1.
  EXPECT_EQ(app_.records.recordIndex[1], 2);
  const std::vector<std::string> trace = Trace();
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace[trace.size() - 3], "");
  EXPECT_EQ(trace[trace.size() - 2], "Parameter (1-4) 0 2 0 0");
  // The trace holds the first 55 characters: label 20, arrow 5, medium 10, arrow 5 and 15 of the
  // artist's 30.
  EXPECT_EQ(trace.back(), zappa.substr(0, 55));
}

TEST_F(StartRecordList, OtherGroupingsShowTheGenreAndAbbruchChoosesNothing) {
  Start(File({kZappa, kAbba}), "STANDARD", "NORMAL",
        "expect line 101 0 " +
            Quote(Cell("CD", 10) + "  -> " + Cell("Pop", 15) + "  -> " + Cell("Abba", 30) +
                  "  -> " + Cell("Gold", 30)) +
            "\nselect 101 1\nclick 103\n");
  EXPECT_FALSE(StartRecordSelectionList(app_));
  EXPECT_EQ(app_.printJob.startPosition, 0);
}

TEST_F(StartRecordList, AnEmptyFileSaysSoAndChoosesNothing) {
  // The error box comes in place of the list, so it is the first dialog expected.
  Start("", "STANDARD", "NORMAL",
        "expect dialog \"FEHLER\"\nexpect text 1001 \"Keine Daten vorhanden!\"\nclick 1002\n");
  EXPECT_FALSE(StartRecordSelectionList(app_));
}

}  // namespace
}  // namespace rf::acceptance
