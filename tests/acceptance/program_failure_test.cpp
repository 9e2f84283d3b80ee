// How rfwin ends when something outside the catalogue's own failures stops it: the message on
// standard error and the exit status a calling shell sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace rf::acceptance {
namespace {

using rf::testing::TempDir;

TEST(ProgramFailure, RunningOutOfMemoryEndsWithStatusOneAndSaysWhy) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own mappings do not fit under such a limit";
#endif
  TempDir dir;
  // An information text far larger than the address space allowed: reading it at start-up
  // runs out of memory. Sparse, so it costs no disk.
  dir.Write("RFEINFOT.TXT", "");
  std::filesystem::resize_file(dir / "RFEINFOT.TXT", std::uintmax_t{1} << 30);
  dir.Write("scenario.txt", "expect dialog \"HAUPTMENUE\"\n");
  const testing::ProgramRun run = testing::RunCommand(
      dir.path(), "unset LPT1; ulimit -v 262144 && RFWIN_DISPLAY=headless:scenario.txt exec " +
                      testing::ShellQuoted(RF_BINARY_DIR "/bin/rfwin"));
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_EQ(run.errors, "rfwin: std::bad_alloc\n");
}

}  // namespace
}  // namespace rf::acceptance
