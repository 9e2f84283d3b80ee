// The statistics of a small collection whose numbers are worked out by hand below, their German
// numbers, and their charts read back as XML.
#include "catalogue/statistics.h"

#include <gtest/gtest.h>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "catalogue/statistics_document.h"
#include "common/cp437.h"
#include "store/record_store.h"
#include "tests/acceptance/records_test_support.h"
#include "tests/support/temp_dir.h"

namespace rf::catalogue {
namespace {

using acceptance::Disc;

Statistik Of(const std::vector<Disc>& discs) {
  static testing::TempDir dir;
  std::string bytes;
  for (const Disc& d : discs)
    bytes += acceptance::Bytes(acceptance::Record(d));
  dir.Write("S.DB", bytes);
  Database db;
  DatenbankOeffnen(db, dir / "S.DB");
  Statistik s = StatistikErmitteln(db, "S.DB", {});
  DatenbankSchliessen(db);
  return s;
}

Posten Row(const char* utf8, int count, std::int64_t value, int rank = 0) {
  Posten row{Utf8ToCp437(utf8), count, {}, rank};
  row.value.Add(value);
  return row;
}

// Six carriers: two spellings of one artist, a medium in lower case, one that is no button's,
// blank fields and a year that is no number.
const std::vector<Disc> kSix = {
    {.medium = "CD",
     .genre = "Rock",
     .artist = "Beatles",
     .year = "1965",
     .label = "Apple",
     .wert = 1000,
     .tracks = {"Help"}},
    {.medium = "cd",
     .genre = "Rock",
     .artist = "BEATLES",
     .year = "1969",
     .label = "Apple",
     .wert = 2000},
    {.medium = "LP",
     .genre = "Jazz",
     .artist = "Miles Davis",
     .year = "1959",
     .label = "Columbia",
     .wert = 1550,
     .tracks = {"", "So What"}},
    {.artist = "Miles Davis", .year = "19 5"},
    {.medium = "Tape",
     .genre = "Pop",
     .artist = "ABBA",
     .year = "1976",
     .label = "Polar",
     .wert = 450,
     .tracks = {"SOS"}},
    {.medium = "LP", .genre = "Pop", .artist = "Zappa", .label = "Apple", .wert = 300},
};

TEST(Statistics, CountsAndValuesOfEachTableAreTheHandWorkedOnes) {
  const Statistik s = Of(kSix);
  EXPECT_EQ(s.all, Row("Alle Tonträger", 6, 5300));
  EXPECT_EQ(s.withTracks, Row("mit Einzeltiteln", 3, 3000));
  EXPECT_EQ(s.withoutTracks, Row("ohne Einzeltitel", 3, 2300));
  EXPECT_EQ(s.byMedium, (std::vector<Posten>{Row("CD", 2, 3000), Row("LP", 2, 1850),
                                             Row("Tape", 1, 450), Row("ohne Tonträgerart", 1, 0)}));
  // Equal counts go by name: Pop before Rock.
  EXPECT_EQ(s.byGenre, (std::vector<Posten>{Row("Pop", 2, 750), Row("Rock", 2, 3000),
                                            Row("Jazz", 1, 1550), Row("ohne Musikart", 1, 0)}));
  EXPECT_EQ(s.byDecade, (std::vector<Posten>{Row("1950er", 1, 1550), Row("1960er", 2, 3000),
                                             Row("1970er", 1, 450), Row("ohne Jahr", 2, 300)}));
  EXPECT_EQ(s.topArtists,
            (std::vector<Posten>{Row("Beatles", 2, 3000, 1), Row("Miles Davis", 2, 1550, 1),
                                 Row("ABBA", 1, 450, 3), Row("Zappa", 1, 300, 3)}));
  EXPECT_EQ(s.topLabels, (std::vector<Posten>{Row("Apple", 3, 3300, 1), Row("Columbia", 1, 1550, 2),
                                              Row("Polar", 1, 450, 2)}));
}

TEST(Statistics, TheRankingKeepsTwentyAndTheirSharedPlaces) {
  std::vector<Disc> discs;
  for (char c = 'V'; c >= 'A'; --c)  // 22 artists, one carrier each, in reverse order
    discs.push_back({.artist = std::string("Band ") + c});
  discs.push_back({.artist = "band v"});
  const Statistik s = Of(discs);
  ASSERT_EQ(s.topArtists.size(), kRankingLength);
  EXPECT_EQ(s.topArtists[0], Row("Band V", 2, 0, 1));
  EXPECT_EQ(s.topArtists[1], Row("Band A", 1, 0, 2));
  EXPECT_EQ(s.topArtists[19], Row("Band S", 1, 0, 2));
  EXPECT_TRUE(Of({}).topArtists.empty());
  EXPECT_EQ(Of({}).all.count, 0);
}

// A decade is named by the four digits of its first year, whatever they are; a year that is not
// four digits counts as none. The values add up beyond what 32 bits hold.
TEST(Statistics, DecadesAreNamedByFourDigits) {
  const std::int64_t big = 3'000'000'000;
  const Statistik s = Of({{.year = "0000", .wert = big},
                          {.year = "0005", .wert = big},
                          {.year = "0990"},
                          {.year = "2009"},
                          {.year = "19"},
                          {.year = "199 "},
                          {.year = "abcd"},
                          {.year = " 199"}});
  EXPECT_EQ(s.byDecade, (std::vector<Posten>{Row("0000er", 2, 2 * big), Row("0990er", 1, 0),
                                             Row("2000er", 1, 0), Row("ohne Jahr", 4, 0)}));
}

TEST(Statistics, NumbersAreWrittenTheGermanWay) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {AnzahlText(0), "0"},
      {AnzahlText(999), "999"},
      {AnzahlText(32767), "32.767"},
      {AnzahlText(1234567), "1.234.567"},
      {BetragText(0), "0,00"},
      {BetragText(5), "0,05"},
      {BetragText(-350), "-3,50"},
      {BetragText(123456), "1.234,56"},
      {BetragText(100000000), "1.000.000,00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.text, c.expected);
}

// The chart's bars and names as XML reads them: the names stand in their own viewport, in the
// bars' order, and `nameRoom` is its width.
struct Bar {
  std::string name;
  double width;
};

struct Chart {
  std::vector<Bar> bars;
  double nameRoom = 0;
  double barsStart = 0;  // where the bars begin
};

Chart ChartOf(const std::string& svg) {
  boost::property_tree::ptree tree;
  std::istringstream in(svg);
  boost::property_tree::read_xml(in, tree);
  Chart chart;
  std::vector<std::string> names;
  for (const auto& [tag, node] : tree.get_child("svg")) {
    if (tag == "svg" && node.get<std::string>("<xmlattr>.class") == "namen") {
      chart.nameRoom = node.get<double>("<xmlattr>.width");
      for (const auto& [inner, text] : node) {
        if (inner == "text")
          names.push_back(text.get_value<std::string>());
      }
    }
    if (tag == "rect") {
      chart.bars.push_back({"", node.get<double>("<xmlattr>.width")});
      chart.barsStart = node.get<double>("<xmlattr>.x");
    }
  }
  EXPECT_EQ(names.size(), chart.bars.size());
  for (std::size_t i = 0; i < std::min(names.size(), chart.bars.size()); ++i)
    chart.bars[i].name = names[i];
  return chart;
}

std::vector<Bar> Bars(const std::string& svg) {
  return ChartOf(svg).bars;
}

TEST(Statistics, TheChartIsXmlWithBarsInTheProportionsOfTheCounts) {
  const Statistik s = Of(kSix);
  const std::vector<Bar> decades = Bars(BalkenDiagramm(s.byDecade));
  ASSERT_EQ(decades.size(), 4u);
  const double full = kBarWidth;
  EXPECT_EQ(decades[0].name, "1950er");
  EXPECT_DOUBLE_EQ(decades[0].width, full / 2);
  EXPECT_DOUBLE_EQ(decades[1].width, full);
  EXPECT_DOUBLE_EQ(decades[2].width, full / 2);
  EXPECT_EQ(decades[3].name, "ohne Jahr");
  EXPECT_DOUBLE_EQ(decades[3].width, full);

  const std::vector<Bar> labels = Bars(BalkenDiagramm(s.topLabels));
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_NEAR(labels[1].width / labels[0].width, 1.0 / 3, 0.0001);
}

TEST(Statistics, ANameThatLooksLikeMarkupIsText) {
  const std::string name = "<img src=x onerror=alert(1)> & \"Co\"";
  const std::vector<Bar> bars = Bars(BalkenDiagramm({Row(name.c_str(), 1, 0)}));
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].name, name);
  // A name too long for its column is cut at the column's edge, left of the bars.
  const Chart wide = ChartOf(BalkenDiagramm({Row("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 1, 0)}));
  EXPECT_GT(wide.nameRoom, 0);
  EXPECT_LT(wide.nameRoom, wide.barsStart);
  const std::vector<Bar> control =
      Bars(BalkenDiagramm({Row("A\x01"
                               "B",
                               1, 0)}));
  ASSERT_EQ(control.size(), 1u);
  EXPECT_EQ(control[0].name, "A\uFFFDB");
  const std::string html = StatistikHtml(Of({{.artist = "<b>Bold</b>"}}));
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;Bold&lt;/b&gt;"), std::string::npos);
}

}  // namespace
}  // namespace rf::catalogue
