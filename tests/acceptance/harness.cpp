// Starts rfwin as a child process with the headless display and collects its output.
#include "tests/acceptance/harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace rf::acceptance {

Run RunRfwin(const std::filesystem::path& working_directory, std::string_view scenario) {
  TempDir scratch;
  scratch.Write("scenario.txt", scenario);
  const std::string out = scratch / "stdout", err = scratch / "stderr";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, working_directory.c_str());

  std::vector<std::string> env_strings;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    if (!entry.starts_with("RFWIN_DISPLAY=") && !entry.starts_with("LPT1=")) {
      env_strings.emplace_back(entry);
    }
  }
  env_strings.push_back("RFWIN_DISPLAY=headless:" + scratch / "scenario.txt");
  std::vector<char*> env;
  for (auto& s : env_strings)
    env.push_back(s.data());
  env.push_back(nullptr);

  const std::string program = RF_BINARY_DIR "/bin/rfwin";
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    throw std::runtime_error("cannot start " + program);

  int status = 0;
  waitpid(pid, &status, 0);
  Run run;
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.trace = testing::ReadBytes(out);
  run.errors = testing::ReadBytes(err);
  return run;
}

}  // namespace rf::acceptance
