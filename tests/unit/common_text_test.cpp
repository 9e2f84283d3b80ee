// The clean-up of control texts, the upper-casing rule of every comparison, decimal texts.
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp437.h"

namespace rf {
namespace {

using namespace std::string_literals;

TEST(TextBereinigen, CutsBeforeTheFirstNulThenRemovesTrailingBlanks) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"Abba   ", "Abba"},
      {"  Abba", "  Abba"},
      {"Abba\0\0\0"s, "Abba"},
      {"Abba\0    "s, "Abba"},
      {"Ab ba\0xyz"s, "Ab ba"},
      {"Abba  \0xyz"s, "Abba"},
      {"morl  \0"s + std::string(23, ' '), "morl"},  // a room with blanks typed at the end
      {"  \0    "s, ""},
      {" a \0 b "s, " a"},
      {"Abba\t", "Abba\t"},
      {"", ""},
      {"     ", ""},
      {"\0"s, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextBereinigen(c.text), c.expected);
}

TEST(TrimBlanks, RemovesBlanksAtBothEndsOnly) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"  *.DB ", "*.DB"}, {"a b", "a b"}, {"\ta \t", "\ta \t"}, {"   ", ""}, {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrimBlanks(c.text), c.expected) << c.text;
}

TEST(UpperCase, FoldsAsciiAndTheSevenCp437Letters) {
  EXPECT_EQ(UpperCase("abcxyz ABC 09 ,.-"), "ABCXYZ ABC 09 ,.-");
  EXPECT_EQ(UpperCase("äöüéñåç"_cp), "ÄÖÜÉÑÅÇ"_cp.view());
  // ß and every other accented letter stay as they are.
  EXPECT_EQ(UpperCase("ßàèâêæÿ"_cp), "ßàèâêæÿ"_cp.view());
  EXPECT_EQ(UpperCase("ÄÖÜ"_cp), "ÄÖÜ"_cp.view());
}

TEST(UpperCase, ChangesNoOtherByte) {
  const std::string folded_from = "abcdefghijklmnopqrstuvwxyzäöüéñåç"_cp;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (folded_from.find(c) != std::string::npos) {
      EXPECT_NE(UpperCase(c), c) << b;
    } else {
      EXPECT_EQ(UpperCase(c), c) << b;
    }
  }
}

TEST(UpperCaseInto, FoldsEveryByteAsUpperCaseDoesAtEveryPlaceOfAText) {
  // Every byte at every place of a 19-byte text among ASCII neighbours ('`', '{', '@', '[' are
  // next to the letters), so each one passes both the eight-byte steps and the tail.
  const std::string ascii = "`az{@AZ[ `az{@AZ[ m";
  for (int b = 0; b < 256; ++b) {
    for (std::size_t at = 0; at < ascii.size(); ++at) {
      std::string text = ascii;
      text[at] = static_cast<char>(b);
      std::string expected;
      for (char c : text)
        expected += UpperCase(c);
      std::string out(text.size(), '*');
      UpperCaseInto(text, out.data());
      ASSERT_EQ(out, expected) << b << " at " << at;
      UpperCaseInto(text, text.data());
      ASSERT_EQ(text, expected) << b << " at " << at << " in place";
    }
  }
}

TEST(FoldedCompare, OrdersByUpperCasedUnsignedBytes) {
  const struct {
    std::string a, b;
    int sign;
  } cases[] = {
      {"abba", "ABBA", 0},
      {"Ärzte"_cp, "ärzte"_cp, 0},
      {"abba", "abbb", -1},
      {"Abb", "abba", -1},     // a prefix comes first
      {"zz", "Ärzte"_cp, -1},  // CP437 letters sort after ASCII as unsigned bytes
      {"b", "A", 1},
      {"", "", 0},
      {"Straße"_cp, "STRASSE", 1},
  };
  for (const auto& c : cases) {
    const int got = FoldedCompare(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    const int back = FoldedCompare(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

TEST(DecimalText, NonNegativeNumbersCarryOneLeadingBlank) {
  EXPECT_EQ(DecimalText(3), " 3");
  EXPECT_EQ(DecimalText(0), " 0");
  EXPECT_EQ(DecimalText(-3), "-3");
  EXPECT_EQ(DecimalText(32767), " 32767");
}

}  // namespace
}  // namespace rf
