// The date as MM-DD-YYYY, the time of day, and the free-memory measure.
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>

namespace rf::platform {
namespace {

TEST(DateText, IsTodayAsMonthDayYear) {
  const std::string date = DateText();
  ASSERT_TRUE(
      std::regex_match(date, std::regex(R"((0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])-\d{4})")))
      << date;
  using namespace std::chrono;
  // The pattern has fixed the widths, so the month sits at 0, the day at 3 and the year from 6:
  // "03-09-2024" splits into 03, 09 and 2024.
  const year_month_day shown{year{std::stoi(date.substr(6))},
                             month{static_cast<unsigned>(std::stoi(date.substr(0, 2)))},
                             day{static_cast<unsigned>(std::stoi(date.substr(3, 2)))}};
  // The pattern still lets 02-31 through; ok() rejects such a day before it is turned into a day
  // count.
  ASSERT_TRUE(shown.ok()) << date;
  // Local time differs from UTC by less than a day.
  const auto today_utc = floor<days>(system_clock::now());
  EXPECT_LE(std::chrono::abs(sys_days(shown) - today_utc), days{1}) << date;
}

TEST(TimeText, IsHoursMinutesSeconds) {
  EXPECT_TRUE(
      std::regex_match(TimeText(), std::regex(R"(([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9])")))
      << TimeText();
}

std::uint64_t MemTotal() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key, unit;
  std::uint64_t kilobytes = 0;
  while (meminfo >> key >> kilobytes >> unit) {
    if (key == "MemTotal:")
      return kilobytes * 1024;
  }
  // Zero makes the upper bound fail when the total cannot be read.
  return 0;
}

TEST(LargestFreeBlock, IsSomeButNotMoreThanTheMachineHas) {
  const std::uint64_t free = LargestFreeBlock();
  EXPECT_GT(free, 0u);
  EXPECT_LE(free, MemTotal());
}

TEST(LargestFreeBlock, RespectsTheAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own mappings do not fit under such a limit";
#endif
  // The limit is set in a child because it would otherwise stay on the test process and squeeze
  // the tests that follow.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{512u << 20, 512u << 20};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
      _exit(2);
    const std::uint64_t free = LargestFreeBlock();
    // _exit skips the exit handlers and stream buffers inherited from the parent. Status 0 is
    // success, 1 a wrong size, 2 a limit that could not be set.
    _exit(free > 0 && free <= (512u << 20) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to compare.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace rf::platform
