// The programs of the build run as a person starts them from a shell, for the tests that play a
// whole program.
#pragma once

#include <string>

namespace rf::testing {

struct ProgramRun {
  int status = -1;     // the exit status; 128 + its number when a signal ended the program
  std::string out;     // standard output
  std::string errors;  // standard error
};

// Runs `command` with /bin/sh in `directory`, standard input from /dev/null and both outputs
// collected, and waits for it to end. Throws std::runtime_error when no shell can be started.
ProgramRun RunCommand(const std::string& directory, const std::string& command);

// `text` in single quotes for the shell, whatever it holds.
std::string ShellQuoted(const std::string& text);

}  // namespace rf::testing
