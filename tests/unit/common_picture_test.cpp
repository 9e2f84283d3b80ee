// The number pictures of every list, total and column, with the "%" rule for numbers too wide.
#include "common/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace rf {
namespace {

// The number meant is `value` divided by ten to the power of `scale`: 1250 with scale 2 is 12.50,
// and 5 with scale 0 is 5.
struct NumberCase {
  const char* picture;
  std::int64_t value;
  int scale;
  const char* expected;
};

TEST(FormatPicture, NumberPicturesRightAlignWithCommasDecimalsAndTrailingText) {
  // The comma takes a place of the field and turns blank when no digit stands before it, as in
  // 999.99. Rounding goes by the magnitude: 12.50 becomes 13 and -12.50 becomes -13. A value
  // rounded to zero loses its sign, so -0.004 shows as 0.00.
  const NumberCase cases[] = {
      // The price of a record, "#####.##".
      {"#####.##", 1250, 2, "   12.50"},
      {"#####.##", 0, 2, "    0.00"},
      {"#####.##", -350, 2, "   -3.50"},
      {"#####.##", 9999999, 2, "99999.99"},
      {"#####.##", 5, 0, "    5.00"},
      // The search total, "######.## DM".
      {"######.## DM", 123450, 2, "  1234.50 DM"},
      {"######.## DM", 1250, 2, "    12.50 DM"},
      {"######.## DM", 99999999, 2, "999999.99 DM"},
      // The list totals with the thousands comma.
      {"###,###.## DM", 123450, 2, "  1,234.50 DM"},
      {"###,###.## DM", 4550, 2, "     45.50 DM"},
      {"###,###.## DM", 0, 2, "      0.00 DM"},
      {"###,###.## DM", 99999999, 2, "999,999.99 DM"},
      {"###,###.## DM", 99999, 2, "    999.99 DM"},
      // Counts and running numbers.
      {"#### ", 12, 0, "  12 "},
      {"#### ", 9999, 0, "9999 "},
      {"#####", 1, 0, "    1"},
      {"#####", 32767, 0, "32767"},
      {"###", 7, 0, "  7"},
      {"###", -12, 0, "-12"},
      // Fewer decimals than the value has: half away from zero.
      {"#####", 1250, 2, "   13"},
      {"#####", 1249, 2, "   12"},
      {"#####", -1250, 2, "  -13"},
      {"#####.##", -4, 3, "    0.00"},
      {"#####.##", 12345, 3, "   12.35"},
      // Text in front of the field is kept as well.
      {"Nr.###", 5, 0, "Nr.  5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPicture(c.picture, c.value, c.scale), c.expected)
        << c.picture << " of " << c.value << " scale " << c.scale;
  }
}

TEST(FormatPicture, NumberTooWideIsWrittenInFullBehindPercent) {
  // The sign needs a place too: -10000.00 has nine characters and "#####.##" only eight. Text
  // behind the field still follows the longer number. The smallest 64-bit value is included
  // because its magnitude does not fit the signed type, so simply negating it would overflow.
  const NumberCase cases[] = {
      {"#####.##", 12345678, 2, "%123456.78"},
      {"#####.##", -1000000, 2, "%-10000.00"},
      {"######.## DM", 100000000, 2, "%1000000.00 DM"},
      {"###,###.## DM", 100000000, 2, "%1,000,000.00 DM"},
      {"#### ", 12345, 0, "%12345 "},
      {"###", 1000, 0, "%1000"},
      {"###", std::numeric_limits<std::int64_t>::min(), 0, "%-9223372036854775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPicture(c.picture, c.value, c.scale), c.expected)
        << c.picture << " of " << c.value;
  }
}

TEST(FormatPicture, StringPictureIsAFieldAsWideAsThePicture) {
  // The backslashes count towards the width: two of them and 18 blanks make 20. The assertion
  // below guards the literal itself, where a lost blank is hard to see.
  const std::string label_column = "\\                  \\";
  ASSERT_EQ(label_column.size(), 20u);
  struct {
    std::string picture;
    const char* text;
    const char* expected;
  } cases[] = {
      {label_column, "Polydor", "Polydor             "},
      {label_column, "Deutsche Grammophon Gesellschaft", "Deutsche Grammophon "},
      {label_column, "", "                    "},
      {"\\  \\", "abcdef", "abcd"},
      {"\\\\", "xyz", "xy"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPicture(c.picture, c.text), c.expected) << c.text;
  }
}

// In turn: a picture without a number field, a scale whose power of ten exceeds 64 signed bits, a
// string picture with something other than blanks inside, and one that is not closed.
TEST(FormatPicture, MalformedPictureIsAProgrammingError) {
  EXPECT_THROW(FormatPicture("DM", 5), std::invalid_argument);
  EXPECT_THROW(FormatPicture("###", 5, 19), std::invalid_argument);
  EXPECT_THROW(FormatPicture("\\ x\\", "a"), std::invalid_argument);
  EXPECT_THROW(FormatPicture("\\", "a"), std::invalid_argument);
}

}  // namespace
}  // namespace rf
