/*
 * Runs a table of command lines through AnswerInfoOption, comparing both its result and the text
 * it writes, and checks the form of the number that Version returns.
 */
#include "common/program_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rf {
namespace {

struct InfoCase {
  std::vector<const char*> argv;
  bool answered;
  std::string output;
};

TEST(ProgramInfo, AnswersOnlyALoneHelpOrVersion) {
  const std::string version = "rfdemo " + std::string(Version()) + "\n";
  const InfoCase cases[] = {
      {{"rfdemo", "--help"}, true, "Aufruf: rfdemo DATEI\n"},
      {{"rfdemo", "--version"}, true, version},
      {{"rfdemo"}, false, ""},
      {{"rfdemo", "--help", "more"}, false, ""},
      {{"rfdemo", "-h"}, false, ""},
      {{"rfdemo", "ALT.DB"}, false, ""},
  };
  // Where no answer is expected the output is empty too, so a command line that is declined must
  // not write anything.
  for (const InfoCase& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(AnswerInfoOption(static_cast<int>(c.argv.size()), c.argv.data(), "rfdemo",
                               "Aufruf: rfdemo DATEI", out),
              c.answered)
        << c.argv.back();
    EXPECT_EQ(out.str(), c.output) << c.argv.back();
  }
}

TEST(ProgramInfo, VersionIsTheProjectsDottedNumber) {
  const std::string_view version = Version();
  ASSERT_FALSE(version.empty());
  EXPECT_NE(version.find('.'), std::string_view::npos);
  // Digits and points are all that is allowed, so a suffix such as "-rc1" would fail here.
  EXPECT_TRUE(version.find_first_not_of("0123456789.") == std::string_view::npos) << version;
}

}  // namespace
}  // namespace rf
