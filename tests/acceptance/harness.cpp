// Starts rfwin as a child process with the headless display and collects its output.
#include "tests/acceptance/harness.h"

#include "tests/support/run_program.h"

namespace rf::acceptance {

Run RunRfwin(const std::filesystem::path& working_directory, std::string_view scenario) {
  const TempDir scratch;
  scratch.Write("scenario.txt", scenario);
  // A printer target or display of the caller's environment must not reach the program.
  const testing::ProgramRun run = testing::RunCommand(
      working_directory,
      "unset LPT1; RFWIN_DISPLAY=headless:" + testing::ShellQuoted(scratch / "scenario.txt") +
          " exec " + testing::ShellQuoted(RF_BINARY_DIR "/bin/rfwin"));
  return {run.status, run.out, run.errors};
}

}  // namespace rf::acceptance
