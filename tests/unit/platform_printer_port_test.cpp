// LPT1: the spool file by default, another file or a command through the environment, opened
// at a job's first byte, and the printer's failure kinds for whatever stops the bytes.
#include "platform/printer_port.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "common/cp437.h"
#include "platform/system_calls.h"
#include "tests/support/failure_of.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace rf::platform {
namespace {

using testing::FailureOf;
using testing::ShellQuoted;

class PrinterPortTest : public ::testing::Test {
 protected:
  void SetLpt1(const std::optional<std::string>& target) { env_.Set("LPT1", target); }

  testing::TempDir dir_;
  testing::ScopedEnv env_;
};

// More than any pipe holds, so that a command that does not read blocks the writer.
std::string Bytes(std::size_t count) {
  std::string bytes(count, '\0');
  for (std::size_t k = 0; k < count; ++k)
    bytes[k] = static_cast<char>(k * 7 % 256);
  return bytes;
}

TEST_F(PrinterPortTest, SpoolFileInTheApplicationDirectoryIsAppendedJobAfterJob) {
  SetLpt1(std::nullopt);
  dir_.Write("LPT1.PRN", "alt\r\n");
  PrinterPort port(dir_.path());
  EXPECT_EQ(port.target(), dir_ / "LPT1.PRN");
  port.Write("\x1bM");
  port.Write("Seite 1\r\n\f\r\n");
  port.Close();
  port.Write("zweiter Auftrag\r\n");
  port.Close();
  PrinterPort next(dir_.path());
  next.Write("dritter");
  next.Close();
  EXPECT_EQ(dir_.Read("LPT1.PRN"), "alt\r\n\x1bMSeite 1\r\n\f\r\nzweiter Auftrag\r\ndritter");
}

TEST_F(PrinterPortTest, EmptyLpt1MeansTheSpoolFile) {
  SetLpt1("");
  PrinterPort port(dir_.path());
  port.Write("x");
  port.Close();
  EXPECT_EQ(dir_.Read("LPT1.PRN"), "x");
}

TEST_F(PrinterPortTest, Lpt1NamesAnotherFile) {
  SetLpt1(dir_ / "drucker.out");
  PrinterPort port(dir_.path());
  EXPECT_EQ(port.target(), dir_ / "drucker.out");
  port.Write("abc\r\n");
  port.Close();
  EXPECT_EQ(dir_.Read("drucker.out"), "abc\r\n");
  EXPECT_FALSE(dir_.Exists("LPT1.PRN"));
}

TEST_F(PrinterPortTest, CommandReceivesEveryByteAndHasFinishedWhenClosed) {
  const std::string target = "|cat > " + ShellQuoted(dir_ / "job.out");
  SetLpt1(target);
  const std::string bytes = Bytes(1 << 20);
  PrinterPort port(dir_.path());
  EXPECT_EQ(port.target(), target);
  port.Write(bytes.substr(0, 10));
  port.Write(bytes.substr(10));
  port.Close();
  EXPECT_EQ(dir_.Read("job.out"), bytes);
}

TEST_F(PrinterPortTest, CommandDoesNotInheritTheIgnoredBrokenPipeSignal) {
  // The program ignores SIGPIPE; a command it starts must not inherit that.
  SetLpt1("|cat > /dev/null; grep SigIgn /proc/self/status > " + ShellQuoted(dir_ / "signals.out"));
  PrinterPort port(dir_.path());
  port.Write("x");
  port.Close();
  const std::string line = dir_.Read("signals.out");
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (13 - 1)), 0u) << line;
}

TEST_F(PrinterPortTest, NothingIsOpenedBeforeTheFirstByte) {
  const struct {
    const char* name;
    std::optional<std::string> lpt1;
    std::string file;  // what opening the target would create
  } cases[] = {
      {"spool file", std::nullopt, "LPT1.PRN"},
      {"another file", dir_ / "drucker.out", "drucker.out"},
      {"command", "|: > " + ShellQuoted(dir_ / "job.out"), "job.out"},
  };
  for (const auto& c : cases) {
    SetLpt1(c.lpt1);
    { PrinterPort unused(dir_.path()); }
    {
      PrinterPort empty(dir_.path());
      empty.Write("");
      empty.Close();
    }
    EXPECT_FALSE(dir_.Exists(c.file)) << c.name;
  }
}

