// Amounts between hundredths and German texts, as the dialogs show and read them.
#include "common/amount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "common/picture.h"

namespace rf {
namespace {

TEST(WertAlsText, GermanTextWithoutLeadingBlanks) {
  const struct {
    std::int64_t hundredths;
    const char* expected;
  } cases[] = {
      {0, "0,00"},           {1250, "12,50"},          {700, "7,00"}, {-350, "-3,50"}, {5, "0,05"},
      {9999999, "99999,99"}, {12345678, "%123456,78"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WertAlsText(c.hundredths), c.expected) << c.hundredths;
}

TEST(WertAusText, ReadsTheNumberAtTheStartInHundredths) {
  const struct {
    const char* text;
    std::int64_t expected;
  } cases[] = {
      {"7", 700},       {"12,5", 1250},    {"12.5", 1250},
      {"12,50", 1250},  {"12,344", 1234},   // a third decimal is rounded away
      {"12,345", 1235}, {"12,3449", 1234},  // only the third decimal counts
      {"0,995", 100},   {"-3,5", -350},    {"-0,005", -1},
      {"+4", 400},      {"   8,1", 810},   {",75", 75},
      {"5,", 500},      {"1.234,56", 123},  // the second point ends the number
      {"12 DM", 1200},  {"12,5x", 1250},   {"", 0},
      {"    ", 0},      {"abc", 0},        {"-", 0},
      {"DM 12", 0},     {"\t5", 0},  // only blanks are skipped
  };
  for (const auto& c : cases)
    EXPECT_EQ(WertAusText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(WertAusText, TextEndingAfterItsPercentOrSignIsZero) {
  // Each text in a buffer of exactly its length, so that the sanitizers see a read past it.
  for (const std::string_view text : {"%", "-", "+", "  %", "%-", "%+", "  -"}) {
    const auto buffer = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), buffer.get());
    EXPECT_EQ(WertAusText(std::string_view(buffer.get(), text.size())), 0) << '"' << text << '"';
  }
}

TEST(WertAusText, HugeNumberSaturatesInsteadOfOverflowing) {
  // Exact up to the widest amounts a record holds, those themselves included; beyond them the
  // amount stops there.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const struct {
    std::string_view text;
    std::int64_t expected;
  } cases[] = {
      {"92233720368547757", 9'223'372'036'854'775'700},
      {"92233720368547758", 9'223'372'036'854'775'800},
      {"92233720368547758,07", kMax},
      {"92233720368547758,08", kMax},
      {"-92233720368547758,08", kMin},
      {"-92233720368547758,09", kMin},
      {"99999999999999999999999", kMax},
      {"99999999999999999999999,99", kMax},
      {"-99999999999999999999999,99", kMin},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WertAusText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(WertAusText, ReadsBackWhatWertAlsTextShows) {
  // Also the amounts too wide for the picture, shown behind "%" (100.000,00 and more, or
  // -10.000,00 and less): saving a shown mask must not turn them into 0.
  for (std::int64_t hundredths : std::initializer_list<std::int64_t>{
           0, 1, 99, 1250, -350, 9999999, -9999, 10000000, 12345678, -1000000, -99999999,
           std::int64_t{999999999999}, std::numeric_limits<std::int64_t>::max(),
           std::numeric_limits<std::int64_t>::min()}) {
    EXPECT_EQ(WertAusText(WertAlsText(hundredths)), hundredths) << hundredths;
  }
}

TEST(GermanNotation, TotalsOfTheSearchAndTheListsInGermanNotation) {
  const struct {
    const char* picture;
    std::int64_t hundredths;
    const char* expected;
  } cases[] = {
      {"######.## DM", 123450, "  1234,50 DM"},
      {"######.## DM", 1250, "    12,50 DM"},
      {"###,###.## DM", 123450, "  1.234,50 DM"},
      {"###,###.## DM", 4550, "     45,50 DM"},
      {"###,###.## DM", 0, "      0,00 DM"},
      {"###,###.## DM", 99999999, "999.999,99 DM"},
      {"###,###.## DM", 100000000, "%1.000.000,00 DM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GermanNotation(FormatPicture(c.picture, c.hundredths, 2)), c.expected)
        << c.picture << " of " << c.hundredths;
  }
}

TEST(GermanNotation, MatchesTheSevenAndFiveCharacterConversionWheneverTheTotalFits) {
  for (std::int64_t hundredths : {0, 1, 4550, 123450, 1234567, 99999999}) {
    std::string dotted = FormatPicture("###,###.## DM", hundredths, 2);
    ASSERT_EQ(dotted.size(), 13u);
    for (char& c : dotted) {
      if (c == ',')
        c = '.';
    }
    const std::string fixed = dotted.substr(0, 7) + "," + dotted.substr(8);
    EXPECT_EQ(GermanNotation(FormatPicture("###,###.## DM", hundredths, 2)), fixed);
  }
}

}  // namespace
}  // namespace rf
