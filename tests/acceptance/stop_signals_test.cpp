// A stop signal (a shutdown's SIGTERM) while the database is being sorted: the sort finishes
// before the program ends, so the file is the old one or the sorted one, whole, and the program
// ends as its exit does.
#include "platform/files.h"
#include "tests/acceptance/records_test_support.h"
#include "tests/support/run_program.h"

namespace rf::acceptance {
namespace {

// The sanitizers make the program several times slower; a smaller file sorts as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCarriers = 3000;
#else
constexpr int kCarriers = 12000;
#endif

// Carriers in the reverse of their sorted order, enough that the sort takes a while.
std::string Unsorted(int n) {
  std::string file;
  for (int k = n; k >= 1; --k) {
    const std::string number = std::to_string(100000 + k);
    file += Bytes(Record({.medium = "LP", .artist = "Interpret " + number, .title = "Titel"}));
  }
  return file;
}

TEST(StopSignals, ASignalDuringTheSortLeavesTheOldOrTheSortedFileWholeAndEndsAsTheExitDoes) {
  const std::string unsorted = Unsorted(kCarriers);
  const std::string scenario = OpenDatabase("neu") + "menu 23\n" +
                               ConfirmNotice("Datensätze wurden sortiert!") +
                               ExpectMainWindow(DatabaseTitle("NEU.DB"));
  TempDir reference;
  reference.Write("NEU.DB", unsorted);
  ASSERT_EQ(RunRfwin(reference.path(), scenario).exitStatus, 0);
  const std::string sorted = reference.Read("NEU.DB");
  ASSERT_NE(sorted, unsorted);

  int ended_by_signal = 0;
  for (const char* delay : {"0", "0.01", "0.03", "0.06", "0.1", "0.15", "0.25", "0.4"}) {
    SCOPED_TRACE(std::string("signal after ") + delay + " s");
    TempDir dir;
    dir.Write("NEU.DB", unsorted);
    dir.Write("scenario.txt", scenario);
    // Counted from its first trace line, when it listens for the signal.
    const testing::ProgramRun run = testing::RunCommand(
        dir.path(), "RFWIN_DISPLAY=headless:scenario.txt '" RF_BINARY_DIR
                    "/bin/rfwin' >trace.txt & pid=$!; until [ -s trace.txt ]; do sleep 0.002; "
                    "done; sleep " +
                        std::string(delay) +
                        "; kill -TERM $pid 2>/dev/null; wait $pid; status=$?; cat trace.txt; "
                        "exit $status");
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string now = dir.Read("NEU.DB");
    EXPECT_TRUE(now == unsorted || now == sorted) << now.size() << " bytes, neither file";
    EXPECT_FALSE(platform::FileExists(dir.path() + "/PROBE.TMP"));
    if (run.out.find("Programmende durch Signal SIGTERM") != std::string::npos)
      ++ended_by_signal;
  }
  EXPECT_GT(ended_by_signal, 0) << "no trial's signal came before the scenario's end";
}

}  // namespace
}  // namespace rf::acceptance
