// What every program answers before it does anything: `--help` and `--version`.
#pragma once

#include <ostream>
#include <string_view>

namespace rf {

// The project's version, as CMake knows it.
std::string_view Version();

// Answers a command line that is `--help` or `--version` and nothing else: the usage, or the
// program's name and version, on `out`. Returns whether it answered, so the caller exits 0.
// Any other command line is the program's own, a file named "--help" among them only when
// something follows it.
bool AnswerInfoOption(int argc, const char* const* argv, std::string_view program,
                      std::string_view usage, std::ostream& out);

}  // namespace rf
