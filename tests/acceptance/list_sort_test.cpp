// The list sort as the printed lists and the start record list use it: recordIndex ordered by
// the list sort mode, the database file left as it is.
#include "records/database_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/diminishing_increment_sort.h"
#include "common/text.h"
#include "tests/acceptance/record_files_support.h"

namespace rf::records {
namespace {

using testing::Disc;
using testing::File;
using testing::With;

class ListSort : public testing::InProcessApp {
 protected:
  std::vector<int> Sorted(const std::string& mode, const std::vector<Carrier>& records) {
    OpenDatabase("LISTE.DB", File(records));
    app_.records.sortMode = mode;
    ListeSortieren(app_);
    EXPECT_EQ(dir_.Read("LISTE.DB"), File(records)) << "the list sort changed the file";
    std::vector<int> order;
    for (std::size_t i = 1; i <= records.size(); ++i)
      order.push_back(app_.records.recordIndex[i]);
    return order;
  }
};

// The title is the same for each record built here, so genre, medium and artist alone decide the
// order.
Carrier Genre(std::string_view genre, std::string_view medium, std::string_view artist) {
  return With(Disc(medium, artist, "T"), kMusikart, genre);
}

Carrier Label(std::string_view label, std::string_view medium, std::string_view artist) {
  return With(Disc(medium, artist, "T"), kLabel, label);
}

TEST_F(ListSort, EachModeOrdersByItsKey) {
  const struct {
    const char* what;
    std::string mode;
    std::vector<Carrier> records;
    std::vector<int> order;
  } cases[] = {
      {"medium, artist, title, a to z folded; a blank medium first",
       "NORMAL",
       {Disc("MC", "Quirl", "X"), Disc("CD", "oktan", "Y"), Disc("CD", "OKTAN", "A"),
        Disc("", "Z", "Z")},
       {4, 3, 2, 1}},
      {"a blank sorts before the separator",
       "NORMAL",
       {Disc("CD", "AB", "X"), Disc("CD", "AB C", "X")},
       {2, 1}},
      // AB + CD and ABC + D are the same key: the sort leaves the later record in front.
      {"artist and title joined without a separator",
       "NORMAL1",
       {Disc("CD", "AB", "CD"), Disc("LP", "B", ""), Disc("MC", "A", ""), Disc("", "ABC", "D")},
       {3, 4, 1, 2}},
      {"the genre first, then medium, artist, title",
       "GRUPPE1",
       {Genre("Rock", "CD", "Beta"), Genre("Jazz", "LP", "Alpha"), Genre("Pop", "CD", "Gamma"),
        Genre("rock", "LP", "Alpha"), Genre("Jazz", "CD", "Zeta")},
       {5, 2, 3, 1, 4}},
      // The label is cut before a NUL: EMI#MC after EMI#LP, not before it.
      {"the label first, then medium, artist, title",
       "GRUPPE2",
       {Label("Virgin", "CD", "A"), Label("EMI", "LP", "B"), Label("virgin", "CD", "0"),
        Label(std::string("EMI\0x", 5), "MC", "C")},
       {2, 4, 3, 1}},
      {"the medium, then the label, artist, title",
       "GRUPPE3",
       {Label("Sony", "CD", "Z"), Label("Ariola", "CD", "Z"), Label("Ariola", "LP", "A"),
        Label("ariola", "cd", "Y")},
       {4, 2, 1, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sorted(c.mode, c.records), c.order) << c.mode << ": " << c.what;
    EXPECT_EQ(app_.records.sortMode, c.mode);
  }
}

TEST_F(ListSort, GenresStayTogetherInTheCodeOrderOfTheirCapitals) {
  std::vector<Carrier> records;
  const char* const genres[] = {"Rock", "Jazz", "rock", "Pop", "JAZZ", "Klassik", "pop", "Rock"};
  // 5 and 8 have no common divisor, so n * 5 % 8 runs through all eight spellings before it
  // repeats: 0, 5, 2, 7, 4, 1, 6, 3. Forty records hold each spelling five times, with equal
  // genres far apart.
  for (int n = 0; n < 40; ++n)
    records.push_back(
        Genre(genres[(n * 5) % 8], n % 3 == 0 ? "LP" : "CD", "A" + std::to_string(n)));
  const std::vector<int> order = Sorted("GRUPPE1", records);
  // Notes a genre whenever it differs from the one before. A genre split into two runs would
  // appear twice and break the comparison below.
  std::vector<std::string> seen;
  for (int n : order) {
    const std::string genre = UpperCase(records[static_cast<std::size_t>(n - 1)].Text(kMusikart));
    if (seen.empty() || seen.back() != genre)
      seen.push_back(genre);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"JAZZ", "KLASSIK", "POP", "ROCK"}));
}

// Upper-cased by the catalogue's rule, ä ö ü é ñ å ç sort as their capitals, which lie
// elsewhere in the code page; the other accented letters keep their code.
TEST_F(ListSort, TheSevenCodePageLettersSortAsTheirCapitals) {
  // The pairs are chosen so that unfolded codes give the other order. In code page 437 ä is 0x84
  // and Ä is 0x8E: unfolded, "äb" would come before "Äa"; folded, "ÄB" comes after "ÄA", hence 2,
  // 1. The last pair has equal keys and stays 1, 2, while the equal keys of the NORMAL1 case above
  // come out reversed, so ties follow no record order.
  const struct {
    std::string first, second;  // artists of records 1 and 2
    std::vector<int> order;
  } cases[] = {
      {"äb", "Äa", {2, 1}},       {"öb", "Öa", {2, 1}}, {"üb", "Üa", {2, 1}},
      {"éb", "Éa", {2, 1}},       {"ñb", "Ña", {2, 1}}, {"åb", "Åa", {2, 1}},
      {"Çb", "ça", {2, 1}},       {"äa", "àb", {2, 1}},  // Ä lies behind à
      {"àa", "Ab", {2, 1}},                              // à is no A
      {"quirl", "QUIRL", {1, 2}},
  };
  for (const auto& c : cases) {
    const std::vector<Carrier> records = {Disc("CD", Utf8ToCp437(c.first), "T"),
                                          Disc("CD", Utf8ToCp437(c.second), "T")};
    EXPECT_EQ(Sorted("NORMAL", records), c.order) << c.first << " / " << c.second;
  }
}

TEST_F(ListSort, AnEmptyModeBecomesNormal) {
  EXPECT_EQ(Sorted("", {Disc("MC", "Quirl", "X"), Disc("CD", "oktan", "Y"),
                        Disc("CD", "OKTAN", "A"), Disc("", "Z", "Z")}),
            (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(app_.records.sortMode, "NORMAL");
}

TEST_F(ListSort, AnUnknownModeLeavesTheIndexAsTheLastSearchLeftIt) {
  auto& index = app_.records.recordIndex;
  const std::vector<std::int16_t> before = {0, 9, 8, 7, 6, 5};
  std::copy(before.begin(), before.end(), index.begin());
  EXPECT_EQ(Sorted("ALLE", {Disc("MC", "Quirl", "X"), Disc("CD", "oktan", "Y")}),
            (std::vector<int>{9, 8}));
  EXPECT_EQ(app_.records.sortMode, "ALLE");
  EXPECT_EQ(std::vector<std::int16_t>(index.begin(), index.begin() + 6), before);
}

TEST_F(ListSort, OnlyThePositionsOfTheRecordsAreWritten) {
  auto& index = app_.records.recordIndex;
  const std::size_t size = index.size();
  index[4] = 1234;
  EXPECT_EQ(Sorted("NORMAL", {Disc("MC", "B", ""), Disc("CD", "C", ""), Disc("CD", "A", "")}),
            (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(index[4], 1234);
  EXPECT_EQ(index.size(), size);
  // The work record is left as the loop over the records leaves it: the last one.
  EXPECT_EQ(app_.buffers.Arbeitssatz, Disc("CD", "A", ""));
}

TEST_F(ListSort, EveryRecordOfALargeDatabaseIsPlacedOnce) {
  const std::vector<Carrier> records = testing::Scrambled(3000);
  const std::vector<int> order = Sorted("NORMAL", records);
  // Once sorted, the numbers must be exactly 1 to 3000, which rules out a record lost or placed
  // twice.
  std::vector<int> sorted_numbers = order;
  std::sort(sorted_numbers.begin(), sorted_numbers.end());
  for (int n = 1; n <= 3000; ++n)
    ASSERT_EQ(sorted_numbers[static_cast<std::size_t>(n - 1)], n);
  // Builds the NORMAL key independently of the sort. std::string compares its bytes as unsigned,
  // so letters above 0x7F rank by their code page value.
  auto key = [&](int n) {
    const Carrier& r = records[static_cast<std::size_t>(n - 1)];
    return UpperCase(r.Text(kTontraeger) + "#" + r.Text(kInterpret) + "#" + r.Text(kTitel));
  };
  // Neighbours may be equal, since records with the same key have no fixed order between them.
  for (std::size_t i = 1; i < order.size(); ++i)
    ASSERT_LE(key(order[i - 1]), key(order[i])) << "position " << i;
}

// Many equal keys, and keys alike in their first 16 bytes or beyond them, some with CP437
// letters there: the order is the one the catalogue's sort gives the whole keys.
TEST_F(ListSort, EqualKeysEndWhereTheCatalogueSortLeavesThem) {
  static const char* const kMedia[] = {"CD", "cd", "LP", ""};
  static const char* const kArtists[] = {"The Rolling Stones",    "The Rolling Stonez",
                                         "the rolling stones",    "\x84rzte",
                                         "\x8Erzte Die",          "A",
                                         "The Rolling Stones\xE1"};
  static const char* const kTitles[] = {"", "Live", "live", "\x94"};
  std::vector<Carrier> records;
  for (int n = 1; n <= 2000; ++n) {
    const int k = (n * 7919) % 1009;
    records.push_back(Disc(kMedia[k % 4], kArtists[k % 7], kTitles[k % 3 + (k % 11 == 0)], n));
  }
  auto key = [&](int n) {
    const Carrier& r = records[static_cast<std::size_t>(n - 1)];
    return UpperCase(r.Text(kTontraeger) + "#" + r.Text(kInterpret) + "#" + r.Text(kTitel));
  };
  std::vector<int> expected(records.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i)
    expected[i] = static_cast<int>(i);
  DiminishingIncrementSort(
      static_cast<int>(records.size()),
      [&](int i, int k) {
        return key(expected[static_cast<std::size_t>(i)]) >
               key(expected[static_cast<std::size_t>(k)]);
      },
      [&](int i, int k) {
        std::swap(expected[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(k)]);
      });
  expected.erase(expected.begin());
  EXPECT_EQ(Sorted("NORMAL", records), expected);
}

}  // namespace
}  // namespace rf::records
