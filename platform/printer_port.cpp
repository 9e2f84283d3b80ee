// LPT1 over a file, a device or the standard input of a command. The descriptor is non-blocking
// so that a printer that stops taking bytes ends the job with a time-out instead of freezing
// the program.
#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/cp437.h"
#include "common/text.h"
#include "platform/files.h"
#include "platform/system_calls.h"
#include "platform/system_path.h"

extern char** environ;

namespace rf::platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long a wait for a target that cannot say when it is ready lasts before it is asked again.
constexpr int kStepMilliseconds = 10;

// A printer or command that goes away must show as a failed write, not end the program.
void IgnoreBrokenPipes() {
  static const bool ignored = [] {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGPIPE, &action, nullptr) == 0;
  }();
  static_cast<void>(ignored);
}

bool IsCommand(std::string_view target) {
  return target.starts_with('|');
}

// A full disk under the spool file is the paper running out; whatever else stops the bytes
// means the printer is not there.
FailureKind KindOf(int error) {
  return error == ENOSPC || error == EDQUOT ? FailureKind::kOutOfPaper
                                            : FailureKind::kDeviceOffline;
}

// The errors only a printer meets; the disk's reasons are shared with the files.
std::string PrinterReason(int error) {
  switch (error) {
    case EPIPE:
      return "Empfänger nimmt keine Daten mehr an"_cp;
    case ENXIO:
    case ENODEV:
      return "Gerät nicht bereit"_cp;
    default:
      return ReasonFor(error);
  }
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

PrinterPort::PrinterPort(const std::string& applicationDirectory,
                         std::chrono::milliseconds writeLimit)
    : writeLimit_(writeLimit) {
  const char* named = std::getenv("LPT1");
  if (named != nullptr && *named != '\0') {
    systemTarget_ = named;
    target_ = FromSystemPath(systemTarget_);
  } else {
    target_ = JoinPath(applicationDirectory, "LPT1.PRN");
    systemTarget_ = SystemPath(target_);
  }
}

PrinterPort::~PrinterPort() {
  Drop();
}

void PrinterPort::Write(std::string_view bytes) {
  if (bytes.empty())
    return;
  if (descriptor_ < 0)
    Open();
  // Counted from the last byte taken, not from each wait: a driver that says it has room and
  // then takes nothing (the parallel port's, while the printer is busy) must time out too.
  std::optional<Clock::time_point> deadline;
  while (!bytes.empty()) {
    const ssize_t put = systemCalls.write(descriptor_, bytes.data(), bytes.size());
    if (put >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
      deadline.reset();
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      const bool refusedAgain = deadline.has_value();
      if (!refusedAgain)
        deadline = Clock::now() + writeLimit_;
      AwaitRoom(*deadline, refusedAgain);
    } else if (errno != EINTR) {
      Fail(errno);
    }
  }
}

void PrinterPort::Close() {
  if (descriptor_ < 0)
    return;
  const int closed = systemCalls.close(std::exchange(descriptor_, -1)) == 0 ? 0 : errno;
  if (child_ < 0) {
    // The descriptor is gone even when close is interrupted; a late write error is real.
    if (closed != 0 && closed != EINTR)
      Fail(closed);
    return;
  }
  const int status = AwaitCommand();
  child_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return;
  const std::string reason =
      WIFEXITED(status) ? "Befehl endete mit Status" + DecimalText(WEXITSTATUS(status))
                        : "Befehl durch Signal" + DecimalText(WTERMSIG(status)) + " beendet";
  Fail(FailureKind::kDeviceOffline, reason);
}

void PrinterPort::Open() {
  IgnoreBrokenPipes();
  if (!IsCommand(systemTarget_)) {
    descriptor_ = systemCalls.open(systemTarget_.c_str(),
                                   O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor_ < 0)
      Fail(errno);
    return;
  }

  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0)
    Fail(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // The command gets the signals as a shell gives them, and a group of its own, so that an
  // abandoned job can be ended with everything the command started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  std::string command = systemTarget_.substr(1);
  char shell[] = "sh";
  char option[] = "-c";
  char* arguments[] = {shell, option, command.data(), nullptr};
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, "/bin/sh", &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (spawned != 0) {
    ::close(ends[1]);
    Fail(spawned);
  }
  child_ = child;
  descriptor_ = ends[1];
  if (::fcntl(descriptor_, F_SETFL, O_NONBLOCK) != 0)
    Fail(errno);
}

// Returns when the target can take more bytes, or has failed and the next write says so.
// `refusedAgain`: it said so before and then took nothing, so it is asked again after a pause.
void PrinterPort::AwaitRoom(Clock::time_point deadline, bool refusedAgain) {
  for (;;) {
    const int left = MillisecondsUntil(deadline);
    if (left == 0)
      Fail(FailureKind::kTimeout, "Drucker nimmt keine Daten an (Zeitlimit überschritten)"_cp);
    if (refusedAgain) {
      ::poll(nullptr, 0, std::min(left, kStepMilliseconds));
      return;
    }
    pollfd wanted{descriptor_, POLLOUT, 0};
    const int ready = ::poll(&wanted, 1, left);
    if (ready > 0)
      return;
    if (ready < 0 && errno != EINTR)
      Fail(errno);
  }
}

// The command's wait status once it has taken the end of its input. A command that keeps the
// program waiting longer than a blocked write may is timed out like one.
int PrinterPort::AwaitCommand() {
  const Clock::time_point deadline = Clock::now() + writeLimit_;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child_, &status, WNOHANG);
    if (ended == child_)
      return status;
    if (ended < 0 && errno != EINTR) {
      const int error = errno;
      child_ = -1;  // not ours to wait for any more
      Fail(error);
    }
    const int left = MillisecondsUntil(deadline);
    if (left == 0)
      Fail(FailureKind::kTimeout, "Druckbefehl endet nicht (Zeitlimit überschritten)"_cp);
    ::poll(nullptr, 0, left < kStepMilliseconds ? left : kStepMilliseconds);
  }
}

// Kills rather than waits: the program must go on at once, and a print queue must not print
// the half of a job that was abandoned. SIGKILL ends the command promptly, so it is reaped here
// and leaves no zombie behind.
void PrinterPort::Drop() noexcept {
  if (descriptor_ >= 0)
    systemCalls.close(std::exchange(descriptor_, -1));
  if (child_ > 0) {
    // The group is still ours while its leader is not reaped, even when the leader has ended.
    ::kill(-child_, SIGKILL);
    while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }
}

void PrinterPort::Fail(int error) {
  Fail(KindOf(error), PrinterReason(error));
}

void PrinterPort::Fail(FailureKind kind, std::string reason) {
  Drop();
  throw Failure(kind, target_, std::move(reason));
}

}  // namespace rf::platform
