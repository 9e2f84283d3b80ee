// Starting a command as a child process with its outputs in files of a temporary directory, so
// that a test never blocks on a full pipe.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace rf::testing {

ProgramRun RunCommand(const std::string& directory, const std::string& command) {
  // Goes with everything in it on return, so both outputs are read into strings before that.
  const TempDir io;
  const std::string out = io / "out", err = io / "err";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions are carried out in the child in the order they were added, so the test's own
  // current directory does not change and the output files are opened before the move.
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());

  char shell[] = "/bin/sh", option[] = "-c";
  char* argv[] = {shell, option, const_cast<char*>(command.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawn returns the error number itself, and 0 when the child was started.
  const int spawned = posix_spawn(&pid, shell, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    throw std::runtime_error("cannot start /bin/sh for " + command);

  int status = 0;
  waitpid(pid, &status, 0);
  ProgramRun run;
  // As shells report it: a program ended by SIGKILL, signal 9, gives 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadBytes(out);
  run.errors = ReadBytes(err);
  return run;
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one is added
    // and a new quote is opened: it's becomes 'it'\''s'.
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

}  // namespace rf::testing