TEST_F(PrinterPortTest, FailuresHaveThePrintersKindsAndNameTheTarget) {
  dir_.Write("ordner/datei", "");
  const struct {
    const char* name;
    std::string lpt1;
    std::string bytes;
    FailureKind kind;
    std::string reason;  // empty: the moment of the failure decides the reason
  } cases[] = {
      {"a directory", dir_ / "ordner", "x", FailureKind::kDeviceOffline, "Ist ein Verzeichnis"},
      {"in a missing directory", dir_ / "fehlt/LPT1.PRN", "x", FailureKind::kDeviceOffline,
       "Datei nicht gefunden"},
      {"below a file", dir_ / "ordner/datei/LPT1.PRN", "x", FailureKind::kDeviceOffline,
       "Pfad enthält eine Datei statt eines Verzeichnisses"_cp},
      {"a full disk", "/dev/full", "x", FailureKind::kOutOfPaper,
       "Kein Platz auf dem Datenträger"_cp},
      // Exits before or after the byte reaches it: a broken pipe or the status, off-line both.
      {"a command that fails", "|exit 3", "x", FailureKind::kDeviceOffline, ""},
      {"a command that fails after reading", "|cat > /dev/null; exit 3", "x",
       FailureKind::kDeviceOffline, "Befehl endete mit Status 3"},
      {"a command ended by a signal", "|cat > /dev/null; kill -9 $$", "x",
       FailureKind::kDeviceOffline, "Befehl durch Signal 9 beendet"},
      // More than the pipe holds, so the writer meets the reader gone; SIGPIPE would end the
      // test instead.
      {"a command that stops reading", "|exit 0", Bytes(4 << 20), FailureKind::kDeviceOffline,
       "Empfänger nimmt keine Daten mehr an"_cp},
      {"a shell that cannot run the command", "|kein-solcher-befehl-rf 2>/dev/null", "x",
       FailureKind::kDeviceOffline, ""},
  };
  for (const auto& c : cases) {
    SetLpt1(c.lpt1);
    PrinterPort port(dir_.path());
    const Failure failure = FailureOf([&] {
      port.Write(c.bytes);
      port.Close();
    });
    EXPECT_EQ(failure.kind(), c.kind) << c.name;
    EXPECT_EQ(failure.name(), c.lpt1) << c.name;
    if (!c.reason.empty()) {
      EXPECT_EQ(failure.reason(), c.reason) << c.name;
    }
    EXPECT_FALSE(failure.reason().empty()) << c.name;
  }
}

TEST_F(PrinterPortTest, FailedJobLeavesThePortReadyForTheNext) {
  SetLpt1(dir_ / "fehlt/LPT1.PRN");
  PrinterPort port(dir_.path());
  EXPECT_EQ(FailureOf([&] { port.Write("x"); }).kind(), FailureKind::kDeviceOffline);
  dir_.Write("fehlt/LPT1.PRN", "");
  port.Write("y");
  port.Close();
  EXPECT_EQ(dir_.Read("fehlt/LPT1.PRN"), "y");
}

// A command that never reads stands for a printer that stops taking bytes. The limit is tiny
// so the test need not wait; the time it takes is not what is tested.
TEST_F(PrinterPortTest, WriteBlockedBeyondTheLimitTimesOut) {
  SetLpt1("|sleep 30");
  PrinterPort port(dir_.path(), std::chrono::milliseconds(20));
  const Failure failure = FailureOf([&] { port.Write(Bytes(4 << 20)); });
  EXPECT_EQ(failure.kind(), FailureKind::kTimeout);
  EXPECT_EQ(failure.name(), "|sleep 30");
}

// A write that would block, as often as `refusalsLeft` says; then the system's.
int refusalsLeft = 0;
ssize_t RefusingWrite(int fd, const void* bytes, std::size_t count) {
  if (refusalsLeft > 0) {
    --refusalsLeft;
    errno = EAGAIN;
    return -1;
  }
  return RealSystemCalls().write(fd, bytes, count);
}

// The parallel port's driver says it has room whenever asked and then refuses the bytes again
// while the printer is busy. Such a printer times out as one that says it has no room, instead
// of keeping the program asking for ever. The refusals are many more than the limit leaves
// room for, so the job cannot get through them in time.
TEST_F(PrinterPortTest, DeviceThatKeepsRefusingBytesItHasRoomForTimesOut) {
  SetLpt1(dir_ / "lp0");
  refusalsLeft = 100000;
  systemCalls.write = &RefusingWrite;
  PrinterPort port(dir_.path(), std::chrono::milliseconds(20));
  const Failure failure = FailureOf([&] { port.Write("x"); });
  systemCalls = RealSystemCalls();
  EXPECT_EQ(failure.kind(), FailureKind::kTimeout);
  EXPECT_GT(refusalsLeft, 0);
  EXPECT_EQ(dir_.Read("lp0"), "");
}

TEST_F(PrinterPortTest, CommandThatDoesNotEndAfterItsInputTimesOut) {
  SetLpt1("|sleep 30");
  PrinterPort port(dir_.path(), std::chrono::milliseconds(20));
  port.Write("x");
  EXPECT_EQ(FailureOf([&] { port.Close(); }).kind(), FailureKind::kTimeout);
}

TEST_F(PrinterPortTest, AbandonedCommandIsEndedWithTheJobAndLeavesNoProcess) {
  // Would finish its work long after the end of its input.
  SetLpt1("|cat > /dev/null; sleep 30; echo fertig > " + ShellQuoted(dir_ / "fertig"));
  {
    PrinterPort port(dir_.path());
    port.Write("halber Auftrag");
  }
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_FALSE(dir_.Exists("fertig"));
}

}  // namespace
}  // namespace rf::platform
