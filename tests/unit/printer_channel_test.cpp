// The printer output channel: the 138-column rule, tabs, line ends and form feeds, counted by
// the printable bytes only, as they reach LPT1.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/console.h"
#include "printing/app.h"
#include "printing/channel.h"
#include "tests/support/disk_faults.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace rf::printing {
namespace {

// Drives the Lprint functions on an App whose LPT1 is unset, so a job lands in LPT1.PRN in a
// temporary directory. Tests look at outputColumn, the columns already filled, while the job runs;
// Printed() then ends the job and returns the bytes.
class PrinterChannel : public ::testing::Test {
 protected:
  PrinterChannel() : console_(trace_, false), app_(console_) {
    env_.Set("LPT1", std::nullopt);
    app_.shell.applicationDirectory = dir_.path();
  }

  // What the job sent, once it has ended.
  std::string Printed() {
    EndPrintOutput(app_);
    return dir_.Read("LPT1.PRN");
  }

  // Members are built in this order: console_ needs trace_, and app_ needs console_.
  testing::ScopedEnv env_;
  testing::TempDir dir_;
  std::ostringstream trace_;
  platform::Console console_;
  App app_;
};

TEST_F(PrinterChannel, ATextThatDoesNotFitTheRestOfTheLineStartsANewOne) {
  const std::string sixty(60, 'x');
  // Tab positions count from 1, so 101 sends 100 blanks. Of 138 columns 38 remain, too few for the
  // 60 characters.
  LprintTab(app_, 101);
  EXPECT_EQ(app_.lpt1.outputColumn, 100);
  LprintText(app_, sixty);
  EXPECT_EQ(Printed(), std::string(100, ' ') + "\r\n" + sixty);
}

TEST_F(PrinterChannel, TheLineEndsAsSoonAsItsLastColumnIsFilled) {
  // Wider than a line: printed from where it stands and broken at column 138.
  LprintText(app_, "ab");
  // 136 characters fill the line up to 138; the other 4 go to the next.
  LprintText(app_, std::string(140, 'y'));
  EXPECT_EQ(app_.lpt1.outputColumn, 4);
  EXPECT_EQ(Printed(), "ab" + std::string(136, 'y') + "\r\n" + std::string(4, 'y'));
}

TEST_F(PrinterChannel, ControlBytesDoNotMoveTheColumn) {
  LprintControl(app_, "\x1bM");
  LprintText(app_,
             "\x0f"
             "abc");
  EXPECT_EQ(app_.lpt1.outputColumn, 3);
  // Three columns are filled, so four blanks lead to position 8.
  LprintTab(app_, 8);
  LprintFormFeed(app_);
  EXPECT_EQ(app_.lpt1.outputColumn, 0);
  EXPECT_EQ(Printed(),
            "\x1bM\x0f"
            "abc    \f\r\n");
}

TEST_F(PrinterChannel, ATabBehindTheColumnEndsTheLineAndOneAtItSendsNothing) {
  LprintText(app_, "0123456789");
  // Ten columns are filled: the line ends and four blanks follow. The repeated tab is already at
  // its position.
  LprintTab(app_, 5);
  LprintTab(app_, 5);
  LprintText(app_, "x");
  EXPECT_EQ(Printed(), "0123456789\r\n    x");
}

TEST_F(PrinterChannel, NothingIsOpenedBeforeTheFirstByteAndJobsAreAppended) {
  EndPrintOutput(app_);
  EXPECT_FALSE(dir_.Exists("LPT1.PRN"));
  LprintText(app_, "eins");
  LprintLineEnd(app_);
  EndPrintOutput(app_);
  LprintText(app_, "zwei");
  EXPECT_EQ(Printed(), "eins\r\nzwei");
}

// A long list is some 380,000 texts, tabs and line ends: they reach the target in order and
// whole, in pieces of 64 KiB, not one write each.
TEST_F(PrinterChannel, ALongJobIsWrittenWholeInLargePieces) {
  testing::DiskFaults faults;
  faults.Arm();
  std::string expected;
  for (int line = 0; line < 20000; ++line) {
    const std::string text = "Zeile " + std::to_string(line);
    LprintText(app_, text);
    LprintTab(app_, 20);
    LprintText(app_, "x");
    LprintLineEnd(app_);
    expected += text + std::string(19 - text.size(), ' ') + "x\r\n";
  }
  EXPECT_EQ(Printed(), expected);
  const int pieces = static_cast<int>(expected.size() / (64 * 1024)) + 2;
  EXPECT_LE(faults.Count(testing::Call::kWrite, "LPT1.PRN"), pieces);
}

TEST(PrinterText, ControlBytesOfARecordBecomeBlanks) {
  // The length is given as 10 and stays 10. Bytes from 0x80 up pass unchanged.
  EXPECT_EQ(PrinterText(std::string("a\x0c"
                                    "b\x1b"
                                    "c\x7f\x80\xc4 d",
                                    10)),
            std::string("a b c \x80\xc4 d", 10));
}

}  // namespace
}  // namespace rf::printing
