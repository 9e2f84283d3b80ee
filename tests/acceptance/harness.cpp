// Starts rfwin as a child process with the headless display and collects its output.
#include "tests/acceptance/harness.h"

#include "tests/support/run_program.h"

namespace rf::acceptance {

Run RunRfwin(const std::filesystem::path& working_directory, std::string_view scenario,
             const std::optional<std::string>& lpt1) {
  const TempDir scratch;
  scratch.Write("scenario.txt", scenario);
  // A printer target or display of the caller's environment must not reach the program.
  const std::string printer = lpt1 ? "LPT1=" + testing::ShellQuoted(*lpt1) + " " : "unset LPT1; ";
  const testing::ProgramRun run = testing::RunCommand(
      working_directory,
      printer + "RFWIN_DISPLAY=headless:" + testing::ShellQuoted(scratch / "scenario.txt") +
          " exec " + testing::ShellQuoted(RF_BINARY_DIR "/bin/rfwin"));
  return {run.status, run.out, run.errors};
}

}  // namespace rf::acceptance
