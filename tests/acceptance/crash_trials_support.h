// What the kill tests of the whole-file operations and the appends share: a child of the test
// process that runs an operation and tells its parent how far it got, killed with SIGKILL at a
// moment its parent chooses or after a chosen system call, and the files it left read back.
#pragma once

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "gui/headless/headless.h"
#include "gui/service.h"
#include "platform/files.h"
#include "rfwin/app.h"

namespace rf::testing {

// The sanitizers make every trial several times dearer, so their builds try smaller files at
// fewer moments.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// The child tells its parent how far it got, a byte each: started, any steps of its own, done.
inline constexpr char kStarted = 'S';
inline constexpr char kDone = 'D';

// The child's end of the pipe to its parent.
inline int report_fd = -1;

inline void Report(char byte) {
  // Nothing to do about a parent that stopped listening; the files tell the rest.
  [[maybe_unused]] const ssize_t put = ::write(report_fd, &byte, 1);
}

// Stops the child until its parent, now tracing it, lets it go on (Child::Trace).
inline void WaitForTracer() {
  ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  ::raise(SIGSTOP);
}

// The file's bytes, or nothing when there is no such file.
inline std::optional<std::string> Contents(const std::string& path) {
  if (!platform::FileExists(path))
    return std::nullopt;
  return platform::ReadFile(path);
}

// How a child ended and what it reported before.
struct Outcome {
  bool killed = false;  // by SIGKILL, not by its own end
  int status = 0;       // its exit status when not killed
  std::string reported;

  bool Reached(char byte) const { return reported.find(byte) != std::string::npos; }
};

class Child {
 public:
  Child(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(fd_);
  }

  // Blocks until the child is ready and begins the operation; false when it ended before.
  bool WaitForStart() {
    char byte = 0;
    if (Read(byte) && byte == kStarted) {
      outcome_.reported += byte;
      return true;
    }
    return false;
  }

  // Blocks until the child reports `byte`; false when it ended before.
  bool WaitFor(char byte) {
    for (char got = 0; Read(got);) {
      outcome_.reported += got;
      if (got == byte)
        return true;
    }
    return false;
  }

  void Kill() { ::kill(pid_, SIGKILL); }

  Outcome Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return Ended(status);
  }

  // For a child that called WaitForTracer: lets it run from there one system call at a time,
  // and kills it when the call numbered `kill_at` (from 1) has returned. The calls it made
  // from there on are counted in `calls`.
  Outcome Trace(int kill_at, int& calls) {
    calls = 0;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    if (!WIFSTOPPED(status))
      return Ended(status);  // it never got there
    ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool inside = false;  // the stops come in pairs, entering a call and leaving it
    int signal = 0;       // the first stop is its own SIGSTOP, which is not passed on
    for (;;) {
      ::ptrace(PTRACE_SYSCALL, pid_, nullptr, signal);
      ::waitpid(pid_, &status, 0);
      if (!WIFSTOPPED(status))
        return Ended(status);
      signal = 0;
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        signal = WSTOPSIG(status);
        continue;
      }
      inside = !inside;
      if (!inside && ++calls == kill_at) {
        Kill();
        return Wait();
      }
    }
  }

 private:
  Outcome Ended(int status) {
    pid_ = -1;
    for (char byte = 0; Read(byte);)
      outcome_.reported += byte;
    outcome_.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    outcome_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome_;
  }

  bool Read(char& byte) {
    for (;;) {
      const ssize_t got = ::read(fd_, &byte, 1);
      if (got >= 0 || errno != EINTR)
        return got == 1;
    }
  }

  pid_t pid_;
  int fd_;
  Outcome outcome_;
};

// A child of this process that runs `body` and ends with the status it returns: 10 + the
// status of a scenario that ran out or failed (the program did not see what was expected), 2
// for an exception. `body` reports kStarted itself, once it is ready.
inline std::unique_ptr<Child> SpawnChild(const std::function<int()>& body) {
  int fds[2];
  if (::pipe(fds) != 0)
    throw std::runtime_error("no pipe");
  const pid_t pid = ::fork();
  if (pid < 0)
    throw std::runtime_error("no fork");
  if (pid == 0) {
    ::close(fds[0]);
    report_fd = fds[1];
    int status = 0;
    try {
      status = body();
    } catch (const gui::ProgramEnd& end) {
      status = 10 + end.status();
    } catch (const std::exception& e) {
      std::cerr << "child: " << e.what() << std::endl;
      status = 2;
    }
    ::_exit(status);
  }
  ::close(fds[1]);
  return std::make_unique<Child>(pid, fds[0]);
}

// In a child: the headless display playing `scenario` (named `name` in its complaints), the
// application window and the dialog resources, as start-up leaves them.
inline void StartChildDisplay(App& app, const std::string& scenario, const std::string& name) {
  gui::headless::UseScenario(scenario, name);
  gui::InitService("RESOURCE", 1);
  if (gui::GetServiceStatus() != 0)
    throw std::runtime_error("the headless display did not start");
  gui::CreateAppWindow(app.shell.baseTitle, 1, 1, 640, 480);
  app.shell.dialogModule = gui::LoadResourceFile("RFWIN.RC");
}

}  // namespace rf::testing
