// The Druckstring of a printer, three characters a byte, as the pages get it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "printing/druckstring.h"

namespace rf::printing {
namespace {

TEST(DecodeDruckstring, GroupsOfThreeDigitsAreBytesAndWhatIsNoByteIsSkipped) {
  using namespace std::string_literals;
  const std::string skipped = " übersprungen: <"_cp;
  const struct {
    std::string druckstring;
    std::string bytes;
    std::vector<std::string> trace;
  } cases[] = {
      {"027077", "\x1bM", {" 1 27", " 4 77"}},
      // The last group is the single digit 0.
      {"0270", "\x1b\0"s, {" 1 27", " 4 0"}},
      {"", "", {}},
      {std::string(30, ' '), "", {}},
      {"027077" + std::string(24, ' '), "\x1bM", {" 1 27", " 4 77"}},
      {"255000", "\xff\0"s, {" 1 255", " 4 0"}},
      {std::string(30, '0').replace(0, 3, "027"),
       "\x1b" + std::string(9, '\0'),
       {" 1 27", " 4 0", " 7 0", " 10 0", " 13 0", " 16 0", " 19 0", " 22 0", " 25 0", " 28 0"}},
      // Blanks inside a group are left out; a group of blanks alone is no byte.
      {" 27077", "\x1bM", {" 1 27", " 4 77"}},
      {"2 7", "\x1b", {" 1 27"}},
      {"027   077", "\x1bM", {" 1 27", " 4" + skipped + "   >", " 7 77"}},
      {"256027", "\x1b", {" 1" + skipped + "256>", " 4 27"}},
      {"02A027", "\x1b", {" 1" + skipped + "02A>", " 4 27"}},
      {"-01027", "\x1b", {" 1" + skipped + "-01>", " 4 27"}},
      {"0279999", "\x1b\x09", {" 1 27", " 4" + skipped + "999>", " 7 9"}},
  };
  for (const auto& c : cases) {
    const DecodedDruckstring decoded = DecodeDruckstring(c.druckstring);
    EXPECT_EQ(decoded.Drucksequenz, c.bytes) << '"' << c.druckstring << '"';
    EXPECT_EQ(decoded.traceLines, c.trace) << '"' << c.druckstring << '"';
  }
}

}  // namespace
}  // namespace rf::printing
