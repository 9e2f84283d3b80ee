// The lines and totals of the carrier lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/carrier.h"
#include "search/list_line.h"
#include "search/total_value.h"

namespace rf::search {
namespace {

// Only the label varies between the cases, as it is the field that the grouped lines place and
// cut.
Carrier Record(std::string_view label) {
  Carrier record;
  record.SetText(kTontraeger, "CD");
  record.SetText(kMusikart, "Rock");
  record.SetText(kInterpret, "Morlands");
  record.SetText(kTitel, "Fallen");
  record.SetText(kLabel, label);
  return record;
}

TEST(ListLine, KeepsEveryFieldAtItsWidth) {
  const std::string line = ListLine(Record("Tonwerk"));
  EXPECT_EQ(line, "CD         -> Rock            -> Morlands                       -> Fallen" +
                      std::string(24, ' '));
  // Medium 10, genre 15, artist 30 and title 30 make 85, and three separators of 4 characters
  // bring the line to 97. The label does not appear.
  EXPECT_EQ(line.size(), 97u);
}

// GRUPPE2 puts the label first and GRUPPE3 puts it second; in both it replaces the genre.
// "STANDARD" and the empty name give the same ungrouped line.
TEST(StartListLine, TheGroupingPlacesTheLabelInTwentyCharacters) {
  const std::string medium = "CD        ", genre = "Rock           ";
  const std::string artist = "Morlands" + std::string(22, ' ');
  const std::string title = "Fallen" + std::string(24, ' ');
  // 25 characters, five more than the column holds: the line keeps "Schallplattenmanufak".
  const std::string twenty_five = "Schallplattenmanufaktur25";
  const struct {
    const char* grouping;
    std::string label;
    std::string line;
  } cases[] = {
      {"GRUPPE2", "Tonwerk",
       "Tonwerk             "
       "  -> " +
           medium + "  -> " + artist + "  -> " + title},
      {"GRUPPE2", twenty_five,
       "Schallplattenmanufak  -> " + medium + "  -> " + artist + "  -> " + title},
      {"GRUPPE3", "Tonwerk", medium + "  -> Tonwerk               -> " + artist + "  -> " + title},
      {"STANDARD", "Tonwerk", medium + "  -> " + genre + "  -> " + artist + "  -> " + title},
      {"", "Tonwerk", medium + "  -> " + genre + "  -> " + artist + "  -> " + title},
  };
  for (const auto& c : cases) {
    const std::string line = StartListLine(Record(c.label), c.grouping);
    EXPECT_EQ(line, c.line) << c.grouping << " " << c.label;
    // The separators have 5 characters here: 85 + 15 = 100. With the label's 20 in place of the
    // genre's 15 it is 105.
    EXPECT_EQ(line.size(), std::string(c.grouping).starts_with("GRUPPE") ? 105u : 100u);
  }
}

// The picture sets the width and whether thousands are grouped; its comma and point come out
// swapped in German notation. A number too long for it is shown in full behind a "%".
TEST(TotalValue, IsShownInGermanNotationAlsoBeyondItsPictureAndBeyondSixtyFourBits) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  const struct {
    // In hundredths: 4000 + 550 + 0 = 4550 reads 45,50 DM. No amounts give 0,00 DM, not an empty
    // text.
    std::vector<std::int64_t> amounts;
    const char* picture;
    std::string text;
    // Limited to the 64-bit range, while the text stays exact: twice -kMost and -2 more is
    // -18446744073709551616, shown in full, but the value stops at the smallest 64-bit number.
    std::int64_t value;
  } cases[] = {
      {{}, "###,###.## DM", "      0,00 DM", 0},
      {{123450}, "###,###.## DM", "  1.234,50 DM", 123450},
      {{4000, 550, 0}, "###,###.## DM", "     45,50 DM", 4550},
      {{100000000}, "###,###.## DM", "%1.000.000,00 DM", 100000000},
      {{1000, 0, 250}, "######.## DM", "    12,50 DM", 1250},
      {{100000000}, "######.## DM", "%1000000,00 DM", 100000000},
      {{kMost, kMost}, "###,###.## DM", "%184.467.440.737.095.516,14 DM", kMost},
      {{kMost, kMost}, "######.## DM", "%184467440737095516,14 DM", kMost},
      {{-kMost, -kMost, -2},
       "######.## DM",
       "%-184467440737095516,16 DM",
       std::numeric_limits<std::int64_t>::min()},
  };
  for (const auto& c : cases) {
    // A new total for each case, since Add only accumulates.
    TotalValue total;
    for (const std::int64_t amount : c.amounts)
      total.Add(amount);
    EXPECT_EQ(total.Text(c.picture), c.text) << c.text;
    EXPECT_EQ(total.value(), c.value) << c.text;
  }
}

}  // namespace
}  // namespace rf::search
