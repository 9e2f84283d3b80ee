// The failing system calls of the disk-fault tests, and what the platform layer's whole-file
// operations leave when one of their calls fails: the old file or the new one, complete, and
// never a temporary beside it.
#include "tests/support/disk_faults.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "platform/system_calls.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_dir.h"

namespace rf::testing {
namespace {

constexpr Call kCalls[] = {Call::kOpen,   Call::kRead,   Call::kWrite, Call::kSync,
                           Call::kRename, Call::kUnlink, Call::kClose};

TEST(DiskFaults, CountsEachKindOfCallAndPutsTheSystemsCallsBack) {
  TempDir dir;
  {
    DiskFaults faults;
    faults.Arm();
    WriteBytes(dir / "ALT.TXT", "alt");
    platform::WriteLines(dir / "A.TXT", {"eins", "zwei"});
    EXPECT_EQ(platform::ReadLines(dir / "A.TXT"), (std::vector<std::string>{"eins", "zwei"}));
    platform::RemoveFile(dir / "A.TXT");
    // The temporary, the file to sync, the directory and the file to read; the read to the end
    // takes two.
    EXPECT_EQ(faults.Count(Call::kOpen), 5);
    EXPECT_EQ(faults.Count(Call::kWrite), 1);
    EXPECT_EQ(faults.Count(Call::kSync), 3);
    EXPECT_EQ(faults.Count(Call::kRename), 1);
    EXPECT_EQ(faults.Count(Call::kRead), 2);
    EXPECT_EQ(faults.Count(Call::kUnlink), 1);
    EXPECT_EQ(faults.Count(Call::kClose), 5);
    EXPECT_EQ(faults.Count(Call::kRead, "A.TXT"), 2);
    EXPECT_EQ(faults.Count(Call::kRead, "ALT.TXT"), 0);
    EXPECT_EQ(faults.Injected(), 0);
  }
  const platform::SystemCalls& real = platform::RealSystemCalls();
  EXPECT_EQ(platform::systemCalls.open, real.open);
  EXPECT_EQ(platform::systemCalls.write, real.write);
  EXPECT_EQ(platform::systemCalls.rename, real.rename);
}

TEST(DiskFaults, AFaultFailsOnlyItsCallOnceWithItsError) {
  TempDir dir;
  DiskFaults faults;
  faults.Arm({{.call = Call::kWrite, .nth = 2, .error = ENOSPC}});
  platform::AppendLines(dir / "A.TXT", {"eins"});
  const platform::Failure failure =
      FailureOf([&] { platform::AppendLines(dir / "A.TXT", {"zwei"}); });
  EXPECT_EQ(failure.name(), dir / "A.TXT");
  EXPECT_EQ(failure.reason(), "Kein Platz auf dem Datentr\x84ger");
  platform::AppendLines(dir / "A.TXT", {"drei"});
  EXPECT_EQ(ReadBytes(dir / "A.TXT"), "eins\r\ndrei\r\n");
  EXPECT_EQ(faults.Injected(), 1);
}

TEST(DiskFaults, AFaultOnANameCountsOnlyTheCallsOnThatFile) {
  TempDir dir;
  DiskFaults faults;
  faults.Arm({{.call = Call::kRead, .nth = 1, .name = "B.TXT"}});
  WriteBytes(dir / "A.TXT", "a");
  WriteBytes(dir / "B.TXT", "b");
  EXPECT_EQ(platform::ReadFile(dir / "A.TXT"), "a");
  EXPECT_EQ(FailureOf([&] { platform::ReadFile(dir / "B.TXT"); }).reason(), "Ein-/Ausgabefehler");
  EXPECT_EQ(platform::ReadFile(dir / "B.TXT"), "b");
}

TEST(DiskFaults, AHalfWriteLeavesTheFirstHalfAndTheNextWriteFindsTheDiskFull) {
  TempDir dir;
  DiskFaults faults;
  faults.Arm({{.call = Call::kWrite, .nth = 1, .partial = true}});
  const platform::Failure failure =
      FailureOf([&] { platform::AppendLines(dir / "A.TXT", {"AAAABBBB"}); });
  EXPECT_EQ(failure.reason(), "Kein Platz auf dem Datentr\x84ger");
  EXPECT_EQ(faults.Count(Call::kWrite), 2);
  // What the half write put in is cut off again.
  EXPECT_EQ(ReadBytes(dir / "A.TXT"), "");
}

// A write of records or lines that fails midway leaves no part of a record or line: the file
// holds what it held before.
TEST(DiskFaults, AFailedRecordWriteOrAppendLeavesTheFileAsItWas) {
  const auto records = [](std::uint64_t first, std::string_view bytes) {
    return [first, bytes](const std::string& path) {
      platform::RecordFile(path, 4).WriteRecords(first, bytes);
    };
  };
  const struct {
    const char* what;
    DiskFault fault;
    std::function<void(const std::string&)> write;
  } cases[] = {
      {"records appended, half written",
       {.call = Call::kWrite, .partial = true},
       records(3, "CCCCDDDD")},
      {"a record overwritten and one appended, half written",
       {.call = Call::kWrite, .partial = true},
       records(2, "XXXXYYYY")},
      {"a record overwritten, failing", {.call = Call::kWrite}, records(1, "XXXX")},
      {"a record overwritten, its old bytes unreadable", {.call = Call::kRead}, records(1, "XXXX")},
      {"a record overwritten, its flush failing",
       {.call = Call::kSync, .name = "A.DB"},
       records(1, "XXXX")},
      {"records appended, their flush failing",
       {.call = Call::kSync, .name = "A.DB"},
       records(3, "CCCCDDDD")},
      {"lines appended, half written",
       {.call = Call::kWrite, .partial = true},
       [](const std::string& path) { platform::AppendLines(path, {"neue Zeile"}); }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "A.DB", "AAAABBBB");
    DiskFaults faults;
    faults.Arm({c.fault});
    EXPECT_EQ(FailureOf([&] { c.write(dir / "A.DB"); }).name(), dir / "A.DB") << c.what;
    EXPECT_EQ(faults.Injected(), 1) << c.what;
    EXPECT_EQ(ReadBytes(dir / "A.DB"), "AAAABBBB") << c.what;
  }
}

// Each call of each kind that an atomic replacement makes, failed in turn: the file is the old
// one whenever a Failure says it failed, the new one otherwise, nothing else is left, and the
// Failure names a file the caller knows.
TEST(DiskFaults, AnAtomicReplacementFailedAtAnyCallLeavesTheOldFileOrTheNew) {
  const std::function<void(const std::string&)> replacements[] = {
      [](const std::string& path) { platform::WriteFileAtomically(path, "neu und l\x84nger"); },
      [](const std::string& path) {
        WriteBytes(path + ".quelle", "neu und l\x84nger");
        platform::CopyFile(path + ".quelle", path);
      },
  };
  int injected = 0;
  for (const auto& replace : replacements) {
    std::map<Call, int> counts;
    {
      TempDir dir;
      WriteBytes(dir / "A.DB", "alt");
      DiskFaults faults;
      faults.Arm();
      replace(dir / "A.DB");
      for (const Call call : kCalls)
        counts[call] = faults.Count(call);
    }
    for (const Call call : kCalls) {
      for (int nth = 1; nth <= counts[call]; ++nth) {
        for (const bool partial : {false, true}) {
          if (partial && call != Call::kWrite)
            continue;
          TempDir dir;
          WriteBytes(dir / "A.DB", "alt");
          DiskFaults faults;
          faults.Arm({{.call = call, .nth = nth, .partial = partial}});
          bool failed = false;
          std::string named;
          try {
            replace(dir / "A.DB");
          } catch (const platform::Failure& failure) {
            failed = true;
            named = failure.name();
          }
          const std::string trial = CallName(call) + " " + std::to_string(nth);
          // The file being replaced or the one copied, never the temporary that is gone.
          if (failed) {
            EXPECT_TRUE(named == dir / "A.DB" || named == dir / "A.DB.quelle")
                << trial << ": " << named;
          }
          EXPECT_EQ(faults.Injected(), 1) << trial;
          injected += faults.Injected();
          const std::string now = ReadBytes(dir / "A.DB");
          if (failed)
            EXPECT_EQ(now, "alt") << trial;
          else
            EXPECT_EQ(now, "neu und l\x84nger") << trial;
          std::set<std::string> left = dir.Names();
          left.erase("A.DB.quelle");
          EXPECT_EQ(left, std::set<std::string>{"A.DB"}) << trial;
        }
      }
    }
  }
  EXPECT_GT(injected, 20);
}

}  // namespace
}  // namespace rf::testing
