// Code page 437 against an independent reference table, both directions, and the _cp literal.
#include "common/cp437.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace rf {
namespace {

// Each row holds a byte and its code point, both in hexadecimal; empty lines and those starting
// with '#' are skipped. The row count notices a file that is missing or cut short. It is an EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
std::array<char32_t, 256> ReferenceTable() {
  std::ifstream in(RF_SOURCE_DIR "/tests/fixtures/cp437_reference.txt");
  std::array<char32_t, 256> table{};
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    unsigned byte = 0, code_point = 0;
    std::istringstream(line) >> std::hex >> byte >> code_point;
    table.at(byte) = code_point;
    ++rows;
  }
  EXPECT_EQ(rows, 256);
  return table;
}

// A separate encoder, so that the conversion is not checked against itself. Three bytes reach up
// to U+FFFF. For U+00FC the two-byte branch gives C3 BC.
std::string Utf8Of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

TEST(Cp437, EveryByteMapsAsTheReferenceTableSays) {
  const auto reference = ReferenceTable();
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(kCp437ToUnicode[b], reference[b]) << "byte " << b;
    // Built with a length, so that byte 0 gives a text of one character and not an empty one.
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Cp437ToUtf8(byte), Utf8Of(reference[b])) << "byte " << b;
    EXPECT_EQ(Utf8ToCp437(Utf8Of(reference[b])), byte) << "byte " << b;
    EXPECT_EQ(Cp437FromUnicode(reference[b]), byte[0]) << "byte " << b;
  }
}

TEST(Cp437, AllBytesSurviveTheRoundTripInOneText) {
  std::string all;
  // The text holds a NUL as its first byte, so a conversion that stopped there would return too
  // little.
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

TEST(Cp437, UnmappableAndMalformedUtf8BecomeOneQuestionMarkEach) {
  // A malformed sequence gives one question mark as a whole, such as the three bytes of the
  // surrogate, while two stray continuation bytes give two. The last texts are split before the
  // "e" because a hexadecimal escape would take it as a further digit.
  const struct {
    std::string utf8;
    std::string cp437;
  } cases[] = {
      {"a\u20ACb", "a?b"},    // euro sign: not in CP437
      {"\U0001F600x", "?x"},  // four-byte sequence
      {"\xC3", "?"},          // truncated at the end
      {"\xC3x", "?x"},        // truncated by an ASCII byte, which is kept
      {"\x80\xBF", "??"},     // stray continuation bytes
      {"\xC0\xAF", "?"},      // overlong "/"
      {"\xED\xA0\x80", "?"},  // surrogate
      {"\xFF", "?"},          // never valid
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\x81\xE1"
       "e"},  // "Grüße"
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437, LiteralIsConvertedAtCompileTime) {
  constexpr auto text = "Satzlänge: Ä ö ü ß ┌─┐"_cp;
  // Counts CP437 bytes, one for each character; in UTF-8 the same text takes 33. Being a
  // static_assert, it fails the build if the literal cannot be converted by the compiler.
  static_assert(text.view().size() == 22);
  EXPECT_EQ(text.view(), "Satzl\x84nge: \x8E \x94 \x81 \xE1 \xDA\xC4\xBF");
  EXPECT_EQ(std::string("x") + "ä"_cp, "x\x84");
}

}  // namespace
}  // namespace rf
