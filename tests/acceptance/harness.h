// Runs the real rfwin as a person would use it: in a directory of its own, with a scenario
// played by the headless display, and hands back what it left behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"

namespace rf::acceptance {

struct Run {
  int exitStatus = -1;
  std::string trace;   // standard output: the console trace, UTF-8
  std::string errors;  // standard error: the service's and the scenario's complaints
};

using rf::testing::TempDir;

// Starts rfwin with `working_directory` as its current directory and plays `scenario` (the text
// of a scenario file, UTF-8). The printer port is "LPT1.PRN" there, or the target `lpt1` names.
// Waits for it to end.
Run RunRfwin(const std::filesystem::path& working_directory, std::string_view scenario,
             const std::optional<std::string>& lpt1 = std::nullopt);

}  // namespace rf::acceptance
